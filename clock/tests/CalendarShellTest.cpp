// The month calendar inside the stand-in shell, driven from this process as a
// person drives it: the clock's command, keys, mouse and menu; read back by
// caption, place and registry.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "CalendarSupport.h"
#include "TestSupport.h"

namespace {

TEST_F(CalendarShell, OpensFromTheClocksCommandAboveTheTaskbarAtTheRightOnTop)
{
    HKEY hKey;
    ASSERT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, kCalendarKey, 0, KEY_READ, &hKey), ERROR_SUCCESS);
    HWND cal = OpenCalendar();
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(Caption(cal), MonthCaption(today.wYear, today.wMonth));

    // First opening made the key, empty but for nothing written yet.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kCalendarKey, 0, KEY_READ, &hKey), ERROR_SUCCESS);
    RegCloseKey(hKey);

    LONG_PTR exStyle = GetWindowLongPtrA(cal, GWL_EXSTYLE);
    EXPECT_EQ(exStyle & (WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE | WS_EX_TOPMOST),
              WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE | WS_EX_TOPMOST);
    EXPECT_EQ(exStyle & WS_EX_APPWINDOW, 0);
    LONG_PTR style = GetWindowLongPtrA(cal, GWL_STYLE);
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), WS_POPUP | WS_CAPTION | WS_SYSMENU);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);

    // Its bottom-right corner on the corner of the shell's work area, which
    // the taskbar at the bottom of the screen leaves out: the calendar stands
    // on the taskbar's top edge, the clock in view.
    RECT bar, rc, overlap;
    GetWindowRect(taskbar, &bar);
    GetWindowRect(cal, &rc);
    EXPECT_EQ(rc.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(rc.bottom, bar.top);
    EXPECT_FALSE(IntersectRect(&overlap, &rc, &bar));

    // Seven columns of five average characters; eight rows of the font's height + 3, and 10.
    TEXTMETRICA tm = MetricsOf(CreateStatusFont());
    RECT client;
    GetClientRect(cal, &client);
    EXPECT_EQ(client.right, 7 * 5 * tm.tmAveCharWidth);
    EXPECT_EQ(client.bottom, 8 * (tm.tmHeight + tm.tmExternalLeading + 3) + 10);

    // The command again shows the same window.
    EXPECT_EQ(OpenCalendar(), cal);
}

TEST_F(CalendarShell, KeysAndCommandsPageMonthsAndYears)
{
    HWND cal = OpenCalendar();
    ASSERT_NE(cal, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == cal; }, 2000));
    const int now = MonthIndex(today.wYear, today.wMonth);

    struct KeyCase {
        WORD vk;
        bool ctrl;
        int expected;  // months from now
    };
    const KeyCase kKeys[] = {
        {VK_NEXT, false, 1},  {VK_NEXT, false, 2}, {VK_PRIOR, false, 1}, {VK_NEXT, true, 13},
        {VK_PRIOR, true, 1},  {VK_PRIOR, true, -11}, {VK_HOME, false, 0}, {VK_PRIOR, false, -1},
        {'A', false, -1},     {VK_HOME, false, 0},
    };
    for (const KeyCase& k : kKeys) {
        Key(k.vk, k.ctrl);
        EXPECT_TRUE(PumpUntil([&] { return ShownMonth(cal) == now + k.expected; }, 2000))
            << "key " << k.vk << (k.ctrl ? " with Ctrl" : "") << " shows " << Caption(cal);
    }

    // Month commands wrap at the year's ends; year commands keep the month.
    int shown = now;
    auto step = [&](WORD id, int months) {
        Command(cal, id);
        shown += months;
        EXPECT_EQ(Caption(cal), MonthCaption(shown / 12, shown % 12 + 1)) << "command " << id;
    };
    for (int i = 0; i < 13; i++)
        step(IDM_PREV_MONTH, -1);
    for (int i = 0; i < 26; i++)
        step(IDM_NEXT_MONTH, 1);
    step(IDM_PREV_YEAR, -12);
    step(IDM_NEXT_YEAR, 12);
    step(1234, 0);
    step(IDM_TODAY, now - shown);
}

