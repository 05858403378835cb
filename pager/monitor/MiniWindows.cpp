#include "monitor/MiniWindows.h"

void RefreshMonitor() {}

void MoveWindowToMiniPos(HWND Wnd, int X, int Y) {
    (void)Wnd;
    (void)X;
    (void)Y;
}
