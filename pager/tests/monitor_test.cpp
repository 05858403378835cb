// The monitor window: its components, the grid layout, show and hide, auto
// hide, the skin buttons and the close request from outside.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "PagerForms.h"

namespace {

class Monitor : public PagerTest {
protected:
    // Each test starts with the monitor and the options dialog hidden, the auto-hide timer off and
    // the grid panel at 100 by 90, the size the layout cases divide.
    void SetUp() override {
        PagerTest::SetUp();
        OlvMonitor->Hide();
        OptionsDlg->Hide();
        OlvMonitor->Timer2->SetEnabled(false);
        OlvMonitor->Panel4->SetBounds(8, 8, 100, 90);
    }
    // Hiding both forms again keeps a test that showed one of them from leaving it up for the
    // next.
    void TearDown() override {
        OlvMonitor->Hide();
        OptionsDlg->Hide();
        PagerTest::TearDown();
    }
    // A left click on a control of the monitor's main panel, as the mouse gives it.
    static void ClickOn(TControl* Control) {
        // The point is in main-panel coordinates, 3 pixels inside the control's top-left corner;
        // SendMessageA makes both presses finish before the caller's checks.
        HWND panel = OlvMonitor->Panel1->Handle();
        LPARAM at = MAKELPARAM(Control->Left() + 3, Control->Top() + 3);
        SendMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(panel, WM_LBUTTONUP, 0, at);
    }
};

// Only controls tagged 1 or 2 are gathered, in component order, each as hint=caption; Label2 has
// its own tag, 3.
TEST_F(Monitor, ComponentsStandInTheirOrderWithTheirTagsAndHints) {
    EXPECT_EQ(OlvMonitor->Caption(), "Pager monitor");
    std::vector<std::string> hints;
    std::vector<LONG_PTR> tags;
    for (int i = 0; i < OlvMonitor->ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(OlvMonitor->Components(i));
        if (!control || (control->Tag != 1 && control->Tag != 2)) continue;
        hints.push_back(control->Hint() + "=" + control->Caption());
        tags.push_back(control->Tag);
    }
    EXPECT_EQ(hints, (std::vector<std::string>{"Close Desktop Monitor=X", "Help=?", "About=p", "Sticky Windows=\x8F",
                                               "Options=\x83", "Icon desktop 5=5", "Icon desktop 1=1", "Icon desktop 3=3",
                                               "Icon desktop 4=4", "Icon desktop 6=6", "Icon desktop 2=2", "Menu=<"}));
    EXPECT_EQ(tags, (std::vector<LONG_PTR>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 1}));
    EXPECT_EQ(OlvMonitor->Label2->Tag, 3);
    // Within the main panel the picture lies under everything and the grid panel over the buttons.
    TPanel* panel = OlvMonitor->Panel1;
    EXPECT_EQ(panel->Controls(0), OlvMonitor->Image1);
    EXPECT_EQ(panel->Controls(1), OlvMonitor->SpeedButton1);
    EXPECT_EQ(panel->Controls(13), OlvMonitor->Label2);
    EXPECT_EQ(panel->Controls(14), OlvMonitor->Panel4);
    EXPECT_EQ(OlvMonitor->SpeedButton7->Font()->Name(), "Stars1");
    EXPECT_TRUE(OlvMonitor->SpeedButton13->Font()->Style() & fsBold);
    EXPECT_EQ(OlvMonitor->SpeedButton2->Font()->Color(), RGB(0, 128, 64));
}

