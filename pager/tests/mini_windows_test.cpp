// Mini windows: which windows get one, where, and the way back to the screen.
#include <algorithm>

#include "MonitorGrid.h"

#include <commctrl.h>

#include "desktops/HiddenWindows.h"
#include "monitor/Skins.h"
#include "monitor/ZOrder.h"

namespace {

using MiniWindows = MonitorGrid;

// Returns the position of Wnd's candidate in List, or -1 when there is none; the tests read that
// position both as "taken or not" and as painting order.
int IndexOf(const std::vector<MiniCandidate>& List, HWND Wnd) {
    auto it = std::find_if(List.begin(), List.end(), [&](const MiniCandidate& c) { return c.Wnd == Wnd; });
    return it == List.end() ? -1 : static_cast<int>(it - List.begin());
}

// Six windows of 200 by 150 at y 40 differ only in visibility and left edge; the expectations put
// the cut between -31000, left out, and -30999, taken, while a window a whole screen or more to
// the right is still taken.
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
    // Each window is 150 high at y 40, so a taken one's rectangle must end at 40 + 150 = 190,
    // which the bottom check expects.
    for (const auto& c : kCases) windows.push_back(fixture.New(c.flags, c.x, 40, 200, 150, "MiniCls"));
    std::vector<MiniCandidate> taken = MiniWindowCandidates();
    for (size_t i = 0; i < windows.size(); ++i) {
        int at = IndexOf(taken, windows[i]);
        EXPECT_EQ(at >= 0, kCases[i].taken) << kCases[i].what;
        // A window left out has no rectangle to compare, so its case ends after the presence
        // check.
        if (at < 0) continue;
        EXPECT_EQ(taken[at].Rect.left, kCases[i].x) << kCases[i].what;
        EXPECT_EQ(taken[at].Rect.bottom, 190) << kCases[i].what;
    }
}

// Candidates come bottom of the z-order first, and the bottom-most top-level window is left out
// even when visible.
TEST_F(MiniWindows, BottomOfTheZOrderFirstAndTheBottomMostNever) {
    FixtureClient fixture;
    HWND lower = fixture.Visible(100, 100);
    HWND upper = fixture.Visible(150, 120);
    // Raising upper leaves lower beneath it, so lower must come earlier in the list.
    SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    std::vector<MiniCandidate> taken = MiniWindowCandidates();
    ASSERT_GE(IndexOf(taken, lower), 0);
    EXPECT_LT(IndexOf(taken, lower), IndexOf(taken, upper));

    // A window that Wine's own start-up programs are still placing may take
    // the bottom for a moment: put ours back until it stays there.
    ASSERT_TRUE(WaitUntil(
        [&] {
            // HWND_BOTTOM is sent again on every poll; the poll succeeds once upper is the last
            // entry of TopLevelWindows, which is in EnumWindows order, top first, so its back is
            // the bottom.
            SetWindowPos(upper, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            return TopLevelWindows().back() == upper;
        },
        5000));
    taken = MiniWindowCandidates();
    // Now at the bottom, upper loses its candidate while lower keeps one.
    EXPECT_EQ(IndexOf(taken, upper), -1);
    EXPECT_GE(IndexOf(taken, lower), 0);
}

// EnumWindows callback that appends every handle to the vector passed in List; returning TRUE
// keeps the enumeration going.
BOOL CALLBACK Collect(HWND Wnd, LPARAM List) {
    reinterpret_cast<std::vector<HWND>*>(List)->push_back(Wnd);
    return TRUE;
}

// TopLevelWindows must match EnumWindows handle for handle, and its front must be the top of the
// z-order as GetTopWindow(nullptr) reports it.
TEST_F(MiniWindows, SnapshotIsTheTopLevelZOrder) {
    FixtureClient fixture;
    for (int i = 0; i < 5; ++i) fixture.Visible(10 * i, 10 * i);
    std::vector<HWND> enumerated;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&enumerated));
    EXPECT_EQ(TopLevelWindows(), enumerated);
    EXPECT_EQ(TopLevelWindows().front(), GetTopWindow(nullptr));
}

TEST_F(MiniWindows, GridPointMapsBackToTheScreen) {
    // Each expected point fits screen = grid point × screen size × cell count ÷ panel size, less
    // one screen per step of the last two fields, rounded half to even: 44 × 1024 × 3 / 120 =
    // 1126.4, less 1024, gives 102; with a 121-wide panel 44 × 3072 / 121 ≈ 1117.1, less 1024,
    // gives 93; -1 × 3072 / 120 = -25.6 gives -26.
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
        // Starting at (-1, -1) keeps an output the call never wrote from passing as a match.
        POINT p{-1, -1};
        ASSERT_TRUE(MiniPosToScreen(c.m, c.x, c.y, p)) << c.what;
        EXPECT_EQ(p.x, c.screen.x) << c.what;
        EXPECT_EQ(p.y, c.screen.y) << c.what;
    }
    POINT p{7, 7};
    // A zero panel width or height makes the mapping fail instead of dividing by zero, and the
    // output point keeps its old value.
    EXPECT_FALSE(MiniPosToScreen({0, 90, 3, 3, 1024, 768, 0, 0}, 10, 10, p));
    EXPECT_FALSE(MiniPosToScreen({120, 0, 3, 3, 1024, 768, 0, 0}, 10, 10, p));
    EXPECT_EQ(p.x, 7);
}

