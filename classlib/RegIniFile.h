// TRegIniFile, an INI-style store kept in the registry, and ERegistryException.
#pragma once

#include "Classes.h"

#include <windows.h>

#include <optional>
#include <string>

// Raised by the registry stores for a value of the wrong type and for a write
// that fails; the message is what the user sees.
class ERegistryException : public Exception {
public:
    using Exception::Exception;
};

// An INI file kept in the registry: the store is a key under
// HKEY_CURRENT_USER, each section a subkey of it, each entry a REG_SZ value.
// Numbers and booleans are stored as text, so the store stays editable by hand.
class TRegIniFile {
public:
    // Opens (and creates when missing) HKEY_CURRENT_USER\FileName. A store that
    // cannot be opened reads as empty; one that cannot be written fails every write.
    explicit TRegIniFile(const std::string& FileName);
    ~TRegIniFile();
    TRegIniFile(const TRegIniFile&) = delete;
    TRegIniFile& operator=(const TRegIniFile&) = delete;

    std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const;
    int ReadInteger(const std::string& Section, const std::string& Ident, int Default) const;
    bool ReadBool(const std::string& Section, const std::string& Ident, bool Default) const;

    void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
    void WriteInteger(const std::string& Section, const std::string& Ident, int Value);
    void WriteBool(const std::string& Section, const std::string& Ident, bool Value);

    // Removes the section with everything under it; a missing section is fine.
    void EraseSection(const std::string& Section);

private:
    HKEY key_ = nullptr;
};

// The text value Ident of the key Root\Key, opened without creating it, or
// nothing when the key or the value is missing; a value of another type
// raises "Invalid data type for 'Ident'".
std::optional<std::string> ReadRegistryText(HKEY Root, const std::string& Key, const std::string& Ident);
