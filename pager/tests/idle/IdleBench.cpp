// Tolvex.exe idle next to three floors of ours, each for the same time, in
// turns: its own CPU and the Wine server's, and its ratios to every floor;
// first the cost of each call the input loop's tick makes.
// Run: bash scripts/bench.sh tolvex_idle_bench [SECONDS [ROUNDS]]   (default 60 3)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchTiming.h"
#include "ProcessCpu.h"
#include "StoreGuard.h"
#include "TickProfile.h"

namespace {

const char kSilverSkin[] =
    "[Tolvex Skin]\r\nName=silver\r\n\r\n[Background Image]\r\nFilename=silver.bmp\r\nTransparentColor=16711935\r\n"
    "\r\n[Desktop Grid]\r\nLeft=8\r\nTop=8\r\nWidth=144\r\nHeight=104\r\n";

// Creates or truncates Path and writes all Size bytes; a short write counts as failure just like a
// file that cannot be opened, so callers only need the one flag.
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
    // Each row is 160 * 3 = 480 bytes, already a multiple of four, so the rows need no padding and
    // the pixel data is exactly 480 * 120 = 57600 bytes after the two headers.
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
    // The whole buffer starts as 0xC0, so every colour channel of every pixel gets that value; the
    // two headers are then copied over its front.
    std::vector<BYTE> bytes(file.bfSize, 0xC0);
    memcpy(bytes.data(), &file, sizeof file);
    memcpy(bytes.data() + sizeof file, &info, sizeof info);
    return bytes;
}


// One program to measure: program is looked up in the folder of this bench, arguments follow its
// quoted path, and scrollAndAutoSwitchOff writes two Options values into the store before it
// starts.
struct Candidate {
    const char* name;
    const char* program;    // beside this program
    const char* arguments;
    bool scrollAndAutoSwitchOff;
};

// One value per finished round for each candidate; server holds -1 for a round where the Wine
// server's CPU time could not be read.
struct Figures {
    std::vector<double> own;     // % of one core
    std::vector<double> server;
};

std::string Beside(const std::string& Name) {
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path = self;
    return path.substr(0, path.find_last_of('\\') + 1) + Name;
}

bool Start(const Candidate& C, const std::string& Folder, PROCESS_INFORMATION& Process) {
    // The store is emptied before every start, so no run inherits settings that an earlier
    // candidate wrote.
    StoreGuard::Clear();
    if (C.scrollAndAutoSwitchOff) {
        PutStoreText("Options", "MouseScroll", "0");
        PutStoreText("Options", "TaskSwitch", "0");
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    const std::string program = Beside(C.program);
    std::string commandLine = "\"" + program + "\" " + C.arguments;
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, Folder.c_str(), &startup,
                        &Process)) {
        std::fprintf(stderr, "cannot start %s (error %lu)\n", program.c_str(), GetLastError());
        return false;
    }
    // Only the process handle is kept, for the measurement and for Stop.
    CloseHandle(Process.hThread);
    WaitForInputIdle(Process.hProcess, 10000);
    Sleep(3000);  // start-up work is not idle time
    return true;
}

// Ends the candidate by force rather than asking it to close, waiting at most five seconds before
// the handle is closed.
void Stop(PROCESS_INFORMATION& Process) {
    TerminateProcess(Process.hProcess, 0);
    WaitForSingleObject(Process.hProcess, 5000);
    CloseHandle(Process.hProcess);
}

// One minute (or Seconds) of a candidate: its own CPU and the Wine server's, in % of one core.
bool Measure(const Candidate& C, const std::string& Folder, int Seconds, Figures& Out) {
    PROCESS_INFORMATION process{};
    if (!Start(C, Folder, process)) return false;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    const LONGLONG ownBefore = ProcessCpu100ns(process.dwProcessId), serverBefore = WineServerCpu100ns();
    QueryPerformanceCounter(&start);
    // The wait is the measuring interval itself: it returns early only if the candidate ends, and
    // that makes the whole round fail.
    const bool ended = WaitForSingleObject(process.hProcess, static_cast<DWORD>(Seconds) * 1000) == WAIT_OBJECT_0;
    QueryPerformanceCounter(&end);
    const LONGLONG ownAfter = ProcessCpu100ns(process.dwProcessId), serverAfter = WineServerCpu100ns();
    Stop(process);
    if (ended || ownBefore < 0 || ownAfter < 0) {
        std::fprintf(stderr, "%s: %s\n", C.name, ended ? "ended during the measurement" : "CPU time cannot be read");
        return false;
    }
    // Wall time is put in 100 ns units to match the CPU counters: 60 s becomes 6e8, so 3e6 units
    // of CPU (0.3 s) give 100 * 3e6 / 6e8 = 0.5 % of one core.
    const double wall100ns = 1e7 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
    Out.own.push_back(100.0 * static_cast<double>(ownAfter - ownBefore) / wall100ns);
    Out.server.push_back(serverBefore < 0 || serverAfter < 0 ? -1 : 100.0 * static_cast<double>(serverAfter - serverBefore) / wall100ns);
    return true;
}