TEST_F(Monitor, GridLayoutFollowsTheGridPanelAndRefusesBadSizes) {
    struct Case {
        const char* cols;
        const char* rows;
        int colCount, rowCount, cellWidth, cellHeight;
    };
    // The cell size is the integer share of the panel: 100 / 3 = 33 and 90 / 2 = 45, 100 / 19 = 5
    // and 90 / 19 = 4; 20 columns or a zero count leave the 19 by 19 layout, and 1 by 1 fills the
    // whole 100 by 90.
    const Case kCases[] = {
        {"3", "2", 3, 2, 33, 45},     // 100 / 3: the last pixel column belongs to no cell
        {"19", "19", 19, 19, 5, 4},
        {"20", "1", 19, 19, 5, 4},    // refused: the layout stays
        {"0", "2", 19, 19, 5, 4},
        {"2", "0", 19, 19, 5, 4},
        {"1", "1", 1, 1, 100, 90},
    };
    TDrawGrid* grid = OlvMonitor->DrawGrid1;
    // Each case is laid out by one call, not by the fields' own change handlers.
    TNotifyEvent onChange = OptionsDlg->SizeX->OnChange;
    // With the change handlers cleared, setting the texts lays nothing out; each layout comes only
    // from Desktopsize1Click.
    OptionsDlg->SizeX->OnChange = OptionsDlg->SizeY->OnChange = nullptr;
    for (const Case& c : kCases) {
        OptionsDlg->SizeX->SetText(c.cols);
        OptionsDlg->SizeY->SetText(c.rows);
        Olv->Desktopsize1Click(nullptr);
        EXPECT_EQ((std::vector<int>{grid->ColCount(), grid->RowCount(), grid->ColWidths(0), grid->RowHeights(0)}),
                  (std::vector<int>{c.colCount, c.rowCount, c.cellWidth, c.cellHeight}))
            << c.cols << " x " << c.rows;
    }
    // The grid keeps the panel's size through every case.
    EXPECT_EQ((std::vector<int>{grid->Width, grid->Height}), (std::vector<int>{100, 90}));
    // Only a malformed stored value gets here.
    OptionsDlg->SizeX->SetText("x1");
    try {
        Olv->Desktopsize1Click(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
    }
    EXPECT_EQ(grid->ColCount(), 1);
    OptionsDlg->SizeX->OnChange = OptionsDlg->SizeY->OnChange = onChange;
    OptionsDlg->SizeX->SetText("3");
    OptionsDlg->SizeY->SetText("3");
}

// A show with AutoHideOnShow set turns on both timers, clears the flag, makes the window topmost
// and swaps the tray menu's show item for its close item.
TEST_F(Monitor, ShowAndHideSwitchTheMenuTheTimersAndFreeTheMiniWindows) {
    AutoHideOnShow = true;
    OlvMonitor->Show();
    EXPECT_TRUE(Olv->CloseDesktopMonitor1->Visible);
    EXPECT_FALSE(Olv->ShowDesktop1->Visible);
    EXPECT_TRUE(OlvMonitor->Timer1->Enabled());
    EXPECT_TRUE(OlvMonitor->Timer2->Enabled());  // armed by a show from the tray
    EXPECT_FALSE(AutoHideOnShow);
    EXPECT_EQ(GetWindowLongA(OlvMonitor->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST, WS_EX_TOPMOST);

    // Three paint boxes owned by the grid panel stand in for mini windows; the hide must free
    // every one.
    for (int i = 0; i < 3; ++i) new TPaintBox(OlvMonitor->Panel4, OlvMonitor->Panel4);
    OlvMonitor->Hide();
    EXPECT_EQ(OlvMonitor->Panel4->ComponentCount(), 0);
    EXPECT_FALSE(OlvMonitor->Timer1->Enabled());
    EXPECT_TRUE(OlvMonitor->Timer2->Enabled());  // the hide leaves it alone
    EXPECT_TRUE(Olv->ShowDesktop1->Visible);
    EXPECT_FALSE(Olv->CloseDesktopMonitor1->Visible);

    OlvMonitor->Show();  // any other show disarms it
    EXPECT_FALSE(OlvMonitor->Timer2->Enabled());
}

// With the window at (100, 100), a cursor on its left column x = 100 or top row y = 100 counts as
// outside and hides it, as does x = 100 + w, while one pixel in from the far corner counts as
// inside.
TEST_F(Monitor, AutoHideCountsTheLeftAndTopEdgesAsOutside) {
    OlvMonitor->Show();
    SetWindowPos(OlvMonitor->Handle(), nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    int w = OlvMonitor->Width(), h = OlvMonitor->Height();
    struct Case {
        int x, y;
        bool stays;
    };
    const Case kCases[] = {{101, 101, true}, {100 + w - 1, 100 + h - 1, true}, {100, 150, false}, {150, 100, false},
                           {100 + w, 150, false}};
    // Each case shows the window and arms the timer again, since a case that hides it also stops
    // the timer; Timer2Timer is called directly instead of waiting for a tick.
    for (const Case& c : kCases) {
        OlvMonitor->Show();
        OlvMonitor->Timer2->SetEnabled(true);
        SetCursorPos(c.x, c.y);
        OlvMonitor->Timer2Timer(nullptr);
        EXPECT_EQ(OlvMonitor->Visible(), c.stays) << c.x << "," << c.y;
        EXPECT_EQ(OlvMonitor->Timer2->Enabled(), c.stays);
    }
}

// Three buttons open the options dialog at three different pages, pressing SpeedButton11 leaves it
// down and SpeedButton9 up, and SpeedButton1 hides the monitor.
TEST_F(Monitor, SkinButtonPressesReachTheirHandlers) {
    OlvMonitor->Show();
    ClickOn(OlvMonitor->SpeedButton4);
    EXPECT_TRUE(OptionsDlg->Visible());
    EXPECT_EQ(OptionsDlg->PageControl1->ActivePage(), OptionsDlg->TabSheet1);
    ClickOn(OlvMonitor->SpeedButton7);
    EXPECT_EQ(OptionsDlg->PageControl1->ActivePage(), OptionsDlg->TabSheet3);
    ClickOn(OlvMonitor->SpeedButton3);
    EXPECT_EQ(OptionsDlg->PageControl1->ActivePage(), OptionsDlg->TabSheet2);
    ClickOn(OlvMonitor->SpeedButton11);
    EXPECT_TRUE(OlvMonitor->SpeedButton11->Down());
    EXPECT_FALSE(OlvMonitor->SpeedButton9->Down());
    OlvMonitor->SpeedButton9->SetDown(true);
    ClickOn(OlvMonitor->SpeedButton1);
    EXPECT_FALSE(OlvMonitor->Visible());
}

void Pump(DWORD Ms) {
    // Unsigned subtraction keeps the elapsed time right across a GetTickCount wrap; queued
    // messages are dispatched every 10 ms until Ms has passed.
    DWORD start = GetTickCount();
    while (GetTickCount() - start < Ms) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(10);
    }
}

// Sends one synthetic mouse event; Dx and Dy are relative moves unless Flags has
// MOUSEEVENTF_ABSOLUTE, when they are in 0 to 65535 screen units.
void Mouse(DWORD Flags, int Dx = 0, int Dy = 0) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = Flags;
    in.mi.dx = Dx;
    in.mi.dy = Dy;
    SendInput(1, &in, sizeof in);
}

// Real mouse input on the skin picture: the right button opens the tray menu,
// the left one moves the window with the system's move loop.
TEST_F(Monitor, PictureOpensTheTrayMenuOnTheRightAndDragsOnTheLeft) {
    // With Panel2 and Panel3 hidden, the assertion below makes sure that main-panel point (250,
    // 150) is on the picture before any input is sent.
    OlvMonitor->Panel2->Hide();
    OlvMonitor->Panel3->Hide();
    OlvMonitor->Show();
    SetWindowPos(OlvMonitor->Handle(), nullptr, 100, 100, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(100);
    SetCursorPos(100 + 250, 100 + 150);  // on the picture, away from the other elements
    ASSERT_EQ(OlvMonitor->Panel1->ControlAtPos(POINT{250, 150}), OlvMonitor->Image1);

    std::atomic<bool> menuSeen{false};
    // The helper looks for up to 3 s for a window of class #32768, the system's popup-menu class,
    // and then sends Escape whether or not it saw one, so no menu or move loop is left open.
    std::thread closer([&] {
        for (int i = 0; i < 30 && !menuSeen; ++i) {
            Sleep(100);
            if (FindWindowA("#32768", nullptr)) menuSeen = true;
        }
        keybd_event(VK_ESCAPE, 0, 0, 0);  // closes the menu, or ends a move loop
        keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
    });
    Mouse(MOUSEEVENTF_RIGHTDOWN);
    Mouse(MOUSEEVENTF_RIGHTUP);
    Pump(1000);
    closer.join();
    EXPECT_TRUE(menuSeen);
    // The right button must not have moved the window.
    EXPECT_EQ(OlvMonitor->Left(), 100);

    // After 300 ms the cursor steps from (350, 250) by (10, 5) four times to (390, 270), scaled to
    // 0 to 65535 over W - 1 and H - 1; the window must follow by the same (40, 20) to (140, 120).
    std::thread mover([this] {
        Sleep(300);
        for (int i = 1; i <= 4; ++i) {
            int x = 350 + 10 * i, y = 250 + 5 * i;  // absolute, so no pointer acceleration applies
            Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x * 65535 / (W - 1), y * 65535 / (H - 1));
            Sleep(50);
        }
        Mouse(MOUSEEVENTF_LEFTUP);
    });
    Mouse(MOUSEEVENTF_LEFTDOWN);
    Pump(1200);
    mover.join();
    EXPECT_EQ((std::vector<int>{OlvMonitor->Left(), OlvMonitor->Top()}), (std::vector<int>{140, 120}));
    // No window may keep the mouse capture once the move loop has ended.
    EXPECT_EQ(GetCapture(), nullptr);
}

// Deactivation gives Panel3 the inactive caption colour and activation the active one.
TEST_F(Monitor, ActivationColoursTheEditorTitleBar) {
    OlvMonitor->FormDeactivate(nullptr);
    EXPECT_EQ(OlvMonitor->Panel3->Color(), clInactiveCaption);
    OlvMonitor->FormActivate(nullptr);
    EXPECT_EQ(OlvMonitor->Panel3->Color(), clActiveCaption);
}

}  // namespace
