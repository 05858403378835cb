#pragma once
#include <windows.h>

// The stand-in shell's taskbar: "Shell_TrayWnd" along the bottom of the
// primary screen, holding the notification area "TrayNotifyWnd" and its clock
// "TrayClockWClass", all owned by the calling thread. Null on failure.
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

// The clock's tooltip. It asks the taskbar for its text with TTN_NEEDTEXTW,
// tool id the clock window, and reports TTN_SHOW and TTN_POP; its timer 4
// hides it.
HWND CreateClockTip(HINSTANCE hInstance, HWND hwndTaskbar, HWND hwndClock);
// The mouse moved over the taskbar: a rest on the clock shows the tip.
void ClockTipMouseMove(HWND hwndTip);
constexpr UINT_PTR kTipPopTimer = 4;
