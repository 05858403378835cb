#pragma once

#include <windows.h>

// The monitor's mini windows. The monitor's grid panel is not built yet; the
// switch and the compatibility give-back call these so it plugs in here.

// Lays the mini windows out anew and frames the current desktop's cell.
void RefreshMonitor();
// Copies the part of the skin picture under the grid panel into the grid
// panel's own picture.
void CopyGridBackground();
// Moves a window to the screen place of grid-panel point (X, Y) when it answers.
void MoveWindowToMiniPos(HWND Wnd, int X, int Y);
