// The stand-in shell taskbar keeps the promises the clock library relies on.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShellTaskbar.h"
#include "TestSupport.h"

namespace {

// A thread timer: the identifier passed in is the one SetTimer returned, and killing it makes it
// fire only once. EndMenu then closes the menu this thread has open.
void CALLBACK CloseMenuSoon(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    EndMenu();
}

class StandInTaskbar : public ::testing::Test {
protected:
    HWND taskbar = nullptr, notify = nullptr, clock = nullptr;
    MessageLog taskbarLog, clockLog;
    // The work area from before the taskbar existed, which must come back after the taskbar is
    // destroyed.
    RECT workBefore{};

    void SetUp() override
    {
        workBefore = WorkArea();
        taskbar = CreateShellTaskbar(GetModuleHandleA(nullptr));
        ASSERT_NO_FATAL_FAILURE(FindShellClock(taskbar, notify, clock));
        ASSERT_EQ(GetWindowThreadProcessId(clock, nullptr), GetCurrentThreadId());
        taskbarLog.Attach(taskbar);
        clockLog.Attach(clock);
    }
    void TearDown() override
    {
        // The logs detach before the windows go, and the pump then delivers what the destruction
        // left queued.
        clockLog.Detach();
        taskbarLog.Detach();
        DestroyWindow(taskbar);
        PumpMessages(20);
    }

    static RECT WorkArea()
    {
        RECT rc{};
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &rc, 0);
        return rc;
    }

    RECT ClockRect()
    {
        RECT rc;
        GetWindowRect(clock, &rc);
        return rc;
    }

    void Click(POINT pt, DWORD down, DWORD up)
    {
        SetCursorPos(pt.x, pt.y);
        INPUT in[2]{};
        in[0].type = in[1].type = INPUT_MOUSE;
        in[0].mi.dwFlags = down;
        in[1].mi.dwFlags = up;
        // Press and release go in a single SendInput call at the cursor's point.
        SendInput(2, in, sizeof(INPUT));
    }
};

TEST_F(StandInTaskbar, LaysOutTheClockAtTheSizeItAnswersOnBothMessages)
{
    // Both messages must make the taskbar ask the clock its size once and lay it out. The widths
    // 97 and 150 differ so that each layout can be seen.
    for (UINT msg : {UINT(WM_TRAY_CLOCK_SIZE), UINT(WM_EXITSIZEMOVE)}) {
        SCOPED_TRACE(msg);
        int cx = msg == WM_EXITSIZEMOVE ? 150 : 97;
        // Returning true makes the log answer in the clock's place, with width cx and height 20.
        clockLog.answer = [cx](UINT m, WPARAM, LPARAM, LRESULT* r) {
            if (m != WM_TRAY_CLOCK_SIZE)
                return false;
            *r = MAKELRESULT(cx, 20);
            return true;
        };
        clockLog.Clear();
        SendMessageA(taskbar, msg, 0, 0);
        EXPECT_EQ(clockLog.Count(WM_TRAY_CLOCK_SIZE), 1);
        RECT rc = ClockRect(), rcBar;
        GetWindowRect(taskbar, &rcBar);
        EXPECT_EQ(rc.right - rc.left, cx);
        EXPECT_EQ(rc.bottom - rc.top, 20);
        // The clock sits at the bar's right end, within 20 pixels of the edge.
        EXPECT_LE(rc.right, rcBar.right);
        EXPECT_GT(rc.right, rcBar.right - 20);
    }
    // A clock taller than the bar makes the bar grow upwards.
    clockLog.answer = [](UINT m, WPARAM, LPARAM, LRESULT* r) {
        *r = MAKELRESULT(60, 50);
        return m == WM_TRAY_CLOCK_SIZE;
    };
    SendMessageA(taskbar, WM_EXITSIZEMOVE, 0, 0);
    RECT rcBar;
    GetWindowRect(taskbar, &rcBar);
    // The bar keeps its bottom at the screen's bottom and grows to at least the clock's 50 plus 4.
    EXPECT_EQ(rcBar.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_GE(rcBar.bottom - rcBar.top, 50 + 4);
}

std::string Str(const RECT& rc)
{
    // Rectangles are compared as text so that a failure prints all four sides.
    return "(" + std::to_string(rc.left) + ", " + std::to_string(rc.top) + ")-(" + std::to_string(rc.right) + ", " +
           std::to_string(rc.bottom) + ")";
}

// As a shell's taskbar: its strip is not work area while it stands, the strip
// follows the bar as it grows, and the work area is given back when it ends.
TEST_F(StandInTaskbar, ReservesItsStripOfTheWorkAreaAndGivesItBack)
{
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN), cyScreen = GetSystemMetrics(SM_CYSCREEN);
    // At the bar's normal height, the work area is the screen minus the bar's strip.
    EXPECT_EQ(Str(WorkArea()), Str({0, 0, cxScreen, cyScreen - kTaskbarHeight}));

    clockLog.answer = [](UINT m, WPARAM, LPARAM, LRESULT* r) {
        *r = MAKELRESULT(60, 50);
        return m == WM_TRAY_CLOCK_SIZE;
    };
    SendMessageA(taskbar, WM_EXITSIZEMOVE, 0, 0);
    RECT rcBar;
    GetWindowRect(taskbar, &rcBar);
    ASSERT_LT(rcBar.top, cyScreen - kTaskbarHeight);
    // After the bar grows, the work area ends where the bar now starts.
    EXPECT_EQ(Str(WorkArea()), Str({0, 0, cxScreen, rcBar.top}));

    clockLog.answer = nullptr;
    DestroyWindow(taskbar);
    EXPECT_EQ(Str(WorkArea()), Str(workBefore));
}

