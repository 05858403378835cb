// Telling files on a disk from device names, folders and pipes before anything reads them.
#include "DiskFiles.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>

namespace {

char Upper(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }

// The name's part that the system compares: up to its first dot or colon,
// without the blanks before it.
std::string DeviceStem(const std::string& Path) {
    std::string name = Path.substr(Path.find_last_of("\\/") + 1);
    if (name.size() >= 2 && name[1] == ':') name.erase(0, 2);  // "C:NUL"
    name.resize(std::min(name.find_first_of(".:"), name.size()));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    for (char& c : name) c = Upper(c);
    return name;
}

HANDLE Open(const std::string& Path, DWORD Access) {
    if (Path.empty() || IsDeviceName(Path)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE file = CreateFileA(Path.c_str(), Access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE && GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

}  // namespace

bool IsDeviceName(const std::string& Path) {
    const std::string stem = DeviceStem(Path);
    for (const char* name : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (stem == name) return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9';
}

HANDLE OpenDiskFile(const std::string& Path) { return Open(Path, GENERIC_READ); }

bool IsDiskFile(const std::string& Path) {
    // No access asked for: only the file's kind is wanted, and a file that
    // another program holds open without sharing still is one.
    HANDLE file = Open(Path, 0);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

FILE* OpenDiskStream(const std::string& Path) {
    HANDLE file = OpenDiskFile(Path);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(file);
        return nullptr;
    }
    FILE* stream = _fdopen(descriptor, "rb");
    if (!stream) _close(descriptor);  // closes the handle with it
    return stream;
}

bool WritableFile(const std::string& Path) {
    if (Path.empty() || IsDeviceName(Path)) return false;
    return GetFileAttributesA(Path.c_str()) == INVALID_FILE_ATTRIBUTES || IsDiskFile(Path);
}
