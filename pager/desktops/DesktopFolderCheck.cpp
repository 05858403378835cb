// Whether a desktop folder is a drive root, the profile folder or above it, or a link, told by file identity.
#include "desktops/DesktopFolderCheck.h"

#include <windows.h>

#include <optional>

namespace {

// Folders are compared by what they are, not by how they are spelled: case,
// short names and "." or ".." give one folder many names.
struct FileIdentity {
    DWORD Volume, IndexHigh, IndexLow;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> IdentityOf(const std::string& Path) {
    HANDLE file = CreateFileA(Path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    bool read = GetFileInformationByHandle(file, &info) != FALSE;
    CloseHandle(file);
    if (!read) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

std::string FullPath(const std::string& Path) {
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(Path.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::string(full, length) : std::string();
}

bool IsDriveRoot(const std::string& Folder, const FileIdentity& Identity) {
    char root[MAX_PATH];
    return GetVolumePathNameA(Folder.c_str(), root, MAX_PATH) && IdentityOf(root) == Identity;
}

// The profile folder and every folder above it, up to its drive's root.
bool IsProfileOrAbove(const FileIdentity& Identity) {
    char profile[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("USERPROFILE", profile, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    for (std::string folder = FullPath(profile), parent; !folder.empty(); folder = parent) {
        if (IdentityOf(folder) == Identity) return true;
        parent = FullPath(folder + "\\..");
        if (parent == folder) break;
    }
    return false;
}

}  // namespace

std::string UnmovableDesktopReason(const std::string& Folder) {
    // A folder that can't be opened has no entries to move; making the
    // storage folders in it reports why.
    const std::optional<FileIdentity> identity = IdentityOf(Folder);
    if (!identity) return "";
    if (IsDriveRoot(Folder, *identity)) return "the root of a drive";
    if (IsProfileOrAbove(*identity)) return "the profile folder or a folder above it";
    // The folder's own entry: with a separator after its name, a link would
    // answer for the folder it leads to. Wine marks its links to Unix folders
    // as reparse points too, though no reparse data can be read from them.
    std::string entry = FullPath(Folder);
    while (entry.size() > 3 && entry.back() == '\\') entry.pop_back();
    DWORD attributes = GetFileAttributesA(entry.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return "a link or reparse point";
    return "";
}
