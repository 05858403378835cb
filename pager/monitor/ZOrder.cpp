// The top-level windows as one snapshot of the z-order.
#include "monitor/ZOrder.h"

#include <algorithm>

namespace {

BOOL CALLBACK Collect(HWND Wnd, LPARAM List) {
    reinterpret_cast<std::vector<HWND>*>(List)->push_back(Wnd);
    return TRUE;
}

}  // namespace

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows;
    windows.reserve(512);
    // Not EnumWindows: Wine asks its server whether each window still exists
    // before calling back, which costs as much as reading the window itself.
    // EnumDesktopWindows hands out the list as it is, but Wine appends the
    // message-only windows after the bottom-most top-level window.
    EnumDesktopWindows(nullptr, Collect, reinterpret_cast<LPARAM>(&windows));
    if (windows.empty()) return windows;
    // The list starts with the top window, a sibling of the bottom-most; only
    // when that window has gone since is the top window asked for anew.
    HWND bottom = GetWindow(windows.front(), GW_HWNDLAST);
    if (!bottom) bottom = GetWindow(GetTopWindow(nullptr), GW_HWNDLAST);
    auto it = std::find(windows.begin(), windows.end(), bottom);
    if (it != windows.end()) windows.erase(it + 1, windows.end());
    return windows;
}