TEST_F(StandInTaskbar, TheShellsOwnClockAnswersWithTheSizeOfItsText)
{
    // The shell's clock must answer with a width above 20 and a height above 8, and be laid out at
    // that width.
    LRESULT r = SendMessageA(clock, WM_TRAY_CLOCK_SIZE, 0, 0);
    EXPECT_GT(LOWORD(r), 20);
    EXPECT_GT(HIWORD(r), 8);
    RECT rc = ClockRect();
    EXPECT_EQ(rc.right - rc.left, LOWORD(r));
}

TEST_F(StandInTaskbar, TheTaskbarPositionQueryFindsATaskbar)
{
    APPBARDATA abd{};
    abd.cbSize = sizeof abd;
    ASSERT_TRUE(SHAppBarMessage(ABM_GETTASKBARPOS, &abd));
    EXPECT_EQ(abd.rc.bottom, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(StandInTaskbar, PressesOnTheClockReachTheTaskbarAsNonClientMessagesWithScreenPoints)
{
    RECT rc = ClockRect();
    POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    Click(pt, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(PumpUntil([&] { return taskbarLog.Count(WM_NCLBUTTONDOWN) == 1; }, 2000));
    for (const auto& e : taskbarLog.entries)
        if (e.msg == WM_NCLBUTTONDOWN) {
            // The point is in screen coordinates. The casts to short keep negative coordinates
            // signed.
            EXPECT_EQ(short(LOWORD(e.lParam)), pt.x);
            EXPECT_EQ(short(HIWORD(e.lParam)), pt.y);
        }
    // A second click inside the double-click time arrives as a non-client double click, and the
    // clock itself never receives a client press.
    Click(pt, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(PumpUntil([&] { return taskbarLog.Count(WM_NCLBUTTONDBLCLK) == 1; }, 2000));
    EXPECT_EQ(clockLog.Count(WM_LBUTTONDOWN), 0);
}

TEST_F(StandInTaskbar, TheContextMenuIsBuiltAfreshWithItem408)
{
    HMENU seen[2] = {};
    int opened = 0;
    taskbarLog.answer = [&](UINT m, WPARAM w, LPARAM, LRESULT*) {
        // Only the first two openings are recorded, and each must carry the exit item.
        if (m == WM_INITMENU && opened < 2) {
            seen[opened++] = reinterpret_cast<HMENU>(w);
            EXPECT_NE(GetMenuState(reinterpret_cast<HMENU>(w), IDM_TASKBAR_EXIT, MF_BYCOMMAND), UINT(-1));
            // Close it again from inside the menu's own loop.
            SetTimer(nullptr, 0, 100, CloseMenuSoon);
        }
        return false;
    };
    RECT rc = ClockRect();
    for (int i = 0; i < 2; ++i) {
        Click({rc.left + 2, rc.top + 2}, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        ASSERT_TRUE(PumpUntil([&] { return opened == i + 1; }, 3000));
        PumpMessages(300);
    }
    // The first menu no longer exists after it closed, so the second opening was built anew.
    EXPECT_FALSE(IsMenu(seen[0]));  // destroyed when it closed
}

TEST_F(StandInTaskbar, TheClockTooltipAsksTheTaskbarForItsTextAndPopsOnTimer4)
{
    std::vector<UINT> codes;  // notification codes, read while their data is live
    taskbarLog.answer = [&](UINT m, WPARAM w, LPARAM l, LRESULT* r) {
        if (m != WM_NOTIFY)
            return false;
        auto* nm = reinterpret_cast<NMHDR*>(l);
        codes.push_back(nm->code);
        // Both the sender and idFrom are the clock's handle.
        EXPECT_EQ(reinterpret_cast<HWND>(w), clock);
        EXPECT_EQ(reinterpret_cast<HWND>(nm->idFrom), clock);
        if (nm->code != TTN_NEEDTEXTW)
            return false;
        lstrcpyW(reinterpret_cast<NMTTDISPINFOW*>(l)->szText, L"Tip text");
        *r = 0;
        return true;
    };
    RECT rc = ClockRect();
    SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
    HWND tip = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&] {
            tip = FindWindowA("ShellTaskbarClockTip", nullptr);
            return tip && IsWindowVisible(tip);
        },
        3000));
    // The tip asks for wide text, then shows, and nothing else happens in between.
    EXPECT_EQ(codes, (std::vector<UINT>{UINT(TTN_NEEDTEXTW), UINT(TTN_SHOW)}));
    // Timer 3 leaves the tip up, while timer 4 pops it and sends TTN_POP.
    SendMessageA(tip, WM_TIMER, 3, 0);
    EXPECT_TRUE(IsWindowVisible(tip));
    SendMessageA(tip, WM_TIMER, kTipPopTimer, 0);
    EXPECT_FALSE(IsWindowVisible(tip));
    EXPECT_EQ(codes.back(), UINT(TTN_POP));
}

// What the menu window of the open taskbar menu gets, recorded by a subclass
// made at WM_INITMENU as a clock library would make it.
struct MenuWindowLog {
    // Static because a window procedure has no object. pfnNext holds the replaced procedure, and
    // every message is passed on to it.
    static inline WNDPROC pfnNext = nullptr;
    static inline int buttonUps = 0, enters = 0;
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        // Counts each 0x1EF message as a button release and each Return key press as an Enter.
        buttonUps += msg == 0x1EF;
        enters += msg == WM_KEYDOWN && wParam == VK_RETURN;
        return CallWindowProcA(pfnNext, hwnd, msg, wParam, lParam);
    }
};

// Enter on the first item.
void CALLBACK PressEnter(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    // The first Down highlights the first item.
    INPUT in[4]{};
    for (INPUT& i : in)
        i.type = INPUT_KEYBOARD;
    // Key downs and key ups alternate: Down first, then Return.
    in[0].ki.wVk = in[1].ki.wVk = VK_DOWN;
    in[2].ki.wVk = in[3].ki.wVk = VK_RETURN;
    in[1].ki.dwFlags = in[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, in, sizeof(INPUT));
}

// The first item, chosen by a real button release.
void CALLBACK ReleaseOnFirstItem(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    HWND menu = FindWindowA("#32768", nullptr);
    RECT rc;
    GetWindowRect(menu, &rc);
    // A point 20 by 8 pixels into the menu lies on its first item.
    SetCursorPos(rc.left + 20, rc.top + 8);
    INPUT in[3]{};
    in[0].type = in[1].type = in[2].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(3, in, sizeof(INPUT));
}

TEST_F(StandInTaskbar, TheMenuWindowHearsOfTheChoiceAndOnlyTheShellsOwnItemsAreCarriedOut)
{
    struct Case {
        const char* name;
        TIMERPROC choose;
        UINT firstItem;   // put at the top of the menu at WM_INITMENU, or 0
        UINT expectedCommand;  // reaching the taskbar as WM_COMMAND, or 0
        int buttonUps, enters;
    } cases[] = {
        {"the shell's item by mouse", ReleaseOnFirstItem, 0, IDM_TASKBAR_LAYOUT, 1, 0},
        {"another's item by mouse", ReleaseOnFirstItem, 999, 0, 1, 0},
        {"another's item by Enter", PressEnter, 999, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWindowLog::buttonUps = MenuWindowLog::enters = 0;
        taskbarLog.answer = [&](UINT m, WPARAM w, LPARAM, LRESULT*) {
            if (m != WM_INITMENU)
                return false;
            // Another's item goes at the top, so the first item chosen is then not the shell's.
            if (c.firstItem)
                InsertMenuA(reinterpret_cast<HMENU>(w), 0, MF_BYPOSITION | MF_STRING, c.firstItem, "Another's");
            HWND menu = FindWindowA("#32768", nullptr);
            // The menu window is subclassed while it is open.
            MenuWindowLog::pfnNext = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(menu, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MenuWindowLog::Proc)));
            SetTimer(nullptr, 0, 100, c.choose);
            SetTimer(nullptr, 0, 3000, CloseMenuSoon);  // should the choice not close it
            return false;
        };
        taskbarLog.Clear();
        ShowTaskbarMenu(taskbar, 300, 500);
        // Cleared once ShowTaskbarMenu returns, so no later WM_INITMENU runs this case's answer.
        taskbarLog.answer = nullptr;
        PumpMessages(50);
        // The menu window must hear the release or the Enter in every case, but only the shell's
        // own item reaches the taskbar as WM_COMMAND.
        EXPECT_EQ(MenuWindowLog::buttonUps, c.buttonUps);
        EXPECT_EQ(MenuWindowLog::enters, c.enters);
        EXPECT_EQ(taskbarLog.Count(WM_COMMAND), c.expectedCommand ? 1 : 0);
        if (c.expectedCommand) {
            EXPECT_EQ(taskbarLog.Count(WM_COMMAND, c.expectedCommand), 1);
        }
    }
}

