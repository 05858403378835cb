// The 50 ms input loop, tick by tick: mouse scroll at the screen edges and the
// auto switch to the foreground window's desktop.
#include "PagerForms.h"

#include "desktops/GoToDesktop.h"

namespace {

// Each tick is driven by hand through Timer2Timer on the 3x3 grid, with mouse scroll on
// (CheckBox2), the auto switch off (CheckBox3) and a scroll delay of 1 ms (TrackBar1), so a single
// tick at an edge is enough to scroll.
class InputLoop : public PagerTest {
protected:
    void SetUp() override {
        PagerTest::SetUp();
        TickByHandOn3x3();
        OptionsDlg->CheckBox2->SetChecked(true);
        OptionsDlg->CheckBox3->SetChecked(false);
        OptionsDlg->TrackBar1->SetPosition(1);
        // EdgeTime is the time already spent at an edge; clearing it makes each test count from
        // zero.
        EdgeTime = 0;
    }

    // Ticks with the cursor held at P until the desktop changes; the number of
    // ticks that took, or 0 when Limit ticks changed nothing.
    int TicksUntilSwitch(POINT P, int Limit) {
        // Records the desktop before the ticks so that a change of either the column or the row
        // ends the loop.
        const int col = CurDeskX, row = CurDeskY;
        for (int tick = 1; tick <= Limit; ++tick) {
            // The cursor is set again on every tick because a scroll moves it 10 pixels in from
            // the opposite edge.
            SetCursorPos(P.x, P.y);
            Olv->Timer2Timer(nullptr);
            if (CurDeskX != col || CurDeskY != row) return tick;
        }
        return 0;
    }

    static POINT Cursor() {
        POINT p{};
        GetCursorPos(&p);
        return p;
    }
};

TEST_F(InputLoop, ScrollDelayCountsInFiftyMillisecondTicks) {
    // EdgeTime grows by 50 per tick at the edge, and the switch comes on the first tick where it
    // reaches the delay. For 51 that is 50 after one tick, then 100 ≥ 51, so 2 ticks; 3000 / 50
    // gives 60.
    struct Case { int delay, ticks; } const kCases[] = {{1, 1}, {50, 1}, {51, 2}, {1000, 20}, {3000, 60}};
    for (const auto& c : kCases) {
        // Column 0 of the middle row, so the right edge leads to (1, 1).
        ASSERT_TRUE(GoTo(0, 1));
        OptionsDlg->TrackBar1->SetPosition(c.delay);
        EdgeTime = 0;
        EXPECT_EQ(TicksUntilSwitch({W - 1, 300}, 100), c.ticks) << "delay " << c.delay;
        EXPECT_EQ(CurDeskX, 1);
        EXPECT_EQ(CurDeskY, 1);
        EXPECT_EQ(EdgeTime, 0);
        // Landed 10 pixels in from the opposite edge: the next scroll needs the edge again.
        EXPECT_EQ(Cursor().x, 10);
        EXPECT_EQ(Cursor().y, 300);
    }
}

TEST_F(InputLoop, EdgeTimeRestartsOffTheEdgeAndRestsWhileMouseScrollIsOff) {
    OptionsDlg->TrackBar1->SetPosition(1000);
    EXPECT_EQ(TicksUntilSwitch({W - 1, 300}, 19), 0);
    // Nineteen ticks at a 1000 ms delay stop one tick short: 19 × 50 = 950.
    EXPECT_EQ(EdgeTime, 950);
    EXPECT_EQ(TicksUntilSwitch({W / 2, 300}, 1), 0);
    EXPECT_EQ(EdgeTime, 0);
    // Any edge counts, also one without a desktop beyond it.
    EXPECT_EQ(TicksUntilSwitch({0, 300}, 10), 0);
    // The count carries across edges: 10 ticks on the left and 9 on the right again make 950 with
    // no switch.
    EXPECT_EQ(TicksUntilSwitch({W - 1, 300}, 9), 0);
    EXPECT_EQ(EdgeTime, 950);

    // With mouse scroll off, EdgeTime neither grows at the edge nor resets away from it, so it
    // stays at 950.
    OptionsDlg->CheckBox2->SetChecked(false);
    EXPECT_EQ(TicksUntilSwitch({W - 1, 300}, 5), 0);
    EXPECT_EQ(TicksUntilSwitch({W / 2, 300}, 5), 0);
    EXPECT_EQ(EdgeTime, 950);
    OptionsDlg->CheckBox2->SetChecked(true);
    // Turned back on, one more tick brings 950 to 1000 and switches.
    EXPECT_EQ(TicksUntilSwitch({W - 1, 300}, 1), 1);
}

// At a corner, right is tried before down and left before up. The cursor lands 10 pixels in from
// the opposite edge only on the axis it crossed, and it stays put when no desktop lies beyond.
TEST_F(InputLoop, EdgesAndCornersPickTheFirstDirectionThatHasADesktop) {
    struct Case {
        POINT cursor;
        int col, row;     // before
        int toCol, toRow; // after
        POINT landed;
    } const kCases[] = {
        {{W - 1, H - 1}, 2, 0, 2, 1, {W - 1, 10}},  // last column: down
        {{W - 1, H - 1}, 0, 0, 1, 0, {10, H - 1}},  // right comes first
        {{0, 0}, 1, 1, 0, 1, {W - 10, 0}},          // left comes before up
        {{0, 0}, 0, 1, 0, 0, {0, H - 10}},          // first column: up
        {{500, 0}, 1, 2, 1, 1, {500, H - 10}},
        {{500, H - 1}, 1, 1, 1, 2, {500, 10}},
        {{0, 300}, 0, 0, 0, 0, {0, 300}},  // nothing beyond: the cursor stays
        {{W - 1, 300}, 2, 2, 2, 2, {W - 1, 300}},
        {{500, H - 1}, 2, 2, 2, 2, {500, H - 1}},
        {{0, 0}, 0, 0, 0, 0, {0, 0}},
    };
    for (const auto& c : kCases) {
        ASSERT_TRUE(GoTo(c.col, c.row));
        SetCursorPos(c.cursor.x, c.cursor.y);
        Olv->Timer2Timer(nullptr);
        std::string where = "cursor " + std::to_string(c.cursor.x) + "," + std::to_string(c.cursor.y) + " on " +
                            std::to_string(c.col) + "," + std::to_string(c.row);
        EXPECT_EQ(CurDeskX, c.toCol) << where;
        EXPECT_EQ(CurDeskY, c.toRow) << where;
        EXPECT_EQ(Cursor().x, c.landed.x) << where;
        EXPECT_EQ(Cursor().y, c.landed.y) << where;
    }
}

TEST_F(InputLoop, GridSizeComesFromTheSpinEdits) {
    OptionsDlg->SizeX->SetText("2");
    ASSERT_TRUE(GoTo(1, 0));
    // The grid width is read from SizeX, so with 2 columns, column 1 has nothing to its right and
    // three ticks change nothing.
    EXPECT_EQ(TicksUntilSwitch({W - 1, 300}, 3), 0);
    OptionsDlg->SizeX->SetText("3");
    SetGrid(3, 3);
    EXPECT_EQ(TicksUntilSwitch({W - 1, 300}, 1), 1);
    EXPECT_EQ(CurDeskX, 2);
}

// 'away' is brought to the front last and lies on the next desktop. A scroll against an edge with
// nothing beyond still makes 'here', the window on the current desktop, the foreground window.
TEST_F(InputLoop, ScrollAtAnEdgeWithoutDesktopStillActivatesTheTopWindow) {
    FixtureClient fixture;
    HWND here = fixture.Visible(100, 100);
    HWND away = fixture.Visible(W + 100, 100);
    ASSERT_TRUE(BringToFront(here));
    ASSERT_TRUE(BringToFront(away));
    SetCursorPos(0, 300);
    Olv->Timer2Timer(nullptr);
    EXPECT_EQ(CurDeskX, 0);
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == here; }, 2000));
}

