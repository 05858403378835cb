// Random switches over a large grid with normal, sticky, compatibility and
// frozen-then-resumed windows; back on (0, 0) every window is where it began.
#include "PagerForms.h"

#include <cstdio>
#include <random>

#include "desktops/HiddenWindows.h"

namespace {

using Storm = PagerTest;

TEST_F(Storm, EveryWindowComesHome) {
    // A 7 x 7 grid of desktops and 120 random switches; every window is 120 x 90, so the W - 120
    // and H - 120 ranges below keep each one wholly inside one desktop.
    constexpr int kCols = 7, kRows = 7, kSwitches = 120;
    SetGrid(kCols, kRows);
    // The later checks expect windows of these two classes to keep their start position on every
    // desktop, unlike the StormPlain windows.
    AddEntry(OptionsDlg->StickyWCList, "StormSticky", true);
    AddEntry(OptionsDlg->HiddenWCList, "StormCompat", true);
    // A fixed seed makes every run pick the same windows, hangs and targets, so a failing step can
    // be repeated.
    std::mt19937 random(20240611);
    auto pick = [&](int n) { return static_cast<int>(random() % n); };

    FixtureClient fixture;
    // parks means the window is moved by the desktop offset on each switch; freezes means it is
    // hung now and then and skipped by the per-step checks; frozenUntil is -1 while running, else
    // the step at whose start it is resumed.
    struct Window { HWND wnd; POINT start; bool freezes; bool parks; int frozenUntil = -1; };
    std::vector<Window> windows;
    auto add = [&](const char* cls, int x, int y, bool freezes, bool parks) {
        HWND wnd = fixture.New("v", x, y, 120, 90, cls);
        windows.push_back({wnd, {x, y}, freezes, parks});
    };
    for (int i = 0; i < 24; ++i)  // spread over the whole grid
        add("StormPlain", pick(kCols) * W + pick(W - 120), pick(kRows) * H + pick(H - 120), false, true);
    for (int i = 0; i < 4; ++i) add("StormSticky", pick(W - 120), pick(H - 120), false, false);
    for (int i = 0; i < 4; ++i) add("StormCompat", pick(W - 120), pick(H - 120), false, false);
    for (int i = 0; i < 6; ++i) add("StormPlain", pick(W - 120), pick(H - 120), true, true);

    int hangs = 0, checked = 0;
    for (int step = 0; step < kSwitches; ++step) {
        for (Window& w : windows) {
            if (!w.freezes) continue;
            if (w.frozenUntil == step) {
                fixture.Resume(w.wnd);
                w.frozenUntil = -1;
            } else if (w.frozenUntil < 0 && pick(12) == 0) {
                fixture.Hang(w.wnd);
                // Frozen for one to three steps: hung at step 10 with pick(3) == 2, it is resumed
                // at the start of step 13.
                w.frozenUntil = step + 1 + pick(3);
                ++hangs;
            }
        }
        int col = pick(kCols), row = pick(kRows);
        // Keeps the current column, so some switches only change the row, and some go to the
        // desktop already shown.
        if (pick(4) == 0) col = CurDeskX;  // now and then the current desktop itself
        ASSERT_TRUE(GoTo(col, row));
        for (const Window& w : windows) {
            if (w.freezes) continue;  // its mover may still be on the way
            POINT p = WindowPos(w.wnd);
            if (w.parks) {
                // A parked window sits at its start minus the target desktop's offset: start.x = 3
                // * W + 50 with col 3 gives x = 50.
                ASSERT_EQ(p.x, w.start.x - col * W) << "step " << step;
                ASSERT_EQ(p.y, w.start.y - row * H) << "step " << step;
            } else {
                ASSERT_EQ(p.x, w.start.x) << "step " << step;  // sticky, or compatibility (hidden in place)
                ASSERT_EQ(p.y, w.start.y) << "step " << step;
            }
            ++checked;
        }
    }
    // Windows still hung after the last step are resumed, so their movers can finish before the
    // final checks.
    for (Window& w : windows)
        if (w.frozenUntil >= 0) fixture.Resume(w.wnd);
    ASSERT_TRUE(MoversDone(5000));
    ASSERT_TRUE(GoTo(0, 0));
    ASSERT_TRUE(MoversDone(5000));
    for (const Window& w : windows) {
        ASSERT_TRUE(IsWindow(w.wnd));
        EXPECT_TRUE(IsWindowVisible(w.wnd));
        POINT p = WindowPos(w.wnd);
        EXPECT_EQ(p.x, w.start.x);
        EXPECT_EQ(p.y, w.start.y);
        ++checked;
    }
    EXPECT_EQ(HiddenWindows, nullptr);
    // kSwitches + 1 counts the final switch back to (0, 0) too.
    std::printf("storm: %d switches over %d x %d desktops, %zu windows, %d hung windows, %d positions checked\n",
                kSwitches + 1, kCols, kRows, windows.size(), hangs, checked);
}

}  // namespace
