// Go to desktop, on windows of another process.
#include "PagerForms.h"

#include "desktops/GoToDesktop.h"

namespace {

using Switch = PagerTest;

// Each target is checked against the windows' starting places, not the previous stop, so the
// offsets must not pile up over the sequence. Example: the window that started at (W + 40, H + 60)
// must sit at (40 - W, 60 - H) on (2, 2), and back at (W + 40, H + 60) on (0, 0).
TEST_F(Switch, MovesWindowsByWholeScreensAndBack) {
    FixtureClient fixture;
    // The starts include a negative x, a window at (0, 0) and ones that lie beyond the first
    // screen, so the shift is checked on every side of desktop (0, 0).
    struct Start { int x, y; } const kWindows[] = {{100, 50}, {-300, 20}, {W + 40, H + 60}, {0, 0}, {2 * W + 5, 10}};
    std::vector<HWND> windows;
    for (const auto& s : kWindows) windows.push_back(fixture.Visible(s.x, s.y));
    // The list visits (0, 0) in the middle and again at the end. The last check therefore also
    // proves that every window comes back exactly where it started.
    struct Case { int col, row; } const kTargets[] = {{1, 0}, {2, 2}, {0, 1}, {1, 1}, {0, 0}, {2, 0}, {0, 0}};
    for (const auto& t : kTargets) {
        ASSERT_TRUE(GoTo(t.col, t.row));
        EXPECT_EQ(CurDeskX, t.col);
        EXPECT_EQ(CurDeskY, t.row);
        for (size_t i = 0; i < windows.size(); ++i) {
            POINT p = WindowPos(windows[i]);
            EXPECT_EQ(p.x, kWindows[i].x - t.col * W) << "window " << i << " on (" << t.col << "," << t.row << ")";
            EXPECT_EQ(p.y, kWindows[i].y - t.row * H) << "window " << i << " on (" << t.col << "," << t.row << ")";
        }
    }
}

// Starts in the corner (2, 2), where both 3 and -1 are out of range on each axis. Every refused
// target must leave the current desktop, the monitor's label and the window's place untouched.
TEST_F(Switch, TargetsOutsideTheGridAreRefused) {
    FixtureClient fixture;
    HWND wnd = fixture.Visible(100, 100);
    ASSERT_TRUE(GoTo(2, 2));
    // (19, 19) is refused here, although CoordinatesLabel accepts (18, 18) once SetGrid(19, 19)
    // has run. The grid size, not a fixed limit, decides what is refused.
    struct Case { int col, row; } const kCases[] = {{-1, 2}, {3, 2}, {2, 3}, {2, -1}, {-1, -1}, {19, 19}};
    for (const auto& c : kCases) {
        EXPECT_FALSE(GoTo(c.col, c.row)) << c.col << "," << c.row;
        EXPECT_EQ(CurDeskX, 2);
        EXPECT_EQ(CurDeskY, 2);
        EXPECT_EQ(OlvMonitor->Label2->Caption(), "(2,2)");
        EXPECT_EQ(WindowPos(wnd).x, 100 - 2 * W);
    }
    // The directional switches stop at the edges: no wrap-around.
    Olv->LabelEffect5Click(nullptr);  // right
    // Right, then down, from (2, 2): both steps would leave the grid.
    Olv->LabelEffect3Click(nullptr);  // down
    EXPECT_EQ(CurDeskX, 2);
    EXPECT_EQ(CurDeskY, 2);
    // From the corner, left then up moves one step on each axis. The window follows: it is
    // expected at 100 - W and 100 - H on (1, 1).
    Olv->LabelEffect4Click(nullptr);  // left
    Olv->LabelEffect6Click(nullptr);  // up
    EXPECT_EQ(CurDeskX, 1);
    EXPECT_EQ(CurDeskY, 1);
    EXPECT_EQ(WindowPos(wnd).x, 100 - W);
    EXPECT_EQ(WindowPos(wnd).y, 100 - H);
}

// The class entry is the lowercase "keepclass", yet the window of class "KeepClass" stays put. A
// caption entry added with false ("Move me") does not make its window sticky, so that window moves
// like any other.
TEST_F(Switch, MinimisedInvisibleAndStickyWindowsStay) {
    AddEntry(OptionsDlg->StickyWCList, "keepclass", true);
    AddEntry(OptionsDlg->StickyWList, "Keep me", true);
    AddEntry(OptionsDlg->StickyWList, "Move me", false);
    FixtureClient fixture;
    HWND minimised = fixture.New("m", 10, 10, 200, 100, "Plain");
    HWND invisible = fixture.New("", 20, 20, 200, 100, "Plain");
    HWND byClass = fixture.New("v", 30, 30, 200, 100, "KeepClass");
    HWND byCaption = fixture.New("v", 40, 40, 200, 100, "Plain", "Keep me");
    HWND unchecked = fixture.New("v", 50, 50, 200, 100, "Plain", "Move me");
    // The rectangle is taken before the switch because the minimised window's left edge must come
    // through unchanged.
    RECT minimisedBefore = WindowRect(minimised);
    ASSERT_TRUE(GoTo(1, 1));
    EXPECT_EQ(WindowRect(minimised).left, minimisedBefore.left);
    EXPECT_TRUE(IsIconic(minimised));
    EXPECT_EQ(WindowPos(invisible).x, 20);
    EXPECT_EQ(WindowPos(byClass).x, 30);
    EXPECT_EQ(WindowPos(byCaption).x, 40);
    EXPECT_EQ(WindowPos(unchecked).x, 50 - W);
    EXPECT_EQ(WindowPos(unchecked).y, 50 - H);
    // A window minimised on (0, 0) and restored on (1, 1) shows where it was.
    ShowWindow(minimised, SW_SHOWNOACTIVATE);
    // The test waits up to 2000 ms for IsIconic to clear. The restored window must then show its
    // original x of 10, not 10 - W.
    WaitUntil([&] { return !IsIconic(minimised); }, 2000);
    EXPECT_EQ(WindowPos(minimised).x, 10);
}

// A second GoTo to the desktop that is already current must not shift the window a second time.
// The label must still show "(1,0)".
TEST_F(Switch, GoingToTheCurrentDesktopMovesNothing) {
    FixtureClient fixture;
    HWND wnd = fixture.Visible(123, 45);
    ASSERT_TRUE(GoTo(1, 0));
    ASSERT_TRUE(GoTo(1, 0));
    EXPECT_EQ(WindowPos(wnd).x, 123 - W);
    EXPECT_EQ(OlvMonitor->Label2->Caption(), "(1,0)");
}

// SetGrid(19, 19) widens the grid so (18, 18) is accepted. The label writes the column and row as
// plain numbers, with no padding, such as "(7,12)". The test ends back on (0, 0).
TEST_F(Switch, CoordinatesLabel) {
    SetGrid(19, 19);
    EXPECT_TRUE(GoTo(0, 0));
    EXPECT_EQ(OlvMonitor->Label2->Caption(), "(0,0)");
    EXPECT_TRUE(GoTo(18, 18));
    EXPECT_EQ(OlvMonitor->Label2->Caption(), "(18,18)");
    EXPECT_TRUE(GoTo(7, 12));
    EXPECT_EQ(OlvMonitor->Label2->Caption(), "(7,12)");
    EXPECT_TRUE(GoTo(0, 0));
}

// Both timer states are tried. GoTo must hand Timer2 back exactly as it found it, whether the
// timer was running or stopped.
TEST_F(Switch, InputLoopTimerKeepsItsStateAndCloseWhenSelectedHidesTheMonitor) {
    for (bool enabled : {true, false}) {
        Olv->Timer2->SetEnabled(enabled);
        EXPECT_TRUE(GoTo(1, 0));
        EXPECT_EQ(Olv->Timer2->Enabled(), enabled);
        EXPECT_TRUE(GoTo(0, 0));
        EXPECT_EQ(Olv->Timer2->Enabled(), enabled);
    }
    // A refused target leaves the timer alone too.
    Olv->Timer2->SetEnabled(false);
    EXPECT_FALSE(GoTo(5, 0));
    EXPECT_FALSE(Olv->Timer2->Enabled());
    Olv->Timer2->SetEnabled(true);

    // The monitor is shown first, so the test can see it hidden once Closewhenselected1 is
    // checked. Without the check it stays visible.
    OlvMonitor->Show();
    EXPECT_TRUE(GoTo(1, 0));
    EXPECT_TRUE(OlvMonitor->Visible());
    Olv->Closewhenselected1->Checked = true;
    EXPECT_TRUE(GoTo(0, 0));
    EXPECT_FALSE(OlvMonitor->Visible());
}

// A window procedure of our own process runs inside the switch's
// enumeration: it sees the new desktop and the paused input loop.
bool timerDuringSwitch = true;
// Both start at values a finished switch must overwrite: true for the timer and -1 for the
// desktop. If WitnessProc never runs, the expectations fail.
int deskDuringSwitch = -1;

// WM_WINDOWPOSCHANGING arrives before the window moves. The values recorded here are therefore the
// state while the switch is still under way.
LRESULT CALLBACK WitnessProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_WINDOWPOSCHANGING) {
        timerDuringSwitch = Olv->Timer2->Enabled();
        deskDuringSwitch = CurDeskX;
    }
    return DefWindowProcA(Wnd, Msg, WParam, LParam);
}

