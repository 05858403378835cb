// The clock's items in the taskbar menu, its banner and the popup-menu subclass.
#pragma once
#include <windows.h>

// The choice of an item reaches the clock through a short-lived subclass of
// the popup-menu window.
extern HMENU hTaskbarMenu;
extern HWND hwndMenuWindow;
extern WNDPROC pfnMenuProc;

constexpr int IDB_MENU_BANNER = 1000;

void AddClockMenuItems(HMENU hMenu);
void DrawMenuBanner(HWND hwndMenu, const DRAWITEMSTRUCT* pdis);
// The menu asks its owner to draw the banner (WM_DRAWITEM): from then on, for
// this opening, the banner is drawn only when asked.
void DrawAskedMenuBanner(const DRAWITEMSTRUCT* pdis);
LRESULT CALLBACK MenuWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// At WM_INITMENU of the taskbar's own menu: subclasses the popup-menu window
// of this opening.
void SubclassMenuWindow(void);
// Gives the popup-menu window its procedure back, when it still exists.
void RestoreMenuWindow(void);
