// ScratchDesktop, which points the shell's desktop folder at a scratch folder for a test, and file-tree helpers.
#pragma once

#include <windows.h>

#include <map>
#include <string>

// Points the shell's "Desktop" folder at a scratch folder of the test's own
// for as long as it lives, then puts the old value back and removes the
// scratch tree. Tests read Current() back and compare it with Path() before
// anything moves entries, so nothing outside the scratch folder is touched.
class ScratchDesktop {
public:
    ScratchDesktop();
    ~ScratchDesktop();
    ScratchDesktop(const ScratchDesktop&) = delete;
    ScratchDesktop& operator=(const ScratchDesktop&) = delete;

    const std::string& Path() const { return path_; }
    // The "Desktop" value as the program will read it.
    static std::string Current();
    // Whether the shell's "Desktop" names this scratch folder now.
    bool InCharge() const { return Current() == path_; }

    static constexpr char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

private:
    std::string path_;
    std::string savedData_;
    DWORD savedType_ = REG_NONE;
    bool hadValue_ = false;
};

// Writes a file with Text as its content, creating its folders.
void PutFile(const std::string& Path, const std::string& Text);
// The tree under Root: each entry's path relative to Root mapped to its
// content ("<dir>" for a folder) and its hidden, system and read-only marks.
std::map<std::string, std::string> Tree(const std::string& Root);
// Removes Root and everything under it; links are removed, never followed.
void RemoveTree(const std::string& Root);
