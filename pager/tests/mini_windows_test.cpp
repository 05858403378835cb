// Mini windows: which windows get one, where, and the way back to the screen.
#include <algorithm>

#include "PagerForms.h"

#include "monitor/MiniWindows.h"
#include "monitor/ZOrder.h"

namespace {

using MiniWindows = PagerTest;

int IndexOf(const std::vector<MiniCandidate>& List, HWND Wnd) {
    auto it = std::find_if(List.begin(), List.end(), [&](const MiniCandidate& c) { return c.Wnd == Wnd; });
    return it == List.end() ? -1 : static_cast<int>(it - List.begin());
}

TEST_F(MiniWindows, OnlyVisibleWindowsOnAScreenGetOne) {
    FixtureClient fixture;
    struct Case { const char* flags; int x; bool taken; const char* what; } const kCases[] = {
        {"v", 100, true, "visible"},
        {"-", 100, false, "invisible"},
        // Windows parks minimised windows at -32000; Wine (unmanaged) lines
        // them up along the screen's bottom instead, so place one by hand.
        {"v", -32000, false, "parked where Windows keeps minimised windows"},
        {"v", -31000, false, "left edge at -31000"},
        {"v", -30999, true, "left edge just right of -31000"},
        {"v", 5 * 1024, true, "parked on another desktop"},
    };
    std::vector<HWND> windows;
    for (const auto& c : kCases) windows.push_back(fixture.New(c.flags, c.x, 40, 200, 150, "MiniCls"));
    std::vector<MiniCandidate> taken = MiniWindowCandidates();
    for (size_t i = 0; i < windows.size(); ++i) {
        int at = IndexOf(taken, windows[i]);
        EXPECT_EQ(at >= 0, kCases[i].taken) << kCases[i].what;
        if (at < 0) continue;
        EXPECT_EQ(taken[at].Rect.left, kCases[i].x) << kCases[i].what;
        EXPECT_EQ(taken[at].Rect.bottom, 190) << kCases[i].what;
    }
}

TEST_F(MiniWindows, BottomOfTheZOrderFirstAndTheBottomMostNever) {
    FixtureClient fixture;
    HWND lower = fixture.Visible(100, 100);
    HWND upper = fixture.Visible(150, 120);
    SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    std::vector<MiniCandidate> taken = MiniWindowCandidates();
    ASSERT_GE(IndexOf(taken, lower), 0);
    EXPECT_LT(IndexOf(taken, lower), IndexOf(taken, upper));

    SetWindowPos(upper, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_EQ(TopLevelWindows().back(), upper);
    taken = MiniWindowCandidates();
    EXPECT_EQ(IndexOf(taken, upper), -1);
    EXPECT_GE(IndexOf(taken, lower), 0);
}

BOOL CALLBACK Collect(HWND Wnd, LPARAM List) {
    reinterpret_cast<std::vector<HWND>*>(List)->push_back(Wnd);
    return TRUE;
}

TEST_F(MiniWindows, SnapshotIsTheTopLevelZOrder) {
    FixtureClient fixture;
    for (int i = 0; i < 5; ++i) fixture.Visible(10 * i, 10 * i);
    std::vector<HWND> enumerated;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&enumerated));
    EXPECT_EQ(TopLevelWindows(), enumerated);
    EXPECT_EQ(TopLevelWindows().front(), GetTopWindow(nullptr));
}

TEST_F(MiniWindows, GridPointMapsBackToTheScreen) {
    struct Case { MiniMapping m; int x, y; POINT screen; const char* what; } const kCases[] = {
        {{120, 90, 3, 3, 1024, 768, 0, 0}, 40, 30, {1024, 768}, "a cell corner is a screen corner"},
        {{120, 90, 3, 3, 1024, 768, 1, 0}, 44, 2, {102, 51}, "102.4 and 51.2 round to nearest"},
        {{121, 90, 3, 3, 1024, 768, 1, 0}, 44, 2, {93, 51}, "a one-pixel strip pulls toward the grid's corner"},
        {{120, 90, 3, 3, 1024, 768, 2, 1}, 0, 0, {-2048, -768}, "the grid's corner from desktop (2, 1)"},
        {{2048, 90, 1, 3, 1024, 768, 0, 0}, 1, 0, {0, 0}, "0.5 goes to the even 0"},
        {{2048, 90, 1, 3, 1024, 768, 0, 0}, 3, 0, {2, 0}, "1.5 goes to the even 2"},
        {{2048, 90, 1, 3, 1024, 768, 0, 0}, 5, 0, {2, 0}, "2.5 goes to the even 2"},
        {{120, 90, 3, 3, 1024, 768, 0, 0}, -1, -3, {-26, -77}, "left of and above the grid: -25.6, -76.8"},
    };
    for (const auto& c : kCases) {
        POINT p{-1, -1};
        ASSERT_TRUE(MiniPosToScreen(c.m, c.x, c.y, p)) << c.what;
        EXPECT_EQ(p.x, c.screen.x) << c.what;
        EXPECT_EQ(p.y, c.screen.y) << c.what;
    }
    POINT p{7, 7};
    EXPECT_FALSE(MiniPosToScreen({0, 90, 3, 3, 1024, 768, 0, 0}, 10, 10, p));
    EXPECT_FALSE(MiniPosToScreen({120, 0, 3, 3, 1024, 768, 0, 0}, 10, 10, p));
    EXPECT_EQ(p.x, 7);
}

}  // namespace