// A window of our own process sees the timers while the scroll step moves it.
bool inputLoopDuringScroll = true;
bool refreshDuringScroll = true;

// WM_WINDOWPOSCHANGING arrives while the scroll step moves this window, so the globals hold both
// timers' state in the middle of the scroll.
LRESULT CALLBACK WitnessProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_WINDOWPOSCHANGING) {
        inputLoopDuringScroll = Olv->Timer2->Enabled();
        refreshDuringScroll = OlvMonitor->Timer1->Enabled();
    }
    return DefWindowProcA(Wnd, Msg, WParam, LParam);
}

TEST_F(InputLoop, ScrollPausesBothTimersAndRestoresEachAsItWas) {
    HWND witness = OwnWindow("ScrollWitness", WitnessProc, WS_POPUP | WS_VISIBLE, 50, 50);
    // All four combinations of the two timers, so that restoring each timer to its own earlier
    // state is checked in every case.
    struct Case { bool inputLoop, refresh; } const kCases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : kCases) {
        ASSERT_TRUE(GoTo(0, 0));
        Olv->Timer2->SetEnabled(c.inputLoop);
        OlvMonitor->Timer1->SetEnabled(c.refresh);
        // Reset to true, so a false can only come from this case's scroll.
        inputLoopDuringScroll = refreshDuringScroll = true;
        SetCursorPos(W - 1, 300);
        Olv->Timer2Timer(nullptr);
        EXPECT_EQ(CurDeskX, 1);
        EXPECT_FALSE(inputLoopDuringScroll);
        EXPECT_FALSE(refreshDuringScroll);
        EXPECT_EQ(Olv->Timer2->Enabled(), c.inputLoop);
        EXPECT_EQ(OlvMonitor->Timer1->Enabled(), c.refresh);
        Olv->Timer2->SetEnabled(false);
    }
    // Re-enables the refresh timer, which the last case left off.
    OlvMonitor->Timer1->SetEnabled(true);
    DestroyWindow(witness);
}

