#pragma once
#include <windows.h>

// Keeps a shown tooltip from timing out by swallowing its timer 4, from
// TTN_SHOW until TTN_POP of that same tooltip.
extern WNDPROC pfnTooltipProc;

LRESULT CALLBACK TooltipWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// TTN_SHOW: subclasses hwndTip unless a tooltip is held already.
void HoldTooltip(HWND hwndTip);
// TTN_POP: releases hwndTip when it is the held one.
void ReleaseTooltip(HWND hwndTip);
// Releases whichever tooltip is held.
void ReleaseHeldTooltip(void);
