// Starts the real Tolvex.exe (beside this program) in a scratch working
// folder that holds the silver skin pair, lets it settle, then reports the
// CPU time it spends while nobody touches it.
// Run: bash scripts/bench.sh tolvex_idle_bench [SECONDS]   (default 60)
#include <windows.h>
#include <winternl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char kSilverSkin[] =
    "[Tolvex Skin]\r\nName=silver\r\n\r\n[Background Image]\r\nFilename=silver.bmp\r\nTransparentColor=16711935\r\n"
    "\r\n[Desktop Grid]\r\nLeft=8\r\nTop=8\r\nWidth=144\r\nHeight=104\r\n";

bool WriteBytes(const std::string& Path, const void* Data, DWORD Size) {
    HANDLE file = CreateFileA(Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, Data, Size, &written, nullptr) && written == Size;
    CloseHandle(file);
    return ok;
}

// A plain grey 160 x 120 picture, 24 bits a pixel.
std::vector<BYTE> SilverPicture() {
    const int w = 160, h = 120, stride = w * 3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = w;
    info.biHeight = h;
    info.biPlanes = 1;
    info.biBitCount = 24;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + stride * h;
    std::vector<BYTE> bytes(file.bfSize, 0xC0);
    memcpy(bytes.data(), &file, sizeof file);
    memcpy(bytes.data() + sizeof file, &info, sizeof info);
    return bytes;
}

// Kernel plus user time of a process, in 100 ns units. Wine answers
// GetProcessTimes for another process with the caller's own times; the
// system's process list carries the real ones.
LONGLONG CpuTime100ns(DWORD ProcessId) {
    using TQuery = NTSTATUS(NTAPI*)(SYSTEM_INFORMATION_CLASS, PVOID, ULONG, PULONG);
    static const auto query =
        reinterpret_cast<TQuery>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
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

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: tolvex_idle_bench [SECONDS]\n");
        return 2;
    }
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string program = self;
    program = program.substr(0, program.find_last_of('\\') + 1) + "Tolvex.exe";

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "tolvex-idle-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    std::vector<BYTE> picture = SilverPicture();
    if (!WriteBytes(folder + "\\silver.olv", kSilverSkin, sizeof kSilverSkin - 1) ||
        !WriteBytes(folder + "\\silver.bmp", picture.data(), static_cast<DWORD>(picture.size()))) {
        std::fprintf(stderr, "cannot write the skin pair to %s\n", folder.c_str());
        return 1;
    }

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string commandLine = "\"" + program + "\"";
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process)) {
        std::fprintf(stderr, "cannot start %s (error %lu)\n", program.c_str(), GetLastError());
        return 1;
    }
    CloseHandle(process.hThread);
    WaitForInputIdle(process.hProcess, 10000);
    Sleep(3000);  // start-up work is not idle time

    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    const LONGLONG cpuBefore = CpuTime100ns(process.dwProcessId);
    QueryPerformanceCounter(&start);
    const bool ended = WaitForSingleObject(process.hProcess, static_cast<DWORD>(seconds) * 1000) == WAIT_OBJECT_0;
    QueryPerformanceCounter(&end);
    const LONGLONG cpuAfter = CpuTime100ns(process.dwProcessId);

    const bool measured = !ended && cpuBefore >= 0 && cpuAfter >= 0;
    if (ended) {
        std::fprintf(stderr, "Tolvex ended during the measurement\n");
    } else if (!measured) {
        std::fprintf(stderr, "Tolvex's CPU time cannot be read\n");
    } else {
        const double wallMs = 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
        const double cpuMs = static_cast<double>(cpuAfter - cpuBefore) / 10000.0;
        std::printf("Tolvex idle for %.1f s: %.1f ms CPU, %.1f ms CPU per minute, %.3f%% of one core\n", wallMs / 1000.0,
                    cpuMs, cpuMs * 60000.0 / wallMs, 100.0 * cpuMs / wallMs);
    }
    if (!ended) {
        TerminateProcess(process.hProcess, 0);
        WaitForSingleObject(process.hProcess, 5000);
    }
    CloseHandle(process.hProcess);
    DeleteFileA((folder + "\\skins\\silver.olv").c_str());
    DeleteFileA((folder + "\\skins\\silver.bmp").c_str());
    RemoveDirectoryA((folder + "\\skins").c_str());
    DeleteFileA((folder + "\\silver.olv").c_str());
    DeleteFileA((folder + "\\silver.bmp").c_str());
    RemoveDirectoryA(folder.c_str());
    return measured ? 0 : 1;
}