TEST_F(CalendarShell, MenuTogglesWriteTheirValues)
{
    HWND cal = OpenCalendar();
    ASSERT_NE(cal, nullptr);
    const struct {
        WORD id;
        const char* name;
    } kToggles[] = {{IDM_STAY_ON_TOP, "TopMost"}, {IDM_SAVE_POSITION, "SaveWindow"}, {IDM_WEEK_NUMBERS, "WeekNumbers"}};
    for (const auto& t : kToggles) {
        DWORD v = 7;
        EXPECT_FALSE(ReadCalendarDword(t.name, &v));
        Command(cal, t.id);
        EXPECT_TRUE(ReadCalendarDword(t.name, &v) && v == 1) << t.name;
        Command(cal, t.id);
        EXPECT_TRUE(ReadCalendarDword(t.name, &v) && v == 0) << t.name;
    }
    // Week numbers switched on keep the window's width.
    RECT before, after;
    GetWindowRect(cal, &before);
    Command(cal, IDM_WEEK_NUMBERS);
    GetWindowRect(cal, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
}

TEST_F(CalendarShell, EscapeClosesAndWritesLeftAndTopEvenWithoutSaveWindow)
{
    HWND cal = OpenCalendar();
    ASSERT_NE(cal, nullptr);
    RECT rc;
    GetWindowRect(cal, &rc);
    PostMessageA(cal, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(Closed());
    DWORD left = 0, top = 0;
    EXPECT_TRUE(ReadCalendarDword("Left", &left));
    EXPECT_TRUE(ReadCalendarDword("Top", &top));
    EXPECT_EQ(LONG(left), rc.left);
    EXPECT_EQ(LONG(top), rc.top);
}

// A saved place is used when SaveWindow is set and both halves are set and it
// lies on a screen; otherwise the corner by the taskbar.
TEST_F(CalendarShell, SavedPlacesOnAndOffTheScreen)
{
    HWND cal = OpenCalendar();
    ASSERT_NE(cal, nullptr);
    RECT corner;
    GetWindowRect(cal, &corner);
    PostMessageA(cal, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(Closed());

    struct Case {
        DWORD saveWindow;
        LONG left, top;
        bool expectSaved;
    };
    const Case kCases[] = {
        {1, 100, 120, true},   {0, 100, 120, false},  {1, 200, -1, false},
        {1, -1, 300, false},   {1, 5000, 5000, false}, {1, -3000, 100, false}, {1, -20, 50, true},
    };
    for (const Case& c : kCases) {
        WriteCalendarDword("SaveWindow", c.saveWindow);
        WriteCalendarDword("Left", DWORD(c.left));
        WriteCalendarDword("Top", DWORD(c.top));
        cal = OpenCalendar();
        ASSERT_NE(cal, nullptr);
        RECT rc;
        GetWindowRect(cal, &rc);
        POINT expected = c.expectSaved ? POINT{c.left, c.top} : POINT{corner.left, corner.top};
        EXPECT_EQ(rc.left, expected.x) << c.saveWindow << " (" << c.left << ", " << c.top << ")";
        EXPECT_EQ(rc.top, expected.y) << c.saveWindow << " (" << c.left << ", " << c.top << ")";
        PostMessageA(cal, WM_KEYDOWN, VK_ESCAPE, 0);
        ASSERT_TRUE(Closed());
    }
}

TEST_F(CalendarShell, FocusLossClosesItUnlessItStaysOnTop)
{
    HWND other = CreateWindowExA(0, "STATIC", "elsewhere", WS_POPUP | WS_VISIBLE, 10, 10, 80, 40, nullptr, nullptr,
                                 nullptr, nullptr);
    HWND cal = OpenCalendar();
    ASSERT_NE(cal, nullptr);
    // Wine may hand the focus back to the window shown before: the calendar
    // must hold it before it can lose it.
    ASSERT_TRUE(TakeForeground(cal));
    EXPECT_TRUE(TakeForeground(other));
    EXPECT_TRUE(Closed());

    WriteCalendarDword("TopMost", 1);
    cal = OpenCalendar();
    ASSERT_NE(cal, nullptr);
    EXPECT_NE(GetWindowLongPtrA(cal, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
    EXPECT_NE(GetWindowLongPtrA(cal, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    ASSERT_TRUE(TakeForeground(cal));
    EXPECT_TRUE(TakeForeground(other));
    PumpMessages(300);
    PostMessageA(cal, WM_KEYDOWN, VK_ESCAPE, 0);
    PumpMessages(300);
    EXPECT_EQ(FindCalendar(), cal);
    // Still closed by its own close box (Alt+F4 and the like).
    PostMessageA(cal, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(Closed());
    DestroyWindow(other);
}

class CalendarRepeat : public CalendarShell {
protected:
    HWND cal = nullptr;
    int start = 0;

    // Presses the previous month's footer area with the real mouse.
    void PressPreviousMonth()
    {
        cal = OpenCalendar();
        ASSERT_NE(cal, nullptr);
        CaptureClient(cal);  // painted, so the press areas are known
        CalendarLayout l = LayoutOf(cal, false);
        POINT pt{l.cw / 4, (l.FooterY() + l.ch) / 2};
        ClientToScreen(cal, &pt);
        SetCursorPos(pt.x, pt.y);
        start = ShownMonth(cal);
        Mouse(MOUSEEVENTF_LEFTDOWN);
    }

    int Stepped() { return start - ShownMonth(cal); }
};

TEST_F(CalendarRepeat, StepsAtOnceAfterHalfASecondAndOftenUntilReleased)
{
    ASSERT_NO_FATAL_FAILURE(PressPreviousMonth());
    EXPECT_TRUE(PumpUntil([&] { return Stepped() == 1; }, 300));
    PumpMessages(150);
    EXPECT_EQ(Stepped(), 1) << "the repeat waits half a second";
    EXPECT_TRUE(PumpUntil([&] { return Stepped() >= 6; }, 2000)) << Stepped();
    Mouse(MOUSEEVENTF_LEFTUP);
    PumpMessages(150);
    int after = Stepped();
    PumpMessages(400);
    EXPECT_EQ(Stepped(), after) << "the release stops it";

    // A press outside both areas does nothing.
    POINT pt{LayoutOf(cal, false).cw / 2, 30};
    ClientToScreen(cal, &pt);
    SetCursorPos(pt.x, pt.y);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    Mouse(MOUSEEVENTF_LEFTUP);
    PumpMessages(700);
    EXPECT_EQ(Stepped(), after);
}

TEST_F(CalendarRepeat, CancelModeStopsItWithoutARelease)
{
    ASSERT_NO_FATAL_FAILURE(PressPreviousMonth());
    EXPECT_TRUE(PumpUntil([&] { return Stepped() >= 3; }, 2000)) << Stepped();
    DWORD_PTR r;
    SendMessageTimeoutA(cal, WM_CANCELMODE, 0, 0, SMTO_ABORTIFHUNG, 2000, &r);
    PumpMessages(100);
    int after = Stepped();
    PumpMessages(500);
    EXPECT_EQ(Stepped(), after) << "losing the capture stops the repeat";
    Mouse(MOUSEEVENTF_LEFTUP);
}

class CalendarMenu : public CalendarShell {
protected:
    HWND MenuWindow()
    {
        HWND h = nullptr;
        PumpUntil([&] { return (h = FindWindowA("#32768", nullptr)) != nullptr && IsWindowVisible(h); }, 3000);
        return h;
    }
    bool MenuClosed()
    {
        return PumpUntil([&] {
            HWND h = FindWindowA("#32768", nullptr);
            return !h || !IsWindowVisible(h);
        }, 3000);
    }
};

TEST_F(CalendarMenu, FromTheKeyboardItOpensAtTheWindow)
{
    // Away from the screen's edges, so the menu has room where it is asked to open.
    WriteCalendarDword("SaveWindow", 1);
    WriteCalendarDword("Left", 100);
    WriteCalendarDword("Top", 100);
    HWND cal = OpenCalendar();
    ASSERT_NE(cal, nullptr);
    POINT origin{0, 0};
    ClientToScreen(cal, &origin);

    PostMessageA(cal, WM_CONTEXTMENU, WPARAM(cal), LPARAM(-1));
    HWND menu = MenuWindow();
    ASSERT_NE(menu, nullptr);
    RECT rc;
    GetWindowRect(menu, &rc);
    EXPECT_EQ(rc.left, origin.x);
    EXPECT_EQ(rc.top, origin.y);
    PostMessageA(cal, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(MenuClosed());
    EXPECT_EQ(FindCalendar(), cal) << "Escape closed the menu, not the calendar";
}

TEST_F(CalendarMenu, PointsLeftOfTheScreenAreSigned)
{
    HWND cal = OpenCalendar();
    ASSERT_NE(cal, nullptr);
    PostMessageA(cal, WM_CONTEXTMENU, WPARAM(cal), MAKELPARAM(-30, 200));
    HWND menu = MenuWindow();
    ASSERT_NE(menu, nullptr);
    RECT rc;
    GetWindowRect(menu, &rc);
    // Read unsigned, -30 would be 65506 and the menu would hug the right edge.
    EXPECT_LT(rc.left, GetSystemMetrics(SM_CXSCREEN) / 2);
    EXPECT_EQ(rc.top, 200);
    PostMessageA(cal, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(MenuClosed());
}

TEST_F(CalendarMenu, ItsFirstItemTogglesStayOnTop)
{
    HWND cal = OpenCalendar();
    ASSERT_NE(cal, nullptr);
    POINT pt{20, 20};
    ClientToScreen(cal, &pt);
    PostMessageA(cal, WM_CONTEXTMENU, WPARAM(cal), MAKELPARAM(pt.x, pt.y));
    ASSERT_NE(MenuWindow(), nullptr);
    PostMessageA(cal, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageA(cal, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(MenuClosed());
    DWORD v = 0;
    EXPECT_TRUE(PumpUntil([&] { return ReadCalendarDword("TopMost", &v) && v == 1; }, 2000));
}

TEST_F(CalendarMenu, ShiftF10OpensItAtTheWindow)
{
    WriteCalendarDword("SaveWindow", 1);
    WriteCalendarDword("Left", 100);
    WriteCalendarDword("Top", 100);
    HWND cal = OpenCalendar();
    ASSERT_NE(cal, nullptr);
    ASSERT_TRUE(TakeForeground(cal));
    POINT origin{0, 0};
    ClientToScreen(cal, &origin);
    Key(VK_F10, false, true);
    HWND menu = MenuWindow();
    ASSERT_NE(menu, nullptr);
    RECT rc;
    GetWindowRect(menu, &rc);
    EXPECT_EQ(rc.left, origin.x);
    EXPECT_EQ(rc.top, origin.y);
    Key(VK_ESCAPE);
    ASSERT_TRUE(MenuClosed());
}

}  // namespace