// Mouse scroll is off and the auto switch is on, so only the foreground-window rule can change the
// desktop.
class AutoSwitch : public InputLoop {
protected:
    void SetUp() override {
        InputLoop::SetUp();
        OptionsDlg->CheckBox2->SetChecked(false);
        OptionsDlg->CheckBox3->SetChecked(true);
    }
};

TEST_F(AutoSwitch, FollowsTheForegroundWindowOnlyWhenItLiesOffTheScreen) {
    // With the top at H - T the title bar is just on the screen; one pixel lower and the window
    // counts as below.
    const int T = TitleBarEstimate();
    // Fixture windows are 200 x 150; the test starts on desktop (1, 1).
    struct Case {
        const char* what;
        int x, y;
        // A window is followed when its right edge is under 20, its left edge is more than W - 20,
        // its bottom is under 20, or its title bar is below the screen. A left edge at -31000 is
        // not followed, while -30999 is.
        int toCol, toRow;
    } const kCases[] = {
        {"right edge at 19", 19 - 200, 100, 0, 1},
        {"right edge at 20", 20 - 200, 100, 1, 1},
        {"left edge 20 before the right end", W - 20, 100, 1, 1},
        {"left edge 19 before the right end", W - 19, 100, 2, 1},
        {"bottom at 19", 100, 19 - 150, 1, 0},
        {"bottom at 20", 100, 20 - 150, 1, 1},
        {"title bar just on the screen", 100, H - T, 1, 1},
        {"title bar one pixel below", 100, H - T + 1, 1, 2},
        {"on the desktop below and right", W + 100, H + 100, 2, 2},
        {"left edge at -31000", -31000, 100, 1, 1},
        {"left edge at -30999", -30999, 100, 0, 1},
    };
    FixtureClient fixture;
    for (const auto& c : kCases) {
        ASSERT_TRUE(GoTo(1, 1));
        HWND wnd = fixture.Visible(c.x, c.y);
        ASSERT_TRUE(BringToFront(wnd)) << c.what;
        Olv->Timer2Timer(nullptr);
        EXPECT_EQ(CurDeskX, c.toCol) << c.what;
        EXPECT_EQ(CurDeskY, c.toRow) << c.what;
        fixture.Close(wnd);
    }
}

TEST_F(AutoSwitch, StickyWindowsAndTheOptionOffNeverSwitch) {
    FixtureClient fixture;
    ASSERT_TRUE(GoTo(1, 1));
    HWND sticky = fixture.Visible(W + 100, 100, "StickyFollow");
    ASSERT_TRUE(BringToFront(sticky));
    AddEntry(OptionsDlg->StickyWCList, "StickyFollow", true);
    Olv->Timer2Timer(nullptr);
    EXPECT_EQ(CurDeskX, 1);
    OptionsDlg->StickyWCList->Clear();

    OptionsDlg->CheckBox3->SetChecked(false);
    Olv->Timer2Timer(nullptr);
    EXPECT_EQ(CurDeskX, 1);
    OptionsDlg->CheckBox3->SetChecked(true);
    Olv->Timer2Timer(nullptr);
    EXPECT_EQ(CurDeskX, 2);
    // Once the list is cleared, the window is followed like any other and moves one screen width
    // with its desktop, from W + 100 to 100.
    EXPECT_EQ(WindowPos(sticky).x, 100);
}

TEST_F(AutoSwitch, FrozenForegroundWindowIsNotFollowed) {
    // The switch cannot move a frozen window, so the next tick would find it
    // off the screen again and walk on, one desktop a tick, to the grid's edge.
    FixtureClient fixture;
    HWND wnd = fixture.Visible(W + 100, 100);  // on desktop (1, 0)
    ASSERT_TRUE(BringToFront(wnd));
    fixture.Hang(wnd);
    // Five ticks with the window hung leave the desktop unchanged: it is never followed while it
    // does not answer.
    for (int tick = 0; tick < 5; ++tick) Olv->Timer2Timer(nullptr);
    EXPECT_EQ(CurDeskX, 0);
    EXPECT_EQ(CurDeskY, 0);

    EXPECT_EQ(LiveMovers(), 0);
    fixture.Resume(wnd);
    Olv->Timer2Timer(nullptr);
    EXPECT_EQ(CurDeskX, 1);  // followed once it answers
    EXPECT_EQ(CurDeskY, 0);
    // After it is followed, the window has moved by W from W + 100.
    EXPECT_EQ(WindowPos(wnd).x, 100);
}

}  // namespace
