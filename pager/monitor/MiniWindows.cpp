// The mini windows' layout from the z-order, and the way back to the screen.
#include "monitor/MiniWindows.h"

#include "desktops/DeskGeometry.h"
#include "monitor/ZOrder.h"

namespace {

// The system parks minimised windows at -32000.
constexpr LONG kParkedLeft = -31000;

}  // namespace

std::vector<MiniCandidate> MiniWindowCandidates() {
    std::vector<HWND> windows = TopLevelWindows();
    std::vector<MiniCandidate> taken;
    taken.reserve(windows.size());
    if (windows.empty()) return taken;
    for (size_t i = windows.size() - 1; i-- > 0;) {
        HWND wnd = windows[i];
        RECT r{};
        GetWindowRect(wnd, &r);
        if (IsWindowVisible(wnd) && r.left > kParkedLeft && IsWindow(wnd)) taken.push_back(MiniCandidate{wnd, r});
    }
    return taken;
}

bool MiniPosToScreen(const MiniMapping& M, int X, int Y, POINT& Screen) {
    if (M.PanelWidth <= 0 || M.PanelHeight <= 0) return false;
    const long double w = M.ScreenWidth, h = M.ScreenHeight;
    Screen.x = RoundHalfEven(w * (M.SizeX * (static_cast<long double>(X) / M.PanelWidth)) - w * M.DeskX);
    Screen.y = RoundHalfEven(h * (M.SizeY * (static_cast<long double>(Y) / M.PanelHeight)) - h * M.DeskY);
    return true;
}

void RefreshMonitor() {}

void MoveWindowToMiniPos(HWND Wnd, int X, int Y) {
    (void)Wnd;
    (void)X;
    (void)Y;
}
