// The settings store's key and the tolerant reader the forms' creation uses.
#pragma once

#include <RegIniFile.h>

#include <string>
#include <vector>

// The settings store: its key, and the reader that the forms' creation uses.

// Every setting lives under this key of HKEY_CURRENT_USER, one subkey per section.
inline constexpr char kSettingsStore[] = "Software\\tolvex.ini";

// The settings store as a form's creation reads it. A value the store cannot
// read (one of another registry type) gives the caller's default and the load
// goes on: stopping there would leave every later setting at the form's
// initial state, which the next save would write over the user's settings.
// The store's errors are kept, and shown once the load is done.
class TSettingsReader {
public:
    TSettingsReader() : store_(kSettingsStore) {}

    std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default);
    int ReadInteger(const std::string& Section, const std::string& Ident, int Default);
    bool ReadBool(const std::string& Section, const std::string& Ident, bool Default);

    // Shows each kept error in turn, as the application shows any error.
    void ShowErrors();

private:
    template <class T, class Read>
    T Tolerant(Read ReadValue, T Default);

    TRegIniFile store_;
    std::vector<std::string> errors_;
};