TEST_F(StandInTaskbar, TheBarHasASecondTooltipThatAsksInAnsi)
{
    HWND barTip = FindWindowA("ShellTaskbarBarTip", nullptr);
    ASSERT_NE(barTip, nullptr);
    std::vector<UINT> codes;
    taskbarLog.answer = [&](UINT m, WPARAM, LPARAM l, LRESULT*) {
        // Only the bar tip's notifications are kept, told apart by an idFrom equal to the
        // taskbar's handle.
        if (m == WM_NOTIFY && reinterpret_cast<NMHDR*>(l)->idFrom == reinterpret_cast<UINT_PTR>(taskbar))
            codes.push_back(reinterpret_cast<NMHDR*>(l)->code);
        return false;
    };
    RECT rcBar;
    GetWindowRect(taskbar, &rcBar);
    SetCursorPos(rcBar.left + 40, (rcBar.top + rcBar.bottom) / 2);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &in, sizeof in);
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(barTip) != FALSE; }, 3000));
    // Unlike the clock's tip, the bar's tip asks for its text in ANSI.
    EXPECT_EQ(codes, (std::vector<UINT>{UINT(TTN_NEEDTEXTA), UINT(TTN_SHOW)}));
    char sz[80] = "";
    GetWindowTextA(barTip, sz, sizeof sz);
    EXPECT_STREQ(sz, "Taskbar");
    // PopTip must hide the tip and end the notifications with TTN_POP.
    PopTip(barTip);
    EXPECT_FALSE(IsWindowVisible(barTip));
    EXPECT_EQ(codes.back(), UINT(TTN_POP));
    taskbarLog.answer = nullptr;
}

}  // namespace