// Bounds of the monitor's focus rectangle, the frame drawn round the current desktop's cell.
RECT CellFrame() { return OlvMonitor->FocusRect->BoundsRect(); }

// Cells are 40 by 30, as the cell frames below show; a window's box stays put while the current
// desktop changes, because both the window and the cell corner shift by the same screen.
TEST_F(MiniWindows, MiniWindowsFollowTheirWindowsAcrossSwitches) {
    FixtureClient fixture;
    HWND here = fixture.New("v", 100, 50, 200, 150, "MiniCls");
    HWND right = fixture.New("v", W + 100, 50, 200, 150, "MiniCls");
    RefreshMonitor();
    // 40/1024 and 30/768 of every edge, moved by the current cell's corner.
    EXPECT_EQ(BoxOf(here), (RECT{4, 2, 12, 8}));
    EXPECT_EQ(BoxOf(right), (RECT{44, 2, 52, 8}));
    EXPECT_EQ(CellFrame(), (RECT{0, 0, 40, 30}));
    ASSERT_TRUE(GoTo(1, 0));
    // The switch moved the window one screen left; (100 - W) × 40 / 1024 ≈ -36.1 plus the new cell
    // corner 40 is 3.9, which gives 4 again.
    EXPECT_EQ(WindowPos(here).x, 100 - W);
    EXPECT_EQ(BoxOf(here), (RECT{4, 2, 12, 8}));
    EXPECT_EQ(BoxOf(right), (RECT{44, 2, 52, 8}));
    EXPECT_EQ(CellFrame(), (RECT{40, 0, 80, 30}));
    ASSERT_TRUE(GoTo(2, 2));
    EXPECT_EQ(BoxOf(right), (RECT{44, 2, 52, 8}));
    EXPECT_EQ(CellFrame(), (RECT{80, 60, 120, 90}));

    // Every mini window in painting order, named by its index.
    const TPanel* panel = OlvMonitor->Panel4;
    // Component i must be named Shape<i> and tagged with candidate i's handle, so painting order
    // follows candidate order.
    std::vector<MiniCandidate> taken = MiniWindowCandidates();
    ASSERT_EQ(panel->ComponentCount(), static_cast<int>(taken.size()));
    for (int i = 0; i < panel->ComponentCount(); ++i) {
        EXPECT_EQ(panel->Components(i)->Name, "Shape" + std::to_string(i));
        EXPECT_EQ(panel->Components(i)->Tag, reinterpret_cast<LONG_PTR>(taken[i].Wnd));
    }
}

// Closing the last five of ten windows must drop five components, keep the first as the same
// object, leave names Shape0 onward without gaps, and give each closed window no box (left -1).
TEST_F(MiniWindows, ReusedByIndexAndFreedFromTheFirstUnused) {
    FixtureClient fixture;
    std::vector<HWND> windows;
    for (int i = 0; i < 10; ++i) windows.push_back(fixture.New("v", 30 * i, 20, 100, 80, "MiniCls"));
    RefreshMonitor();
    const TPanel* panel = OlvMonitor->Panel4;
    const int before = panel->ComponentCount();
    const TComponent* first = panel->Components(0);
    for (int i = 5; i < 10; ++i) fixture.Close(windows[i]);
    RefreshMonitor();
    ASSERT_EQ(panel->ComponentCount(), before - 5);
    EXPECT_EQ(panel->Components(0), first);  // the same object, re-bounded
    for (int i = 0; i < panel->ComponentCount(); ++i) EXPECT_EQ(panel->Components(i)->Name, "Shape" + std::to_string(i));
    // Window i's left edge 30 × i maps to 40 × 30 × i / W; for i = 3 that is 3600 / 1024 ≈ 3.5,
    // which gives 4.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(BoxOf(windows[i]).left, RoundHalfEven(40.0L / W * 30 * i)) << i;
    for (int i = 5; i < 10; ++i) EXPECT_EQ(BoxOf(windows[i]).left, -1) << i;
}

