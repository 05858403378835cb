// Holding a shown tooltip open until its own pop.
#pragma once
#include <windows.h>

// A shown tooltip does not time out while its timer 4 is swallowed, from
// TTN_SHOW until TTN_POP of that same tooltip.
extern WNDPROC pfnTooltipProc;

LRESULT CALLBACK TooltipWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// TTN_SHOW: subclasses hwndTip unless a tooltip is held already.
void HoldTooltip(HWND hwndTip);
// TTN_POP: releases hwndTip when it is the held one.
void ReleaseTooltip(HWND hwndTip);
// Releases whichever tooltip is held.
void ReleaseHeldTooltip(void);
