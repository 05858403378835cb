// Helpers shared by the clock's test programs: message pumps, the stand-in shell, input, captures.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

// Dispatches this thread's messages for ms milliseconds.
void PumpMessages(DWORD ms);
// Pumps until pred holds or ms pass; returns pred's last value.
bool PumpUntil(const std::function<bool()>& pred, DWORD ms);

// Whether a clock library is installed in some shell, by its named mutex.
bool ClockMutexExists();

// Checks that taskbar, the stand-in shell's, is the first "Shell_TrayWnd" and
// finds its notify area and clock; fails the test when it cannot.
void FindShellClock(HWND taskbar, HWND& notify, HWND& clock);

// Starts the stand-in shell in a process of its own and waits until its
// taskbar is shown; finds the taskbar and its clock, or fails the test.
void StartShellProcess(PROCESS_INFORMATION& shell, HWND& taskbar, HWND& clock);
// Closes the shell started above, ending it when it does not close in time.
void StopShellProcess(PROCESS_INFORMATION& shell, HWND taskbar);

// Loads the clock library beside the test program and runs its hook in this
// thread, as the shell's hook call does; fails the test when it cannot.
void HookClockLibrary(HMODULE& lib, HOOKPROC& unhookProc);

// The metrics of hFont on the screen; deletes the font.
TEXTMETRICA MetricsOf(HFONT hFont);

// The folder of the running test program, with a trailing backslash.
std::string ProgramFolder();

// Records the messages a window gets and passes them on. Installed before the
// clock library, it sees exactly what the library passes to the "shell".
class MessageLog {
public:
    struct Entry {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    void Attach(HWND hwnd);
    void Detach();
    int Count(UINT msg) const;
    int Count(UINT msg, WPARAM wParam) const;
    void Clear() { entries.clear(); }
    std::vector<Entry> entries;
    WNDPROC pfnNext = nullptr;
    // Answers a message itself in place of the window, when set.
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT*)> answer;
    WNDPROC OwnProc() const;

private:
    HWND hwnd = nullptr;
};

// The pixels of a window of this process as 0x00BBGGRR values, row by row.
struct Pixels {
    int cx = 0, cy = 0;
    std::vector<COLORREF> px;
    COLORREF At(int x, int y) const { return px[size_t(y) * cx + x]; }
};
Pixels CaptureWindow(HWND hwnd);
// The pixels of rc of the screen, in screen coordinates.
Pixels CaptureScreen(const RECT& rc);

// The taskbar menu's banner column as the screen shows it in an open menu
// window: the navy run along the window's top rows, in window x, and what
// lies below it: navy rows down to the picture, and the picture's yellow name
// and white clock face in the 120 rows at the foot.
struct BannerColumn {
    int left = -1, right = -1;  // -1: no navy at the top of the window
    int rows = 0, navyRows = 0;  // rows above the picture, and those all navy
    int yellow = 0, white = 0;
};
BannerColumn ReadBannerColumn(HWND hwndMenu);

// Real keys and mouse buttons, as a person presses them.
void Key(WORD vk, bool ctrl = false, bool shift = false);
void Mouse(DWORD flags);

// The clipboard's text, "<no clipboard>" when it cannot be opened.
std::string ClipboardText();

// Starts a program, trying again a few times when the start itself fails.
bool StartProgram(const std::string& commandLine, PROCESS_INFORMATION* pPi);
// Runs a program and waits for it; its exit code, or -1.
int RunProgram(const std::string& commandLine, DWORD timeoutMs = 20000);
