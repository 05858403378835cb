// Symbolic links made by Unix's ln and removed by its rm, started from a Wine process.
#include "UnixLink.h"

#include <windows.h>

namespace {

// Wine's own conversions between Windows and Unix paths; null outside Wine.
using UnixNameOf = char*(CDECL*)(LPCWSTR);
using DosNameOf = WCHAR*(CDECL*)(LPCSTR);

template <typename Function>
Function WineExport(const char* Name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32"), Name)));
}

std::wstring Wide(const std::string& Text) { return std::wstring(Text.begin(), Text.end()); }

std::string UnixPath(const std::string& WindowsPath) {
    auto convert = WineExport<UnixNameOf>("wine_get_unix_file_name");
    if (!convert) return "";
    char* name = convert(Wide(WindowsPath).c_str());
    if (!name) return "";
    std::string path = name;
    HeapFree(GetProcessHeap(), 0, name);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string WindowsPathOfUnix(const char* UnixPathText) {
    auto convert = WineExport<DosNameOf>("wine_get_dos_file_name");
    if (!convert) return "";
    WCHAR* name = convert(UnixPathText);
    if (!name) return "";
    char narrow[MAX_PATH] = {};
    WideCharToMultiByte(CP_ACP, 0, name, -1, narrow, MAX_PATH, nullptr, nullptr);
    HeapFree(GetProcessHeap(), 0, name);
    return narrow;
}

bool Exists(const std::string& Path) { return GetFileAttributesA(Path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Runs a Unix tool and waits until Done() holds: Wine gives no handle to a
// Unix process, so its end can only be seen in what it did.
template <typename Predicate>
bool RunUnixUntil(const char* Tool, const std::string& Arguments, Predicate Done) {
    std::string command = "\"" + WindowsPathOfUnix(Tool) + "\" " + Arguments;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    if (pi.hThread) CloseHandle(pi.hThread);
    if (pi.hProcess) CloseHandle(pi.hProcess);
    for (DWORD start = GetTickCount(); !Done(); Sleep(10))
        if (GetTickCount() - start > 5000) return false;
    return true;
}

std::string Quoted(const std::string& Text) { return "\"" + Text + "\""; }

}  // namespace

UnixLink::UnixLink(const std::string& Link, const std::string& Target) {
    size_t slash = Link.find_last_of('\\');
    std::string folder = UnixPath(Link.substr(0, slash));
    if (folder.empty()) return;
    unixLink_ = folder + "/" + Link.substr(slash + 1);
    Make(UnixPath(Target), Link);
}

UnixLink::UnixLink(char Drive, const std::string& Target) {
    // Wine's drive links lie beside the link of drive C, named "c:" and so on.
    std::string driveC = UnixPath("C:\\");
    size_t slash = driveC.find_last_of('/');
    if (slash == std::string::npos) return;
    unixLink_ = driveC.substr(0, slash + 1) + static_cast<char>(Drive | 0x20) + ":";
    Make(UnixPath(Target), std::string(1, Drive) + ":\\");
}

void UnixLink::Make(const std::string& UnixTarget, const std::string& Seen) {
    if (UnixTarget.empty() || Exists(Seen)) return;
    if (RunUnixUntil("/bin/ln", "-s -- " + Quoted(UnixTarget) + " " + Quoted(unixLink_), [&] { return Exists(Seen); }))
        path_ = Seen;
}

UnixLink::~UnixLink() {
    if (path_.empty()) return;
    // rm takes the link itself, never the folder it names.
    RunUnixUntil("/bin/rm", "-f -- " + Quoted(unixLink_), [&] { return !Exists(path_); });
}

char FreeDriveLetter() {
    DWORD taken = GetLogicalDrives();
    for (char letter = 'T'; letter <= 'Y'; ++letter)
        if (!(taken & (1u << (letter - 'A')))) return letter;
    return 0;
}
