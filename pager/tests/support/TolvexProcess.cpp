// Tolvex.exe started, watched and ended by the tests of the whole program.
#include "TolvexProcess.h"

#include <gtest/gtest.h>

#include <cstring>

#include "FixtureClient.h"
#include "ScratchDesktop.h"
#include "SkinFiles.h"

namespace {

// Keeps the test program's folder with its trailing separator, so the name is appended directly.
std::string BesideUs(const std::string& Name) {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.resize(folder.find_last_of("\\/") + 1);
    return folder + Name;
}

struct WindowSearch {
    DWORD pid;
    const char* className;
    HWND found;
};

BOOL CALLBACK FindOwnWindowProc(HWND Wnd, LPARAM Param) {
    auto* search = reinterpret_cast<WindowSearch*>(Param);
    DWORD pid = 0;
    GetWindowThreadProcessId(Wnd, &pid);
    char name[64] = {};
    GetClassNameA(Wnd, name, sizeof name);
    // Returning FALSE stops EnumWindows at the first top-level window of that process and class.
    if (pid != search->pid || std::strcmp(name, search->className) != 0) return TRUE;
    search->found = Wnd;
    return FALSE;
}

}  // namespace

WorkFolder::WorkFolder() {
    static int n = 0;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // A folder per instance and process, cleared of any leftovers before it is created.
    Path = std::string(temp) + "tolvex-run-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++n);
    RemoveTree(Path);
    CreateDirectoryA(Path.c_str(), nullptr);
}

WorkFolder::~WorkFolder() { RemoveTree(Path); }

void WorkFolder::AddSilverPair() const {
    // A skin file naming its bitmap, next to a plain grey 160 x 120 bitmap of that name.
    PutFile(*this / "silver.olv", "[Background Image]\r\nFilename=silver.bmp\r\n");
    WriteBitmapFile(*this / "silver.bmp", 160, 120, [](int, int) { return RGB(192, 192, 192); });
}

std::string WindowText(HWND Wnd) {
    char text[1024] = {};
    GetWindowTextA(Wnd, text, sizeof text);
    return text;
}

Tolvex::Tolvex(const WorkFolder& Folder) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    // The path is quoted so a folder with spaces still starts the right program. CreateProcessA
    // may write into the command line, so a writable buffer is passed.
    std::string command = "\"" + BesideUs("Tolvex.exe") + "\"";
    // The program runs in the work folder, which is where it finds the files the test put there.
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, Folder.Path.c_str(), &si, &pi_))
        ADD_FAILURE() << "cannot start Tolvex.exe";
}

Tolvex::~Tolvex() {
    // A program still running at the end is killed before both handles are closed.
    if (Running()) Kill();
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
}

// A zero timeout only checks the state without waiting.
bool Tolvex::Running() const { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }

bool Tolvex::Ended(DWORD TimeoutMs) const { return WaitForSingleObject(pi_.hProcess, TimeoutMs) == WAIT_OBJECT_0; }

HWND Tolvex::Window(const char* ClassName) const {
    WindowSearch search{pi_.dwProcessId, ClassName, nullptr};
    EnumWindows(FindOwnWindowProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool Tolvex::Started() const {
    // This waits up to 15 s for the dialog, but stops early if the process exits.
    if (!WaitUntil([this] { return Window("TOKBottomDlg") != nullptr || !Running(); }, 15000) || !Running())
        return false;
    DWORD_PTR result = 0;
    // WM_NULL returns only once the dialog's thread handles messages, so start-up is over. No
    // message box may be showing.
    return SendMessageTimeoutA(Window("TOKBottomDlg"), WM_NULL, 0, 0, SMTO_NORMAL, 15000, &result) &&
           WaitUntil([this] { return MessageBox() == nullptr; }, 0);
}

bool Tolvex::MonitorShown() const {
    // The monitor's show handler pumps messages before the window is
    // visible: a request handled there would find the monitor still hidden.
    return WaitUntil([this] { return IsWindowVisible(Window("TOlvMonitor")) != FALSE; }, 5000);
}

HWND Tolvex::MessageBox(DWORD TimeoutMs) const {
    HWND box = nullptr;
    // The box exists a moment before its text is in place.
    WaitUntil([&] { return (box = Window("#32770")) != nullptr && !BoxText(box).empty(); }, TimeoutMs);
    return box;
}

std::string Tolvex::BoxText(HWND Box) {
    char text[1024] = {};
    GetDlgItemTextA(Box, 0xFFFF, text, sizeof text);
    return text;
}

void Tolvex::Kill() {
    // The program is forced to exit with code 1, and Kill waits up to 5 s for it to end.
    TerminateProcess(pi_.hProcess, 1);
    WaitForSingleObject(pi_.hProcess, 5000);
}
