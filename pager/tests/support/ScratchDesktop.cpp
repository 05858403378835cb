// A scratch desktop folder for tests that move desktop entries, and file-tree helpers.
#include "ScratchDesktop.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Walks the folder recursively, keying each entry by its backslash path relative to Root. A folder
// that cannot be opened adds nothing.
void ListInto(const std::string& Root, const std::string& Relative, std::map<std::string, std::string>& Entries) {
    WIN32_FIND_DATAA found;
    const std::string folder = Relative.empty() ? Root : Root + "\\" + Relative;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const std::string relative = Relative.empty() ? name : Relative + "\\" + name;
        std::string marks;
        // Each attribute appends a word, so a hidden read-only file "a\b.txt" holding "hi" maps to
        // "hi hidden readonly".
        if (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) marks += " hidden";
        if (found.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) marks += " system";
        if (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) marks += " readonly";
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            Entries[relative] = "<dir>" + marks;
            // A linked folder is listed but not entered, so the walk never leaves the tree or
            // loops through a link.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) ListInto(Root, relative, Entries);
        } else {
            std::ifstream in(Root + "\\" + relative, std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            Entries[relative] = content.str() + marks;
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

}  // namespace

ScratchDesktop::ScratchDesktop() {
    // The counter gives each instance its own folder within the process.
    static int count = 0;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + "tolvex-desk-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count);
    // Leftovers from an earlier run that had the same process id are cleared first.
    RemoveTree(path_);
    if (!CreateDirectoryA(path_.c_str(), nullptr)) throw std::runtime_error("cannot make " + path_);
    char data[2048];
    DWORD size = sizeof data;
    // RRF_NOEXPAND keeps an expandable value unexpanded. Together with the saved type, this lets
    // the destructor write back exactly what was there.
    hadValue_ = RegGetValueA(HKEY_CURRENT_USER, kShellFolders, "Desktop", RRF_RT_ANY | RRF_NOEXPAND, &savedType_, data,
                             &size) == ERROR_SUCCESS;
    if (hadValue_) savedData_.assign(data, size);
    // The size counts the terminating null, as REG_SZ data must.
    if (RegSetKeyValueA(HKEY_CURRENT_USER, kShellFolders, "Desktop", REG_SZ, path_.c_str(),
                        static_cast<DWORD>(path_.size() + 1)) != ERROR_SUCCESS)
        throw std::runtime_error("cannot point the desktop at " + path_);
}

ScratchDesktop::~ScratchDesktop() {
    HKEY key;
    // RegCreateKeyExA opens the key, or makes it if it has gone. The old value is written back
    // with its type and bytes, or deleted when there was none.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kShellFolders, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
        if (hadValue_)
            RegSetValueExA(key, "Desktop", 0, savedType_, reinterpret_cast<const BYTE*>(savedData_.data()),
                           static_cast<DWORD>(savedData_.size()));
        else
            RegDeleteValueA(key, "Desktop");
        RegCloseKey(key);
    }
    RemoveTree(path_);
}

std::string ScratchDesktop::Current() {
    char data[2048] = {};
    DWORD size = sizeof data;
    // Only a REG_SZ value is accepted. A missing value or one of another type reads as "".
    if (RegGetValueA(HKEY_CURRENT_USER, kShellFolders, "Desktop", RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
        return "";
    return data;
}

void PutFile(const std::string& Path, const std::string& Text) {
    // The search starts at index 3 to step over a drive root. For "C:\t\x\f.txt" it creates "C:\t"
    // and then "C:\t\x", and any that already exist are left as they are.
    for (size_t at = Path.find('\\', 3); at != std::string::npos; at = Path.find('\\', at + 1))
        CreateDirectoryA(Path.substr(0, at).c_str(), nullptr);
    std::ofstream(Path, std::ios::binary) << Text;
}

std::map<std::string, std::string> Tree(const std::string& Root) {
    std::map<std::string, std::string> entries;
    ListInto(Root, "", entries);
    return entries;
}

void RemoveTree(const std::string& Root) {
    DWORD attributes = GetFileAttributesA(Root.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    // Clearing read-only and similar marks lets the delete calls below succeed. The directory bit
    // is kept.
    SetFileAttributesA(Root.c_str(), FILE_ATTRIBUTE_NORMAL | (attributes & FILE_ATTRIBUTE_DIRECTORY));
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileA(Root.c_str());
        return;
    }
    // A linked folder is removed as a link without entering it, so its target is untouched.
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((Root + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = found.cFileName;
                if (name != "." && name != "..") RemoveTree(Root + "\\" + name);
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
    }
    RemoveDirectoryA(Root.c_str());
}