TEST_F(MiniWindows, HiddenWindowsLieAboveAllOthersAtTheirRecordedPlace) {
    // Windows of class MiniCompat go on the hidden-windows list before one is created, so after a
    // switch that window is no longer visible.
    AddEntry(OptionsDlg->HiddenWCList, "MiniCompat", true);
    FixtureClient fixture;
    HWND hidden = fixture.New("v", 100, 50, 200, 150, "MiniCompat");
    fixture.New("v", 0, 0, 600, 400, "MiniCls");
    // On a neighbouring and on a far desktop alike, the hidden window's mini window is the last
    // component, painted over the large window's, at (4, 2, 12, 8) inside cell (0, 0) while the
    // current cell is elsewhere.
    for (auto [col, row] : {std::pair{1, 0}, std::pair{2, 2}}) {
        ASSERT_TRUE(GoTo(col, row));
        ASSERT_NE(HiddenWindows, nullptr);
        EXPECT_FALSE(IsWindowVisible(hidden));
        const TPanel* panel = OlvMonitor->Panel4;
        const TComponent* last = panel->Components(panel->ComponentCount() - 1);
        EXPECT_EQ(last->Tag, reinterpret_cast<LONG_PTR>(hidden));
        EXPECT_EQ(BoxOf(hidden), (RECT{4, 2, 12, 8}));
    }
}

// After UpdateWindow has painted the panel, a refresh with nothing changed must leave no update
// region; moving the window from x 100 to 300 must leave one that starts at the old box's left
// edge.
TEST_F(MiniWindows, AnUnchangedDesktopRepaintsNothing) {
    FixtureClient fixture;
    HWND wnd = fixture.New("v", 100, 50, 200, 150, "MiniCls");
    HWND grid = OlvMonitor->Panel4->Handle();
    RefreshMonitor();
    UpdateWindow(grid);
    RefreshMonitor();
    EXPECT_FALSE(GetUpdateRect(grid, nullptr, FALSE));
    SetWindowPos(wnd, nullptr, 300, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RefreshMonitor();
    RECT invalid{};
    EXPECT_TRUE(GetUpdateRect(grid, &invalid, FALSE));
    EXPECT_EQ(invalid.left, 4);  // from the old place to the new one
}

// A window created hidden has no box; shown without activation it gets (4, 2, 12, 8) at the next
// refresh, and hidden again it loses it.
TEST_F(MiniWindows, WindowsShownOrHiddenSinceTheLastRefreshAreSeenAtTheNext) {
    FixtureClient fixture;
    HWND wnd = fixture.New("-", 100, 50, 200, 150, "MiniCls");
    RefreshMonitor();
    EXPECT_EQ(BoxOf(wnd).left, -1);
    ShowWindow(wnd, SW_SHOWNOACTIVATE);
    RefreshMonitor();
    EXPECT_EQ(BoxOf(wnd), (RECT{4, 2, 12, 8}));
    ShowWindow(wnd, SW_HIDE);
    RefreshMonitor();
    EXPECT_EQ(BoxOf(wnd).left, -1);
}

// The screen pixel at a grid-panel point.
COLORREF GridPixel(int X, int Y) {
    // Pending paint is flushed first so that the pixel read from the screen DC shows the panel as
    // painted; the DC is released right after GetPixel.
    UpdateWindow(OlvMonitor->Panel4->Handle());
    POINT p = OlvMonitor->Panel4->ClientToScreen(POINT{X, Y});
    HDC screen = GetDC(nullptr);
    COLORREF pixel = GetPixel(screen, p.x, p.y);
    ReleaseDC(nullptr, screen);
    return pixel;
}

// The three grid colours are saved, replaced by pure blue, red and green so that each pixel shows
// which element painted it, and put back at the end.
TEST_F(MiniWindows, PaintsLinesFramesFillAndTheCurrentCell) {
    const TColor line = GridLineColor, hilight = GridHilightColor, fill = GridFillColor;
    GridLineColor = RGB(0, 0, 255);
    GridHilightColor = RGB(255, 0, 0);
    GridFillColor = RGB(0, 255, 0);
    OlvMonitor->CheckBox1->SetChecked(true);  // "Fill windows in Desktop Grid"
    FixtureClient fixture;
    fixture.New("v", W, H, 512, 384, "MiniCls");  // desktop (1, 1): mini window (40, 30, 60, 45)
    RefreshMonitor();
    OlvMonitor->Panel4->Invalidate();
    // x 80 is the line between the second and third columns and y 60 between the second and third
    // rows, and neither point lies in the mini window.
    EXPECT_EQ(GridPixel(80, 75), RGB(0, 0, 255));   // a grid line
    EXPECT_EQ(GridPixel(100, 60), RGB(0, 0, 255));
    EXPECT_EQ(GridPixel(1, 15), RGB(255, 0, 0));    // the current cell's frame
    EXPECT_EQ(GridPixel(41, 35), RGB(0, 255, 0));   // the fill inside the mini window's frame
    EXPECT_EQ(GridPixel(59, 35), RGB(0, 0, 255));   // its frame
    OlvMonitor->CheckBox1->SetChecked(false);       // not filled: the grid shows through
    OlvMonitor->Panel4->Invalidate();
    // With filling off, a pixel inside the box must not show the fill colour.
    EXPECT_NE(GridPixel(50, 35), RGB(0, 255, 0));
    OlvMonitor->CheckBox1->SetChecked(true);
    GridLineColor = line;
    GridHilightColor = hilight;
    GridFillColor = fill;
}

// EnumThreadWindows callback that keeps only tooltip windows, compared case-insensitively by class
// name, and lets the enumeration continue.
BOOL CALLBACK CollectTips(HWND Wnd, LPARAM List) {
    char name[32] = {};
    GetClassNameA(Wnd, name, sizeof name);
    if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0) reinterpret_cast<std::vector<HWND>*>(List)->push_back(Wnd);
    return TRUE;
}

