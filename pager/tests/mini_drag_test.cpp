// Presses on the monitor's grid: going to a desktop, dragging a window with its
// mini window, and the drag's end however the mouse leaves it.
#include "MonitorGrid.h"

#include "desktops/HiddenWindows.h"
#include "monitor/Olv2.h"

namespace {

using MiniDrag = MonitorGrid;

// A right press at grid-panel point (X, Y), as the mouse gives it.
void RightPress(int X, int Y) { SendToGrid(WM_RBUTTONDOWN, MK_RBUTTON, X, Y); }
void RightMove(int X, int Y) { SendToGrid(WM_MOUSEMOVE, MK_RBUTTON, X, Y); }
void RightRelease(int X, int Y) { SendToGrid(WM_RBUTTONUP, 0, X, Y); }

TEST_F(MiniDrag, RightDragTakesAWindowToAnotherDesktop) {
    FixtureClient fixture;
    HWND wnd = fixture.New("v", 0, 0, 512, 384, "DragCls");  // mini window (0, 0, 20, 15)
    RefreshMonitor();
    ASSERT_EQ(BoxOf(wnd), (RECT{0, 0, 20, 15}));
    RightPress(5, 5);
    EXPECT_TRUE(DraggingMini);
    EXPECT_FALSE(OlvMonitor->Timer1->Enabled());
    EXPECT_FALSE(Olv->Timer2->Enabled());
    EXPECT_EQ(GetCapture(), OlvMonitor->Panel4->Handle());
    // Over the grid only the mini window moves; over the mini window, the window too.
    RightMove(50, 10);
    EXPECT_EQ(BoxOf(wnd), (RECT{45, 5, 65, 20}));
    EXPECT_EQ(WindowPos(wnd).x, 0);
    RightMove(53, 14);
    EXPECT_EQ(BoxOf(wnd), (RECT{48, 9, 68, 24}));
    // round(1024 x 3 x 48 / 120) = round(1228.8), round(768 x 3 x 9 / 90) = round(230.4)
    EXPECT_EQ(WindowPos(wnd).x, 1229);
    EXPECT_EQ(WindowPos(wnd).y, 230);
    RightRelease(53, 14);
    EXPECT_FALSE(DraggingMini);
    EXPECT_TRUE(TimersRun());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(WindowPos(wnd).x, 1229);
    EXPECT_EQ(WindowPos(wnd).y, 230);
    EXPECT_EQ(GetWindowDesktopOffset(wnd).x, 1);
}

TEST_F(MiniDrag, PressAndReleaseInPlacePutsTheWindowWhereItsMiniWindowMapsBack) {
    FixtureClient fixture;
    HWND wnd = fixture.New("v", 100, 50, 200, 150, "DragCls");  // mini window at (4, 2)
    RefreshMonitor();
    RightPress(6, 4);
    RightRelease(6, 4);
    // round(1024 x 3 x 4 / 120) = round(102.4), round(768 x 3 x 2 / 90) = round(51.2)
    EXPECT_EQ(WindowPos(wnd).x, 102);
    EXPECT_EQ(WindowPos(wnd).y, 51);
}

TEST_F(MiniDrag, AHiddenWindowIsGivenBackAtItsMiniWindow) {
    AddEntry(OptionsDlg->HiddenWCList, "DragCompat", true);
    FixtureClient fixture;
    HWND wnd = fixture.New("v", 100, 50, 200, 150, "DragCompat");
    ASSERT_TRUE(GoTo(1, 0));
    ASSERT_FALSE(IsWindowVisible(wnd));
    ASSERT_EQ(BoxOf(wnd), (RECT{4, 2, 12, 8}));
    RightPress(6, 4);
    EXPECT_TRUE(IsWindowVisible(wnd));
    EXPECT_EQ(HiddenWindows, nullptr);
    EXPECT_TRUE(DraggingMini);
    RightRelease(6, 4);
    // round(1024 x 3 x 4 / 120 - 1024) = round(-921.6): back on desktop (0, 0).
    EXPECT_EQ(WindowPos(wnd).x, -922);
    EXPECT_EQ(WindowPos(wnd).y, 51);
}

TEST_F(MiniDrag, AMaximisedWindowSnapsToItsDesktopsCorner) {
    FixtureClient fixture;
    HWND wnd = fixture.New("v", 0, 0, 300, 200, "DragCls");
    ShowWindow(wnd, SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(wnd));
    RefreshMonitor();
    RECT box = BoxOf(wnd);
    RightPress(box.left + 5, box.top + 5);
    ASSERT_TRUE(DraggingMini);
    RightMove(box.left + 45, box.top + 5);
    RightMove(box.left + 45, box.top + 5);
    RightRelease(box.left + 45, box.top + 5);
    EXPECT_EQ(WindowPos(wnd).x, W - 4);
    EXPECT_EQ(WindowPos(wnd).y, -4);
}

TEST_F(MiniDrag, TheMonitorAndTheOptionsAreRaisedButNeverDragged) {
    OptionsDlg->SetBounds(0, 0, 400, 300);
    OptionsDlg->Show();
    RefreshMonitor();
    for (HWND own : {OlvMonitor->Handle(), OptionsDlg->Handle()}) {
        RECT box = BoxOf(own);
        ASSERT_NE(box.left, -1);
        // The monitor's mini window lies over the options dialog's.
        RightPress((box.left + box.right) / 2, box.bottom - 1);
        EXPECT_FALSE(DraggingMini);
        EXPECT_EQ(GetCapture(), nullptr);
        RightRelease((box.left + box.right) / 2, box.bottom - 1);
    }
    OptionsDlg->Hide();
}

// Real mouse input: the cursor, the buttons, and where Wine sends them.
void Mouse(DWORD Flags, int X, int Y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = X * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = Y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = Flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
    WaitUntil([] { return false; }, 100);  // lets the messages arrive
}

TEST_F(MiniDrag, AReleaseOutsideTheMonitorEndsTheDrag) {
    FixtureClient fixture;
    HWND wnd = fixture.New("v", 0, 0, 512, 384, "DragCls");
    RefreshMonitor();
    POINT press = OlvMonitor->Panel4->ClientToScreen(POINT{5, 5});
    Mouse(0, press.x, press.y);
    Mouse(MOUSEEVENTF_RIGHTDOWN, press.x, press.y);
    ASSERT_TRUE(WaitUntil([] { return DraggingMini; }, 2000));
    Mouse(0, press.x + 45, press.y + 5);   // over the grid
    Mouse(0, 100, 700);                    // far outside the monitor
    Mouse(MOUSEEVENTF_RIGHTUP, 100, 700);
    EXPECT_TRUE(WaitUntil([] { return !DraggingMini; }, 2000));
    EXPECT_TRUE(TimersRun());
    EXPECT_EQ(GetCapture(), nullptr);
    // Dropped where its mini window was last seen on the grid: (45, 5).
    EXPECT_EQ(WindowPos(wnd).x, 1152);
    EXPECT_EQ(WindowPos(wnd).y, 128);
}

TEST_F(MiniDrag, ACaptureTakenAwayEndsTheDrag) {
    FixtureClient fixture;
    fixture.New("v", 0, 0, 512, 384, "DragCls");
    RefreshMonitor();
    RightPress(5, 5);
    ASSERT_TRUE(DraggingMini);
    SetCapture(OptionsDlg->Handle());
    EXPECT_FALSE(DraggingMini);
    EXPECT_TRUE(TimersRun());
    ReleaseCapture();
}

TEST_F(MiniDrag, HidingTheMonitorEndsTheDrag) {
    FixtureClient fixture;
    fixture.New("v", 0, 0, 512, 384, "DragCls");
    RefreshMonitor();
    RightPress(5, 5);
    ASSERT_TRUE(DraggingMini);
    OlvMonitor->Hide();
    EXPECT_FALSE(DraggingMini);
    EXPECT_TRUE(Olv->Timer2->Enabled());
    EXPECT_FALSE(OlvMonitor->Timer1->Enabled());  // hidden: no refresh
    EXPECT_EQ(OlvMonitor->Panel4->ComponentCount(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MiniDrag, TheDragFollowsItsWindowThroughRefreshesAndEndsWithIt) {
    FixtureClient fixture;
    HWND below = fixture.New("v", 700, 500, 100, 100, "DragCls");
    HWND dragged = fixture.New("v", 0, 0, 512, 384, "DragCls");
    RefreshMonitor();
    RightPress(5, 5);
    ASSERT_TRUE(DraggingMini);
    // A switch made meanwhile (a hot key) lays the mini windows out anew with
    // one window fewer: the dragged window's mini window has another index now.
    fixture.Close(below);
    ASSERT_TRUE(GoTo(0, 0));
    EXPECT_TRUE(DraggingMini);
    RightMove(50, 10);
    EXPECT_EQ(BoxOf(dragged), (RECT{45, 5, 65, 20}));
    // Its window gone, the next move finds no mini window and ends the drag.
    fixture.Close(dragged);
    ASSERT_TRUE(GoTo(0, 0));
    RightMove(60, 10);
    EXPECT_FALSE(DraggingMini);
    EXPECT_TRUE(TimersRun());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MiniDrag, AFrozenWindowDoesNotFreezeThePress) {
    FixtureClient fixture;
    HWND wnd = fixture.New("v", 0, 0, 512, 384, "DragCls");
    RefreshMonitor();
    fixture.Hang(wnd);
    DWORD start = GetTickCount();
    RightPress(5, 5);
    RightMove(50, 10);
    RightRelease(50, 10);
    // Probes of at most a second each, never a wait on the window itself.
    EXPECT_LT(GetTickCount() - start, 4000u);
    EXPECT_EQ(WindowPos(wnd).x, 0);
    EXPECT_TRUE(TimersRun());
    fixture.Resume(wnd);
}

TEST_F(MiniDrag, LeftAndMiddlePressesGoToTheDesktopUnderThem) {
    FixtureClient fixture;
    fixture.New("v", W + 100, H + 100, 512, 384, "DragCls");  // mini window (44, 34, 64, 49)
    RefreshMonitor();
    struct Case { UINT msg; WPARAM keys; int x, y, col, row; const char* what; } const kCases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON, 100, 45, 2, 1, "the grid"},
        {WM_MBUTTONDOWN, MK_MBUTTON, 50, 40, 1, 1, "a mini window"},
        {WM_LBUTTONDOWN, MK_LBUTTON, 60, 35, 1, 1, "a mini window, on the current desktop"},
        {WM_LBUTTONDOWN, MK_LBUTTON, 45, 31, 1, 1, "the current desktop's frame"},
        {WM_LBUTTONDOWN, MK_LBUTTON, 5, 85, 0, 2, "the grid again"},
    };
    for (const auto& c : kCases) {
        SendToGrid(c.msg, c.keys, c.x, c.y);
        SendToGrid(c.msg + 1, 0, c.x, c.y);
        EXPECT_EQ(CurDeskX, c.col) << c.what;
        EXPECT_EQ(CurDeskY, c.row) << c.what;
    }
    // The strip right of the cells belongs to none.
    SizeGridPanel(122, 92);
    SendToGrid(WM_LBUTTONDOWN, MK_LBUTTON, 121, 10);
    SendToGrid(WM_LBUTTONUP, 0, 121, 10);
    EXPECT_EQ(CurDeskX, 0);
    EXPECT_EQ(CurDeskY, 2);
}

bool TopMost(HWND Wnd) { return (GetWindowLongA(Wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

TEST_F(MiniDrag, ARightPressOnTheGridListsThatDesktopsTitles) {
    FixtureClient fixture;
    const std::string forty(40, 'T');
    fixture.New("v", 2 * W + 10, H + 10, 100, 100, "DragCls", forty);
    fixture.New("v", 2 * W + 30, H + 10, 100, 100, "DragCls", "another");
    OptionsDlg->CheckBox4->SetChecked(true);
    RightPress(100, 45);  // desktop (2, 1)
    ASSERT_TRUE(Olv2->Visible());
    POINT p = OlvMonitor->Panel4->ClientToScreen(POINT{100, 45});
    EXPECT_EQ(Olv2->Left(), p.x - 168);
    EXPECT_EQ(Olv2->Top(), p.y);
    EXPECT_EQ(Olv2->Width(), 168);
    EXPECT_EQ(Olv2->Height(), 2 * 13);
    ASSERT_EQ(Olv2->ListBox1->Count(), 2);
    EXPECT_EQ(Olv2->ListBox1->Items(0), "another");
    EXPECT_EQ(Olv2->ListBox1->Items(1), std::string(29, 'T'));
    EXPECT_FALSE(TopMost(OlvMonitor->Handle()));
    RightRelease(100, 45);
    EXPECT_FALSE(Olv2->Visible());
    EXPECT_TRUE(TopMost(OlvMonitor->Handle()));

    // Near the screen's left edge the popup starts at 0.
    OlvMonitor->SetBounds(0, 200, 468, 348);
    RightPress(20, 45);
    EXPECT_EQ(Olv2->Left(), 0);
    OptionsDlg->CheckBox4->SetChecked(false);
    RightRelease(20, 45);
    EXPECT_FALSE(TopMost(OlvMonitor->Handle()));
    OptionsDlg->CheckBox4->SetChecked(true);
}

}  // namespace
