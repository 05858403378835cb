// The clock library's shared state and messages, and the procedures its parts call across.
#pragma once
#include <windows.h>

// Installation state, one set per process that loads the library. Everything
// runs on the shell's taskbar thread, so none of it needs a lock.
extern UINT uSettingsChangedMsg;
extern HMODULE hSelf;
extern HWND hwndTaskbar;
extern HWND hwndClock;
extern WNDPROC pfnClockProc;
extern WNDPROC pfnTaskbarProc;
extern HANDLE hInstalledMutex;
extern SYSTEMTIME stNow;  // the shown local time; every format expansion uses it

// Gives hwnd the procedure pfnNew; returns the one it had, null on failure.
WNDPROC ReplaceWindowProc(HWND hwnd, WNDPROC pfnNew);

// The system's non-client metrics, whose fonts the clock and the calendar
// use, asked for in the size every system accepts; FALSE when refused.
BOOL GetNonClientMetrics(NONCLIENTMETRICSA* pncm);

constexpr UINT_PTR TIMER_CLOCK_TICK = 1001;

// The shell's clock-size query: sent to the taskbar, answered by the clock
// with the width in the low word and the height in the high word.
constexpr UINT WM_CLOCK_SIZE = WM_USER + 100;
// Repaints the clock; sent by the settings program.
constexpr UINT WM_CLOCK_REPAINT = WM_USER + 101;

// Clock menu commands: ids of the items added to the taskbar's menu and the
// values of the click commands.
constexpr WORD IDM_HELP = 0x9994;
constexpr WORD IDM_CALENDAR = 0x9995;
constexpr WORD IDM_COPY = 0x9996;
constexpr WORD IDM_EXIT = 0x9997;
constexpr WORD IDM_BANNER = 0x9998;
constexpr WORD IDM_PROPERTIES = 0x9999;

extern "C" {
LRESULT CALLBACK QuandrixHookProc(int code, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK QuandrixUnhookProc(int code, WPARAM wParam, LPARAM lParam);
}

// Starts "QUANDRIX.EXE" from the library's own folder, with " /U" to remove.
void RunSettingsProgram(BOOL bUninstall);
void ShowQuandrixHelp(void);
