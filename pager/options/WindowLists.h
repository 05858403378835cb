// Rebuilding the options dialog's three window lists from the visible top-level windows.
#pragma once

#include <windows.h>

// Rebuilds the options dialog's three window lists from the visible top-level
// windows; every checked entry stays, checked, and no check handler runs.
void RefreshWindowLists();
// Offers one top-level window to the three lists; always TRUE.
BOOL CALLBACK CollectWindowProc(HWND Wnd, LPARAM Param);
