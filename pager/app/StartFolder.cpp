// The start folder: remembered once, joined to the program's relative paths.
#include "app/StartFolder.h"

#include <windows.h>

namespace {

std::string startFolder;

bool IsSlash(char C) { return C == '\\' || C == '/'; }

}  // namespace

void RememberStartFolder() {
    char folder[MAX_PATH];
    const DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
    startFolder = length > 0 && length < MAX_PATH ? std::string(folder, length) : std::string();
    while (startFolder.size() > 3 && IsSlash(startFolder.back())) startFolder.pop_back();
}

std::string FromStartFolder(const std::string& Path) {
    if (Path.empty() || startFolder.empty()) return Path;
    if (IsSlash(Path[0])) {
        // "\\server\share" stands alone; "\skins" is on the start folder's drive.
        if (Path.size() > 1 && IsSlash(Path[1])) return Path;
        return startFolder.size() >= 2 && startFolder[1] == ':' ? startFolder.substr(0, 2) + Path : Path;
    }
    if (Path.size() >= 2 && Path[1] == ':') return Path;  // "C:\x", and "C:x" on that drive's own folder
    return startFolder + (IsSlash(startFolder.back()) ? "" : "\\") + Path;
}