// The witness belongs to the test's own process, so its window procedure runs in the middle of
// GoTo. After the switch, Timer2 must be running again and the witness must have moved by -2 * W.
TEST_F(Switch, InputLoopIsPausedWhileWindowsMove) {
    HWND witness = OwnWindow("SwitchWitness", WitnessProc, WS_POPUP | WS_VISIBLE, 50, 50);
    Olv->Timer2->SetEnabled(true);
    EXPECT_TRUE(GoTo(2, 0));
    EXPECT_FALSE(timerDuringSwitch);
    EXPECT_EQ(deskDuringSwitch, 2);  // current desktop set before any window moves
    EXPECT_TRUE(Olv->Timer2->Enabled());
    EXPECT_EQ(WindowPos(witness).x, -2 * W);
    DestroyWindow(witness);
}

// "away" is brought to the front last, so it is above "here", yet only "here" lies on (0, 0) and
// gets activated. After the switch to (1, 0) the roles swap: "here" is on top, but "away" is
// chosen.
TEST_F(Switch, ActivateTopWindowPicksTheFirstWindowOnTheCurrentDesktop) {
    FixtureClient fixture;
    HWND here = fixture.Visible(100, 100);
    HWND away = fixture.Visible(W + 100, 100);
    ASSERT_TRUE(BringToFront(here));
    ASSERT_TRUE(BringToFront(away));
    ActivateTopWindow();
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == here; }, 2000));
    ASSERT_TRUE(GoTo(1, 0));
    ASSERT_TRUE(BringToFront(here));
    ActivateTopWindow();
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == away; }, 2000));
}

}  // namespace
