// The library's hook procedures: installing the clock and taskbar procedures into the shell and removing them again.
#include "calendar/calendar.h"
#include "clockwnd.h"
#include "quandrix.h"
#include "settingsblock.h"
#include "sysinfo.h"
#include "taskbar.h"

namespace {
BOOL bHookDone;
BOOL bUnhookDone;
}  // namespace

UINT uSettingsChangedMsg;
HMODULE hSelf;
HWND hwndTaskbar;
HWND hwndClock;
WNDPROC pfnClockProc;
WNDPROC pfnTaskbarProc;
HANDLE hInstalledMutex;
SYSTEMTIME stNow;

WNDPROC ReplaceWindowProc(HWND hwnd, WNDPROC pfnNew)
{
    return reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnNew)));
}

namespace {

// The settings program creates the event and waits on it; the library only sets it.
void SignalHookComplete()
{
    HANDLE hEvent = OpenEventA(EVENT_ALL_ACCESS, TRUE, "QuandrixHookComplete");
    if (hEvent) {
        SetEvent(hEvent);
        CloseHandle(hEvent);
    }
}

// Stops at the first step that fails and undoes nothing: a half installation
// stays in place until removal.
void Install()
{
    uSettingsChangedMsg = RegisterWindowMessageA("QuandrixMsgSettingsChanged");
    // Our own reference keeps the library in the shell once the installing hook is gone.
    hSelf = LoadLibraryA("QUANDRIX.DLL");
    if (!hSelf)
        return;
    hRsrc32 = LoadLibraryA("RSRC32.DLL");  // only on Windows 9x
    hwndTaskbar = FindWindowExA(nullptr, nullptr, "Shell_TrayWnd", nullptr);
    if (!hwndTaskbar)
        return;
    HWND hwndNotify = FindWindowExA(hwndTaskbar, nullptr, "TrayNotifyWnd", nullptr);
    if (!hwndNotify)
        return;
    hwndClock = FindWindowExA(hwndNotify, nullptr, "TrayClockWClass", nullptr);
    if (!hwndClock)
        return;
    (void)RegisterCalendarClass(hSelf);
    StartCpuStats();
    GetLocalTime(&stNow);
    pfnClockProc = ReplaceWindowProc(hwndClock, ClockWndProc);
    if (!pfnClockProc)
        return;
    pfnTaskbarProc = ReplaceWindowProc(hwndTaskbar, TaskbarWndProc);
    if (!pfnTaskbarProc)
        return;
    SetTimer(hwndClock, TIMER_CLOCK_TICK, 100, nullptr);
    hInstalledMutex = CreateMutexA(nullptr, TRUE, "QuandrixDllInstalled");
}

void Remove()
{
    KillTimer(hwndClock, TIMER_CLOCK_TICK);
    StopCpuStats();
    if (hwndCalendar)
        DestroyWindow(hwndCalendar);
    // An open taskbar menu or a held tooltip must not keep calling into a
    // library that is about to be freed.
    UndoTaskbarExtras();
    UnregisterCalendarClass(hSelf);
    if (pfnTaskbarProc)
        ReplaceWindowProc(hwndTaskbar, pfnTaskbarProc);
    if (pfnClockProc)
        ReplaceWindowProc(hwndClock, pfnClockProc);
    if (hClockFont) {
        DeleteObject(hClockFont);
        hClockFont = nullptr;
    }
    // The taskbar lays itself out again and so gives the shell's clock its own size back.
    SendMessageA(hwndTaskbar, WM_EXITSIZEMOVE, 0, 0);
    if (hRsrc32) {
        FreeLibrary(hRsrc32);
        hRsrc32 = nullptr;
    }
    if (hSelf) {
        FreeLibrary(hSelf);
        hSelf = nullptr;
    }
    (void)CloseHandle(hInstalledMutex);  // null when the installation failed; harmless
}

}  // namespace

// Both procedures run once per process, on the taskbar's thread, whatever
// hook the settings program used to get them called there.
extern "C" LRESULT CALLBACK QuandrixHookProc(int, WPARAM, LPARAM)
{
    if (bHookDone)
        return 0;
    bHookDone = TRUE;
    Install();
    SignalHookComplete();
    return 0;
}

extern "C" LRESULT CALLBACK QuandrixUnhookProc(int, WPARAM, LPARAM)
{
    if (bUnhookDone)
        return 0;
    bUnhookDone = TRUE;
    Remove();
    SignalHookComplete();
    return 0;
}
