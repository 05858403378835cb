// The stand-in shell taskbar keeps the promises the clock library relies on.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <vector>

#include "ShellTaskbar.h"
#include "TestSupport.h"

namespace {

void CALLBACK CloseMenuSoon(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    EndMenu();
}

class StandInTaskbar : public ::testing::Test {
protected:
    HWND taskbar = nullptr, notify = nullptr, clock = nullptr;
    MessageLog taskbarLog, clockLog;

    void SetUp() override
    {
        taskbar = CreateShellTaskbar(GetModuleHandleA(nullptr));
        ASSERT_NO_FATAL_FAILURE(FindShellClock(taskbar, notify, clock));
        ASSERT_EQ(GetWindowThreadProcessId(clock, nullptr), GetCurrentThreadId());
        taskbarLog.Attach(taskbar);
        clockLog.Attach(clock);
    }
    void TearDown() override
    {
        clockLog.Detach();
        taskbarLog.Detach();
        DestroyWindow(taskbar);
        PumpMessages(20);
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
        SendInput(2, in, sizeof(INPUT));
    }
};

TEST_F(StandInTaskbar, LaysOutTheClockAtTheSizeItAnswersOnBothMessages)
{
    for (UINT msg : {UINT(WM_TRAY_CLOCK_SIZE), UINT(WM_EXITSIZEMOVE)}) {
        SCOPED_TRACE(msg);
        int cx = msg == WM_EXITSIZEMOVE ? 150 : 97;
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
    EXPECT_EQ(rcBar.bottom, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_GE(rcBar.bottom - rcBar.top, 50 + 4);
}

TEST_F(StandInTaskbar, TheShellsOwnClockAnswersWithTheSizeOfItsText)
{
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
            EXPECT_EQ(short(LOWORD(e.lParam)), pt.x);
            EXPECT_EQ(short(HIWORD(e.lParam)), pt.y);
        }
    Click(pt, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(PumpUntil([&] { return taskbarLog.Count(WM_NCLBUTTONDBLCLK) == 1; }, 2000));
    EXPECT_EQ(clockLog.Count(WM_LBUTTONDOWN), 0);
}

TEST_F(StandInTaskbar, TheContextMenuIsBuiltAfreshWithItem408)
{
    HMENU seen[2] = {};
    int opened = 0;
    taskbarLog.answer = [&](UINT m, WPARAM w, LPARAM, LRESULT*) {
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
    EXPECT_EQ(codes, (std::vector<UINT>{UINT(TTN_NEEDTEXTW), UINT(TTN_SHOW)}));
    SendMessageA(tip, WM_TIMER, 3, 0);
    EXPECT_TRUE(IsWindowVisible(tip));
    SendMessageA(tip, WM_TIMER, kTipPopTimer, 0);
    EXPECT_FALSE(IsWindowVisible(tip));
    EXPECT_EQ(codes.back(), UINT(TTN_POP));
}

}  // namespace
