// The stand-in shell taskbar: its windows, clock class, menu commands and tooltips.
#pragma once
#include <windows.h>

// The stand-in shell's taskbar: "Shell_TrayWnd" along the bottom of the
// primary screen, holding the notification area "TrayNotifyWnd" and its clock
// "TrayClockWClass", all owned by the calling thread. While it stands, its
// strip is left out of this process's work area. Null on failure.
HWND CreateShellTaskbar(HINSTANCE hInstance);

constexpr int kTaskbarHeight = 30;

// Asked of the clock for its size (width low word, height high word); sent to
// the taskbar, it makes the taskbar lay out the notification area again.
constexpr UINT WM_TRAY_CLOCK_SIZE = WM_USER + 100;

// Commands of the taskbar's context menu.
constexpr UINT IDM_TASKBAR_LAYOUT = 407;
constexpr UINT IDM_TASKBAR_EXIT = 408;

// The shell's own clock: the time without seconds.
ATOM RegisterTrayClockClass(HINSTANCE hInstance);

// The taskbar's context menu, built afresh at each opening around item 408.
void ShowTaskbarMenu(HWND hwnd, int x, int y);

// The taskbar's tooltips: the clock's, shown over the clock, and the bar's,
// shown over the bar outside the notification area. Each asks the taskbar for
// its text (tool id: the clock, or the taskbar itself) and reports TTN_SHOW
// and TTN_POP; its timer 4 hides it. The clock's asks with TTN_NEEDTEXTW, the
// bar's with TTN_NEEDTEXTA; WM_TIP_ASK_ANSI (wParam TRUE or FALSE) changes that.
HWND CreateClockTip(HINSTANCE hInstance, HWND hwndTaskbar, HWND hwndClock);
HWND CreateBarTip(HINSTANCE hInstance, HWND hwndTaskbar, HWND hwndNotify);
// The mouse moved over the taskbar: a rest over the tip's tool shows it.
void TipMouseMove(HWND hwndTip);
// Hides the tip at once, reporting TTN_POP when it was shown.
void PopTip(HWND hwndTip);
constexpr UINT_PTR kTipPopTimer = 4;
constexpr UINT WM_TIP_ASK_ANSI = WM_APP + 1;
