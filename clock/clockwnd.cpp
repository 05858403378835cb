// The tray clock's replacement procedure: the once-a-second tick, painting, the size answer and menu commands.
#include "clockwnd.h"

#include <algorithm>

#include <shellapi.h>

#include "calendar/calendar.h"
#include "clockpaint.h"
#include "quandrix.h"
#include "settings.h"
#include "settingsblock.h"
#include "sysinfo.h"
#include "taskbar.h"

namespace {

WORD wLastSecond = 0xFFFF;

void Clock_OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RenderClock(hwnd, hdc);
    EndPaint(hwnd, &ps);
}

// Renews the shown time within about 54 ms of each new second while painting
// only once a second: 980 ms after a paint, then short polls until the second turns.
void Clock_OnTick(HWND hwnd)
{
    KillTimer(hwnd, TIMER_CLOCK_TICK);
    SYSTEMTIME st;
    GetLocalTime(&st);
    if (st.wSecond == wLastSecond) {
        SetTimer(hwnd, TIMER_CLOCK_TICK, 54, nullptr);
        return;
    }
    stNow = st;
    SampleCpuUsage();
    RenderClock(hwnd, nullptr);
    SetTimer(hwnd, TIMER_CLOCK_TICK, 980, nullptr);
    wLastSecond = stNow.wSecond;
    // The taskbar answers by asking the clock for its size again.
    SendMessageA(hwndTaskbar, WM_CLOCK_SIZE, 0, 0);
}

void Clock_OnCommand(WORD id)
{
    switch (id) {
    case IDM_HELP:
        ShowQuandrixHelp();
        break;
    case IDM_CALENDAR:
        ShowCalendar(hSelf);
        break;
    case IDM_COPY:
        CopyClockTextToClipboard();
        break;
    case IDM_EXIT:
        RunSettingsProgram(TRUE);
        break;
    case IDM_PROPERTIES:
        RunSettingsProgram(FALSE);
        break;
    default:
        break;
    }
}

}  // namespace

int GetTaskbarEdge(RECT* prcTaskbar)
{
    APPBARDATA abd{};
    abd.cbSize = sizeof abd;
    if (!SHAppBarMessage(ABM_GETTASKBARPOS, &abd))
        return ABE_BOTTOM;
    const RECT& rc = abd.rc;
    int edge;
    if (rc.top > 4)
        edge = ABE_BOTTOM;
    else if (rc.bottom < GetSystemMetrics(SM_CYSCREEN) - 5)
        edge = ABE_TOP;
    else if (rc.right < GetSystemMetrics(SM_CXSCREEN) - 5)
        edge = ABE_LEFT;
    else if (rc.left > 4)
        edge = ABE_RIGHT;
    else
        edge = ABE_BOTTOM;
    if (prcTaskbar)
        *prcTaskbar = rc;
    return edge;
}

LRESULT CalcClockSize(HWND hwnd, LRESULT shellSize)
{
    if (!IsWindowVisible(hwnd))
        return shellSize;
    SIZE text = MeasureClockFormat(hwnd);
    int edge = GetTaskbarEdge(nullptr);
    if (edge == ABE_LEFT || edge == ABE_RIGHT) {
        RECT rcTaskbar{};
        GetWindowRect(hwndTaskbar, &rcTaskbar);
        nClockWidth = rcTaskbar.right - rcTaskbar.left - 10;
        nClockHeight = std::min<int>(text.cy + 4, GetSystemMetrics(SM_CYSCREEN) / 2);
    } else {
        int width = (curSettings.bFlags2 & CSF2_FIXED_WIDTH) ? curSettings.nFixedWidth : text.cx + 4;
        nClockWidth = std::min(width, GetSystemMetrics(SM_CXSCREEN) / 2);
        nClockHeight = text.cy + 4;
    }
    nClockWidth = std::max(nClockWidth, 1);
    nClockHeight = std::max<int>(nClockHeight, HIWORD(shellSize));
    // Many lines or a tall font would otherwise ask for a clock taller than
    // the screen, and wrap in the 16-bit answer.
    nClockHeight = std::min(nClockHeight, GetSystemMetrics(SM_CYSCREEN));
    nTextTop = (nClockHeight - text.cy) / 2;
    return MAKELRESULT(nClockWidth, nClockHeight);
}

LRESULT CALLBACK ClockWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The settings program's two messages are ours from the moment of subclassing.
    if (msg == WM_COPYDATA) {
        ApplySettingsBlock(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
        return TRUE;
    }
    if (uSettingsChangedMsg && msg == uSettingsChangedMsg) {
        ReadClickCommands();
        return 0;
    }
    // Until the first block the window is the shell's clock in every respect.
    if (!bSettingsLoaded)
        return CallWindowProcA(pfnClockProc, hwnd, msg, wParam, lParam);

    switch (msg) {
    case WM_PAINT:
        Clock_OnPaint(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the paint covers every pixel; erasing first would flicker
    case WM_WININICHANGE:
    case WM_TIMECHANGE:
    case WM_WINDOWPOSCHANGING:
    case WM_CLOCK_REPAINT:
        RenderClock(hwnd, nullptr);
        return 0;
    case WM_COMMAND:
        Clock_OnCommand(LOWORD(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == TIMER_CLOCK_TICK)
            Clock_OnTick(hwnd);
        return 0;
    case WM_CLOCK_SIZE:
        return CalcClockSize(hwnd, CallWindowProcA(pfnClockProc, hwnd, msg, wParam, lParam));
    default:
        return CallWindowProcA(pfnClockProc, hwnd, msg, wParam, lParam);
    }
}