// The profile's foreign window: the monitor of a Tolvex started for it.
void ProfileTheTick(const Candidate& C, const std::string& Folder) {
    PROCESS_INFORMATION process{};
    if (!Start(C, Folder, process)) return;
    // Falls back to the desktop window when no monitor window can be found.
    HWND monitor = FindWindowA("TOlvMonitor", nullptr);
    PrintTickProfile(monitor ? monitor : GetDesktopWindow());
    Stop(process);
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is not a number, so such an argument ends in the usage message.
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    if (seconds <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: tolvex_idle_bench [SECONDS [ROUNDS]]\n");
        return 2;
    }
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps the folders of two benches running at once apart.
    const std::string folder = std::string(temp) + "tolvex-idle-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    std::vector<BYTE> picture = SilverPicture();
    if (!WriteBytes(folder + "\\silver.olv", kSilverSkin, sizeof kSilverSkin - 1) ||
        !WriteBytes(folder + "\\silver.bmp", picture.data(), static_cast<DWORD>(picture.size()))) {
        std::fprintf(stderr, "cannot write the skin pair to %s\n", folder.c_str());
        return 1;
    }
    // The runs change the settings store; the user's is put back at the end.
    StoreGuard storeGuard;

    // The Tolvex runs must come first, kTolvexRuns of them, and the floors after: the ratio loop
    // splits the array by position.
    const Candidate kCandidates[] = {
        {"Tolvex, default settings", "Tolvex.exe", "", false},
        {"Tolvex, scroll and auto switch off", "Tolvex.exe", "", true},
        {"floor 1: bare 50 ms timer", "tolvex_idle_floor.exe", "bare", false},
        {"floor 2: timer + cursor + screen size", "tolvex_idle_floor.exe", "screen", false},
        {"floor 3: timer + cursor + foreground rect", "tolvex_idle_floor.exe", "defaults", false},
    };
    constexpr int kCount = sizeof kCandidates / sizeof kCandidates[0], kTolvexRuns = 2;
    ProfileTheTick(kCandidates[0], folder);
    Figures figures[kCount];
    bool ok = true;
    // The candidates take turns, so a busy spell of the machine hits them alike.
    for (int round = 0; round < rounds && ok; ++round)
        for (int i = 0; i < kCount && ok; ++i) ok = Measure(kCandidates[i], folder, seconds, figures[i]);

    if (ok) {
        std::printf("\nIdle CPU, %d s each, %d rounds, medians, %% of one core:\n", seconds, rounds);
        std::printf("  %-42s %8s %12s %8s\n", "", "own", "Wine server", "both");
        double own[kCount], server[kCount], both[kCount];
        for (int i = 0; i < kCount; ++i) {
            own[i] = Median(figures[i].own);
            server[i] = Median(figures[i].server);
            // both is the sum of the two medians, not the median of per-round sums.
            both[i] = own[i] + server[i];
            std::printf("  %-42s %8.3f %12.3f %8.3f\n", kCandidates[i].name, own[i], server[i], both[i]);
        }
        std::printf("Ratios to each floor, own / Wine server / both:\n");
        // Each Tolvex run is divided by each floor; f = 2 prints as floor 1.
        for (int t = 0; t < kTolvexRuns; ++t)
            for (int f = kTolvexRuns; f < kCount; ++f)
                std::printf("  %-36s / floor %d   %6.2f / %5.2f / %5.2f\n", kCandidates[t].name, f - kTolvexRuns + 1,
                            own[t] / own[f], server[t] / server[f], both[t] / both[f]);
    }
    // The skins subfolder and its two files are removed as well if they exist; RemoveDirectoryA
    // succeeds only on an empty folder, so any other file left behind keeps the folder.
    DeleteFileA((folder + "\\skins\\silver.olv").c_str());
    DeleteFileA((folder + "\\skins\\silver.bmp").c_str());
    RemoveDirectoryA((folder + "\\skins").c_str());
    DeleteFileA((folder + "\\silver.olv").c_str());
    DeleteFileA((folder + "\\silver.bmp").c_str());
    RemoveDirectoryA(folder.c_str());
    return ok ? 0 : 1;
}
