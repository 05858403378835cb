// Frozen windows and their movers.
#include "PagerForms.h"

#include <ExtCtrls.h>

#include "BoxWatcher.h"
#include "desktops/OlvMoveWnd.h"

namespace {

using Movers = PagerTest;

// Time for a mover to notice a resumed window: one probe and one pause.
constexpr DWORD kMoverSettles = 4000;

// A window that does not answer stays put through the switch and goes to one mover; a second
// switch adds its offset to that mover, and once the window answers it moves by both, two screens
// left, with y unchanged.
TEST_F(Movers, FrozenWindowMovesOnceItAnswers) {
    FixtureClient fixture;
    HWND frozen = fixture.Visible(100, 50);
    fixture.Hang(frozen);
    ASSERT_TRUE(GoTo(1, 0));
    EXPECT_EQ(LiveMovers(), 1);
    EXPECT_EQ(WindowPos(frozen).x, 100);
    ASSERT_TRUE(GoTo(2, 0));  // a second switch adds to the same mover
    EXPECT_EQ(LiveMovers(), 1);
    fixture.Resume(frozen);
    EXPECT_TRUE(WaitUntil([&] { return WindowPos(frozen).x == 100 - 2 * W; }, kMoverSettles)) << WindowPos(frozen).x;
    EXPECT_TRUE(MoversDone(kMoverSettles));
    EXPECT_EQ(WindowPos(frozen).y, 50);
    // With its mover gone, the next switch moves it directly.
    ASSERT_TRUE(GoTo(0, 0));
    EXPECT_EQ(WindowPos(frozen).x, 100);
    EXPECT_EQ(LiveMovers(), 0);
}

// A switch right and back gives the frozen window's mover a net offset of 0, so it ends without
// moving the window, while the answering window went there and back to 300.
TEST_F(Movers, OffsetsThatCancelOutEndTheMoverWithoutAMove) {
    FixtureClient fixture;
    HWND frozen = fixture.Visible(100, 50);
    HWND other = fixture.Visible(300, 50);
    fixture.Hang(frozen);
    ASSERT_TRUE(GoTo(1, 0));
    ASSERT_TRUE(GoTo(0, 0));
    EXPECT_TRUE(MoversDone(kMoverSettles));  // ends at its next failed probe
    fixture.Resume(frozen);
    Sleep(300);
    EXPECT_EQ(WindowPos(frozen).x, 100);
    EXPECT_EQ(WindowPos(other).x, 300);
}

// A switch to the desktop already shown still starts a mover for the frozen window, which has
// nothing to move and ends on its own.
TEST_F(Movers, GoingToTheCurrentDesktopGivesAMoverThatEndsAtOnce) {
    FixtureClient fixture;
    HWND frozen = fixture.Visible(100, 50);
    fixture.Hang(frozen);
    ASSERT_TRUE(GoTo(0, 0));
    EXPECT_EQ(LiveMovers(), 1);
    EXPECT_TRUE(MoversDone(kMoverSettles));
    EXPECT_EQ(WindowPos(frozen).x, 100);
    fixture.Resume(frozen);
}

// Closing the frozen window lets its mover end without the window ever answering.
TEST_F(Movers, ClosedFrozenWindowEndsItsMover) {
    FixtureClient fixture;
    HWND frozen = fixture.Visible(100, 50);
    fixture.Hang(frozen);
    ASSERT_TRUE(GoTo(1, 1));
    EXPECT_EQ(LiveMovers(), 1);
    fixture.Close(frozen);
    EXPECT_TRUE(MoversDone(kMoverSettles));
}

TEST_F(Movers, WindowThatAnswersBetweenTwoSwitchesKeepsBothOffsets) {
    // The window comes back to life just as the next switch runs: the switch
    // must not move it itself while its mover is about to.
    FixtureClient fixture;
    // Each round resumes the window 0, 150 or 300 ms before the second switch; on either side of
    // that race the window must end exactly 2 × W left, moved neither once too often nor once too
    // few.
    for (int round = 0; round < 3; ++round) {
        HWND wnd = fixture.Visible(100 + round, 50);
        fixture.Hang(wnd);
        ASSERT_TRUE(GoTo(1, 0));
        fixture.Resume(wnd);
        Sleep(round * 150);
        ASSERT_TRUE(GoTo(2, 0));
        EXPECT_TRUE(MoversDone(kMoverSettles));
        EXPECT_EQ(WindowPos(wnd).x, 100 + round - 2 * W) << "round " << round;
        ASSERT_TRUE(GoTo(0, 0));
        EXPECT_EQ(WindowPos(wnd).x, 100 + round);
        fixture.Close(wnd);
    }
}

// Eighteen frozen windows get seventeen movers and one warning box; the switch still completes,
// and after all resume seventeen windows end one screen left and one stays where it was.
TEST_F(Movers, SeventeenMoversAtMostThenAWarning) {
    FixtureClient fixture;
    std::vector<HWND> frozen;
    for (int i = 0; i < 18; ++i) frozen.push_back(fixture.Visible(10 + i, 20 + i));
    for (HWND w : frozen) fixture.Hang(w);

    std::vector<std::string> texts;
    {
        BoxWatcher watcher("Warning");
        ASSERT_TRUE(GoTo(1, 0));
        texts = watcher.Texts();
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0],
              "The system appears to have more than 16 frozen windows! Tolvex can loose some of them if not taken care of.");
    EXPECT_EQ(LiveMovers(), 17);
    EXPECT_EQ(CurDeskX, 1);

    for (HWND w : frozen) fixture.Resume(w);
    EXPECT_TRUE(MoversDone(kMoverSettles + 2000));
    int moved = 0, stayed = 0;
    for (size_t i = 0; i < frozen.size(); ++i) {
        int x = WindowPos(frozen[i]).x;
        if (x == 10 + static_cast<int>(i) - W) ++moved;
        if (x == 10 + static_cast<int>(i)) ++stayed;
    }
    EXPECT_EQ(moved, 17);
    EXPECT_EQ(stayed, 1);
}

TEST_F(Movers, NestedSwitchDuringTheWarningIsRefused) {
    FixtureClient fixture;
    std::vector<HWND> frozen;
    for (int i = 0; i < 18; ++i) frozen.push_back(fixture.Visible(10, 20));
    for (HWND w : frozen) fixture.Hang(w);
    // The timer fires inside the warning box's message loop.
    TTimer nested(nullptr);
    nested.SetEnabled(false);
    nested.SetInterval(30);
    int runs = 0;
    bool allowed = true;
    // Its GoTo(2, 0) arrives in the middle of the first switch and must return false; the timer
    // then disables itself, so it runs once, and desktop (1, 0) and its label stay as the first
    // switch left them.
    nested.OnTimer = [&](TObject*) {
        ++runs;
        allowed = GoTo(2, 0);
        nested.SetEnabled(false);
    };
    {
        BoxWatcher slowWatcher("Warning", 500);
        nested.SetEnabled(true);
        ASSERT_TRUE(GoTo(1, 0));
    }
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(allowed);
    EXPECT_EQ(CurDeskX, 1);
    EXPECT_EQ(OlvMonitor->Label2->Caption(), "(1,0)");
    for (HWND w : frozen) fixture.Resume(w);
    EXPECT_TRUE(MoversDone(kMoverSettles + 2000));
}

}  // namespace
