// A change of the display's size: the input loop, the switch, gathering and
// the mini windows follow the new size from the moment the change is announced.
#include "ChangedDisplay.h"
#include "MonitorGrid.h"

namespace {

// Smaller than the real screen, so that the cursor and windows can stand on
// and beyond its edges.
constexpr int kW = 800, kH = 600;

class DisplayChange : public MonitorGrid {
protected:
    void SetUp() override {
        MonitorGrid::SetUp();
        OptionsDlg->TrackBar1->SetPosition(1);
        EdgeTime = 0;
    }

    static POINT Cursor() {
        POINT p{};
        GetCursorPos(&p);
        return p;
    }
};

TEST_F(DisplayChange, MouseScrollTakesTheNewEdgesFromTheNextTick) {
    OptionsDlg->CheckBox2->SetChecked(true);
    ChangedDisplay display(kW, kH);
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), kW);
    // The size changes with the display, and the loop hears of it only then.
    SetCursorPos(kW - 1, 300);
    Olv->Timer2Timer(nullptr);
    EXPECT_EQ(CurDeskX, 0);
    EXPECT_EQ(EdgeTime, 0);
    display.Announce();

    struct Case {
        POINT cursor;
        int toCol, toRow;
        POINT landed;
    } const kCases[] = {
        {{kW - 1, 300}, 1, 0, {10, 300}},
        {{0, 300}, 0, 0, {kW - 10, 300}},
        {{400, kH - 1}, 0, 1, {400, 10}},
        {{400, 0}, 0, 0, {400, kH - 10}},
    };
    for (const auto& c : kCases) {
        SetCursorPos(c.cursor.x, c.cursor.y);
        Olv->Timer2Timer(nullptr);
        EXPECT_EQ(CurDeskX, c.toCol) << c.cursor.x << "," << c.cursor.y;
        EXPECT_EQ(CurDeskY, c.toRow) << c.cursor.x << "," << c.cursor.y;
        EXPECT_EQ(Cursor().x, c.landed.x) << c.cursor.x << "," << c.cursor.y;
        EXPECT_EQ(Cursor().y, c.landed.y) << c.cursor.x << "," << c.cursor.y;
    }
}

TEST_F(DisplayChange, AutoSwitchJudgesTheForegroundWindowByTheNewSize) {
    OptionsDlg->CheckBox3->SetChecked(true);
    const int T = TitleBarEstimate();
    FixtureClient fixture;
    // Fixture windows are 200 x 150; each lies on the real screen but beyond
    // the new one's right or bottom edge.
    struct Case {
        POINT at;
        int toCol, toRow;
        POINT landed;
    } const kCases[] = {
        {{kW - 19, 100}, 1, 0, {-19, 100}},
        {{100, kH - T + 1}, 0, 1, {100, -T + 1}},
    };
    for (const auto& c : kCases) {
        ASSERT_TRUE(GoTo(0, 0));
        HWND wnd = fixture.Visible(c.at.x, c.at.y);
        ASSERT_TRUE(BringToFront(wnd));
        Olv->Timer2Timer(nullptr);
        EXPECT_EQ(CurDeskX, 0) << "before the change";
        EXPECT_EQ(CurDeskY, 0) << "before the change";
        {
            ChangedDisplay display(kW, kH);
            display.Announce();
            Olv->Timer2Timer(nullptr);
            EXPECT_EQ(CurDeskX, c.toCol);
            EXPECT_EQ(CurDeskY, c.toRow);
            EXPECT_EQ(WindowPos(wnd).x, c.landed.x);
            EXPECT_EQ(WindowPos(wnd).y, c.landed.y);
        }
        fixture.Close(wnd);
    }
}

TEST_F(DisplayChange, SwitchMovesWindowsByWholeNewScreens) {
    FixtureClient fixture;
    HWND wnd = fixture.Visible(100, 100);
    ChangedDisplay display(kW, kH);
    display.Announce();
    ASSERT_TRUE(GoTo(1, 2));
    EXPECT_EQ(WindowPos(wnd).x, 100 - kW);
    EXPECT_EQ(WindowPos(wnd).y, 100 - 2 * kH);
}

TEST_F(DisplayChange, GatheringTakesPositionsModuloTheNewSize) {
    FixtureClient fixture;
    HWND right = fixture.Visible(kW + 100, 100);
    HWND below = fixture.Visible(100, kH + 50);
    ChangedDisplay display(kW, kH);
    display.Announce();
    GatherWindowProc(right, 0);
    GatherWindowProc(below, 0);
    EXPECT_EQ(WindowPos(right).x, 100);
    EXPECT_EQ(WindowPos(right).y, 100);
    EXPECT_EQ(WindowPos(below).x, 100);
    EXPECT_EQ(WindowPos(below).y, 50);
}

TEST_F(DisplayChange, MiniWindowsMapByTheNewSizeBothWays) {
    FixtureClient fixture;
    HWND wnd = fixture.New("v", 400, 300, 200, 140, "MiniCls");
    RefreshMonitor();
    EXPECT_EQ(BoxOf(wnd), (RECT{16, 12, 23, 17}));  // 40/1024 and 30/768 of every edge
    ChangedDisplay display(kW, kH);
    display.Announce();
    RefreshMonitor();
    EXPECT_EQ(BoxOf(wnd), (RECT{20, 15, 30, 22}));  // 40/800 and 30/600
    // And back: a grid-panel point of desktop (1, 0) is a whole new screen to the right.
    MoveWindowToMiniPos(wnd, 60, 15);
    EXPECT_EQ(WindowPos(wnd).x, kW + 400);
    EXPECT_EQ(WindowPos(wnd).y, 300);
}

}  // namespace
