// Reading CPU time of a Windows process and of the Wine server from the Unix process list.
#include "ProcessCpu.h"

#include <winternl.h>

#include <string>
#include <vector>

namespace {

std::string ReadWhole(const std::string& Path) {
    HANDLE file = CreateFileA(Path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "";
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got) text.append(buffer, got);
    CloseHandle(file);
    return text;
}

// The /proc folder of the Wine server whose environment names our prefix.
std::string WineServerProcFolder() {
    char prefix[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix)) return "";
    const std::string wanted = std::string("WINEPREFIX=") + prefix + '\0';
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE) return "";
    std::string result;
    do {
        if (found.cFileName[0] < '0' || found.cFileName[0] > '9') continue;
        std::string folder = std::string("Z:\\proc\\") + found.cFileName;
        if (ReadWhole(folder + "\\comm").rfind("wineserver", 0) != 0) continue;
        if ((ReadWhole(folder + "\\environ") + '\0').find(wanted) != std::string::npos) result = folder;
    } while (result.empty() && FindNextFileA(search, &found));
    FindClose(search);
    return result;
}

}  // namespace

LONGLONG ProcessCpu100ns(DWORD ProcessId) {
    using TQuery = NTSTATUS(NTAPI*)(SYSTEM_INFORMATION_CLASS, PVOID, ULONG, PULONG);
    static const auto query = reinterpret_cast<TQuery>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    std::vector<BYTE> buffer(1 << 20);
    ULONG needed = 0;
    while (query(SystemProcessInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed) != 0) {
        if (buffer.size() >= (1u << 26)) return -1;
        buffer.resize(buffer.size() * 2);
    }
    for (BYTE* entry = buffer.data();;) {
        const auto* info = reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(entry);
        if (static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(info->UniqueProcessId)) == ProcessId)
            return info->UserTime.QuadPart + info->KernelTime.QuadPart;
        if (!info->NextEntryOffset) return -1;
        entry += info->NextEntryOffset;
    }
}

LONGLONG WineServerCpu100ns() {
    static const std::string folder = WineServerProcFolder();
    if (folder.empty()) return -1;
    // Fields 14 and 15 of stat, after the name in parentheses: user and
    // system time in clock ticks of 10 ms.
    std::string stat = ReadWhole(folder + "\\stat");
    size_t at = stat.rfind(')');
    if (at == std::string::npos) return -1;
    std::vector<long long> fields;
    for (size_t i = at + 2; i < stat.size();) {
        size_t end = stat.find(' ', i);
        fields.push_back(std::atoll(stat.substr(i, end - i).c_str()));
        if (end == std::string::npos) break;
        i = end + 1;
    }
    // After the name: state is field 3, so utime (14) and stime (15) are at 11 and 12.
    if (fields.size() < 13) return -1;
    return (fields[11] + fields[12]) * 100000;
}
