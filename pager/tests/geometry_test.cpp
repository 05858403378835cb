// Desktop geometry and the window rules, on windows of our own process (they
// always answer) and of the fixture (frozen or odd ones).
#include <cmath>

#include "PagerForms.h"

namespace {

class Geometry : public PagerTest {
protected:
    void SetUp() override {
        PagerTest::SetUp();
        wnd = OwnWindow("GeometryProbe", DefWindowProcA, WS_POPUP, 10, 10, "probe");
    }
    void TearDown() override {
        DestroyWindow(wnd);
        PagerTest::TearDown();
    }
    void Place(const RECT& r) {
        SetWindowPos(wnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    HWND wnd = nullptr;
};

TEST_F(Geometry, CellsAndStrictOverlap) {
    EXPECT_EQ(CellRectOf(2, 1).left, 80);
    EXPECT_EQ(CellRectOf(2, 1).bottom, 60);
    EXPECT_EQ(CellRectOf(-1, 0).left, -40);  // no bounds check
    struct Case { RECT rect; int col, row; bool touches; } const kCases[] = {
        {{0, 0, 40, 30}, 1, 0, false},   // shares the left edge only
        {{0, 0, 41, 30}, 1, 0, true},
        {{80, 0, 90, 30}, 1, 0, false},  // right of the cell
        {{79, 29, 90, 40}, 1, 0, true},
        {{40, 30, 80, 60}, 1, 0, false}, // below, sharing the bottom edge
    };
    for (const auto& c : kCases)
        EXPECT_EQ(RectTouchesCell(c.rect, c.col, c.row), c.touches) << c.rect.left << "," << c.rect.top;
}

TEST_F(Geometry, ScaleKeepsFortyBitsAndRoundsHalfToEven) {
    // 40/1024 is exact; 1/3 loses its tail at bit 40, rounded to nearest.
    EXPECT_EQ(GridScale(40, 1024), 40.0L / 1024);
    long double third = GridScale(1, 3);
    EXPECT_EQ(std::ldexp(third, 41), std::round(std::ldexp(1.0L / 3, 41)));
    EXPECT_NE(third, 1.0L / 3);
    struct Case { long double value; int rounded; } const kRound[] = {
        {0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {43.90625L, 44}, {2.4999L, 2}, {-2.6L, -3}};
    for (const auto& c : kRound) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << static_cast<double>(c.value);
}

TEST_F(Geometry, ScreenRectMapsOntoTheGridPanel) {
    if (W != 1024 || H != 768) GTEST_SKIP() << "screen is not 1024 x 768";
    // (100, 50) while desktop (1, 0) is current, cells 40 x 30.
    RECT mini = MapRectToGrid(RECT{100, 50, 612, 434}, 1, 0);
    EXPECT_EQ(mini.left, 44);   // round(43.90625)
    EXPECT_EQ(mini.top, 2);     // round(1.953125)
    EXPECT_EQ(mini.right, 64);  // round(63.90625)
    EXPECT_EQ(mini.bottom, 17); // round(16.953125)
    // 12.5 rounds down to 12, 13.5 up to 14 (cells 25 wide: scale 25/1024).
    SetGrid(3, 3);
    OlvMonitor->DrawGrid1->SetColWidths(0, 25);
    EXPECT_EQ(MapRectToGrid(RECT{512, 0, 512, 0}, 0, 0).left, 12);
    EXPECT_EQ(MapRectToGrid(RECT{1536, 0, 1536, 0}, 0, 0).left, 38);  // 37.5 -> 38
}

TEST_F(Geometry, DesktopOffsetOfAWindow) {
    const int T = TitleBarEstimate();
    ASSERT_GT(T, 0);
    struct Case { int curX, curY, cols, rows; RECT rect; int dc, dr; const char* what; } const kCases[] = {
        {1, 1, 3, 3, {-300, 10, -100, 200}, -1, 0, "centre -200"},
        {2, 1, 3, 3, {-1124, 10, -924, 200}, -2, 0, "centre exactly -1024"},
        {0, 0, 3, 3, {0, 0, 101, 50}, 0, 0, "odd width at the origin"},
        {0, 0, 3, 3, {W + 10, 0, W + 210, 50}, 1, 0, "one screen right"},
        {0, 0, 3, 3, {0, H - T, 100, H + 50}, 0, 1, "title bar below the screen"},
        {0, 0, 3, 3, {0, H - T - 1, 100, H + 50}, 0, 0, "title bar just on the screen"},
        {1, 1, 3, 3, {0, -50, 100, 50}, 0, -1, "above the origin"},
        {2, 0, 3, 3, {3 * W + 10, 0, 3 * W + 110, 50}, 0, 0, "beyond the last column"},
        {0, 0, 3, 3, {-5 * W, 0, -5 * W + 100, 50}, 0, 0, "left of the grid"},
        {1, 0, 3, 3, {-5 * W, 0, -5 * W + 100, 50}, -1, 0, "left of the grid, clamped to column 0"},
    };
    for (const auto& c : kCases) {
        SetGrid(c.cols, c.rows);
        CurDeskX = c.curX;
        CurDeskY = c.curY;
        Place(c.rect);
        POINT offset = GetWindowDesktopOffset(wnd);
        EXPECT_EQ(offset.x, c.dc) << c.what;
        EXPECT_EQ(offset.y, c.dr) << c.what;
    }
}

TEST_F(Geometry, StickyRules) {
    AddEntry(OptionsDlg->StickyWCList, "stickyclass", true);
    AddEntry(OptionsDlg->StickyWCList, "LooseClass", false);
    // Two equal captions, the first in list order unchecked.
    AddEntry(OptionsDlg->StickyWList, "Twice", false);
    AddEntry(OptionsDlg->StickyWList, "Twice", false);
    OptionsDlg->StickyWList->SetChecked(1, true);
    AddEntry(OptionsDlg->StickyWList, "Sticky caption", true);
    AddEntry(OptionsDlg->StickyWList, std::string(254, 'c'), true);
    struct Case { const char* cls; std::string caption; bool sticky; } const kCases[] = {
        {"StickyClass", "any", true},              // class list ignores case
        {"LooseClass", "any", false},              // listed but unchecked
        {"TOlvMonitor", "any", true},              // our own forms' classes
        {"Progman", "any", true},
        {"TOlvMonitorX", "any", false},            // fixed names match whole
        {"Progman2", "any", false},
        {"Plain", "STICKY CAPTION", true},         // caption list ignores case
        {"Plain", "Twice", false},                 // the first equal entry decides
        {"Plain", std::string(300, 'c'), true},    // compared by the first 254 characters
        {"Plain", "other", false},
    };
    for (const auto& c : kCases) {
        // A fixture of its own per case: class names are registered without
        // regard to case, and "TOlvMonitor" would stand in for "tolvmonitor".
        FixtureClient fixture;
        HWND w = fixture.New("", 0, 0, 50, 50, c.cls, c.caption);
        EXPECT_EQ(IsSticky(w), c.sticky) << c.cls << " / " << c.caption.substr(0, 20);
    }
    EXPECT_FALSE(IsSticky(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x7ff0))));  // no such window
}

TEST_F(Geometry, CompatibilityClassLookup) {
    AddEntry(OptionsDlg->HiddenWCList, "compatcls", true);
    AddEntry(OptionsDlg->HiddenWCList, "OffCls", false);
    FixtureClient fixture;
    EXPECT_TRUE(IsHiddenClass(fixture.New("", 0, 0, 50, 50, "CompatCls")));
    EXPECT_FALSE(IsHiddenClass(fixture.New("", 0, 0, 50, 50, "OffCls")));
    EXPECT_FALSE(IsHiddenClass(fixture.New("", 0, 0, 50, 50, "Plain")));
}

TEST_F(Geometry, ResponsiveProbe) {
    FixtureClient fixture;
    HWND answers = fixture.New("v", 0, 0, 50, 50, "Plain");
    HWND odd = fixture.New("vn", 0, 0, 50, 50, "Plain");
    HWND frozen = fixture.New("v", 0, 0, 50, 50, "Plain");
    fixture.Hang(frozen);
    EXPECT_TRUE(IsResponsive(answers, 100));
    EXPECT_FALSE(IsResponsive(odd, 100));  // a non-zero answer to WM_NULL
    DWORD start = GetTickCount();
    EXPECT_FALSE(IsResponsive(frozen, 100));
    EXPECT_LT(GetTickCount() - start, 1000u);
    fixture.Close(frozen);
    EXPECT_FALSE(IsResponsive(frozen, 100));  // gone
}

// Windows of another process, visible or not: a window that lies wholly off
// the screen comes back, also one whose edge only meets the screen's border.
TEST_F(Geometry, GatheringBringsWindowsBackModuloTheScreen) {
    struct Case { int left, top, width, height; POINT expected; const char* what; } const kCases[] = {
        {W, 20, 800, 100, {0, 20}, "left edge on the right border"},
        {10, H, 100, 100, {10, 0}, "top edge on the bottom border"},
        {-100, 20, 100, 100, {W - 100, 20}, "right edge on the left border"},
        {10, -100, 100, 100, {10, H - 100}, "bottom edge on the top border"},
        {W, H, 100, 100, {0, 0}, "one screen right and down"},
        {W - 1, 20, 800, 100, {W - 1, 20}, "one column on the screen"},
        {-99, H - 1, 100, 100, {-99, H - 1}, "one pixel on the screen at a corner"},
        {W + 1, 20, 800, 100, {1, 20}, "a pixel beyond a screen's width"},
        {-W, 20, 800, 100, {0, 20}, "one screen left"},
        {-W - 476, 20, 800, 100, {-476, 20}, "still partly visible"},
        {-W - 476, 20, 400, 100, {W - 476, 20}, "narrow, one screen left"},
        {-W - 100, 20, 100, 100, {W - 100, 20}, "right edge on a screen's border, one screen left"},
        {2 * W + 30, 20, 100, 100, {30, 20}, "two screens right"},
        {10, H + 5, 100, 100, {10, 5}, "a row below"},
        {0, 0, 0, 0, {0, 0}, "no size, at the origin"},
        {W, 20, 0, 0, {0, 20}, "no size, one screen right"},
    };
    FixtureClient fixture;
    for (const auto& c : kCases) {
        HWND other = fixture.New("", c.left, c.top, c.width, c.height, "Plain");
        GatherWindowProc(other, 0);
        EXPECT_EQ(WindowPos(other).x, c.expected.x) << c.what;
        EXPECT_EQ(WindowPos(other).y, c.expected.y) << c.what;
        fixture.Close(other);
    }
}

TEST_F(Geometry, GatheringSkipsMinimisedAndFrozenWindows) {
    FixtureClient fixture;
    HWND minimised = fixture.New("m", 0, 0, 100, 100, "Plain");
    RECT before = WindowRect(minimised);
    GatherWindowProc(minimised, 0);
    EXPECT_EQ(WindowRect(minimised).left, before.left);

    HWND frozen = fixture.New("", 3 * W, 10, 100, 100, "Plain");  // invisible ones are gathered too
    HWND answers = fixture.New("", 3 * W + 40, 10, 100, 100, "Plain");
    fixture.Hang(frozen);
    GatherWindowProc(frozen, 0);
    GatherWindowProc(answers, 0);
    EXPECT_EQ(WindowPos(frozen).x, 3 * W);
    EXPECT_EQ(WindowPos(answers).x, 40);
    fixture.Resume(frozen);
}

}  // namespace
