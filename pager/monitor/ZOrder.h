// The top-level windows as one snapshot of the z-order.
#pragma once

#include <windows.h>

#include <vector>

// Top-most first. Walking GetWindow(GW_HWNDNEXT/PREV) live can loop for ever
// when other programs reorder their windows under the walk; the snapshot is
// taken once, so every walk over it ends.
std::vector<HWND> TopLevelWindows();