// The hint texts the grid panel's tooltip holds, each with its rectangle.
std::vector<std::pair<std::string, RECT>> GridHints() {
    // Each tooltip of this thread is asked for its tool count and then for each tool, with the
    // text copied into a 256-char buffer through lpszText; only tools registered for the grid
    // panel are kept.
    std::vector<std::pair<std::string, RECT>> hints;
    std::vector<HWND> tips;
    EnumThreadWindows(GetCurrentThreadId(), CollectTips, reinterpret_cast<LPARAM>(&tips));
    for (HWND tip : tips) {
        int count = static_cast<int>(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            TOOLINFOA tool{};
            tool.cbSize = sizeof tool;
            tool.lpszText = text;
            SendMessageA(tip, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&tool));
            if (tool.hwnd == OlvMonitor->Panel4->Handle()) hints.emplace_back(text, tool.rect);
        }
    }
    return hints;
}

TEST_F(MiniWindows, TheHintIsTheWholeTitle) {
    FixtureClient fixture;
    const std::string forty = "A window title of forty characters, long";
    HWND wnd = fixture.New("v", 100, 50, 200, 150, "MiniCls", forty);
    RefreshMonitor();
    UpdateWindow(OlvMonitor->Panel4->Handle());
    // The hint holds the title whole, and the panel's tooltip must have a tool with that text over
    // exactly the mini window's box.
    ASSERT_NE(FindMiniWindow(wnd), nullptr);
    EXPECT_EQ(FindMiniWindow(wnd)->Hint(), forty);
    bool found = false;
    for (const auto& [text, rect] : GridHints()) found |= text == forty && rect == BoxOf(wnd);
    EXPECT_TRUE(found);
    // Resting the cursor on the mini window shows it.
    POINT p = OlvMonitor->Panel4->ClientToScreen(POINT{8, 5});
    SetCursorPos(p.x, p.y);
    // A predicate that is never true turns this into a 100 ms wait before the one-pixel move.
    WaitUntil([] { return false; }, 100);
    SetCursorPos(p.x + 1, p.y);
    EXPECT_TRUE(WaitUntil([&] {
        std::vector<HWND> tips;
        EnumThreadWindows(GetCurrentThreadId(), CollectTips, reinterpret_cast<LPARAM>(&tips));
        for (HWND tip : tips) {
            // 64 chars hold the 40-character title and its terminator.
            char text[64] = {};
            GetWindowTextA(tip, text, sizeof text);
            if (IsWindowVisible(tip) && forty == text) return true;
        }
        return false;
    }, 3000));
    // The cursor leaves the panel so that later tests do not start with it over a mini window.
    SetCursorPos(0, 700);
}

// With a 0 by 0 panel every box is empty, a move to a mini position leaves the window at x 100, a
// left click on the grid keeps desktop column 0, and the right-button calls only need to return.
TEST_F(MiniWindows, AGridPanelWithoutSizeDividesByNothing) {
    FixtureClient fixture;
    HWND wnd = fixture.New("v", 100, 50, 200, 150, "MiniCls");
    SizeGridPanel(0, 0);
    RefreshMonitor();
    EXPECT_EQ(BoxOf(wnd), (RECT{0, 0, 0, 0}));
    UpdateWindow(OlvMonitor->Panel4->Handle());
    MoveWindowToMiniPos(wnd, 10, 10);
    EXPECT_EQ(WindowPos(wnd).x, 100);
    OlvMonitor->DrawGrid1MouseDown(nullptr, mbLeft, 0, 0, 0);
    EXPECT_EQ(CurDeskX, 0);
    OlvMonitor->DrawGrid1MouseDown(nullptr, mbRight, 0, 0, 0);
    OlvMonitor->Shape1MouseUp(nullptr, mbRight, 0, 0, 0);
}

}  // namespace
