#include "ShellTaskbar.h"

#include <algorithm>

#include <commctrl.h>

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kLeaveTimer = 5;
constexpr UINT kShowDelay = 500;
constexpr UINT kPopDelay = 5000;

HWND hwndTipTaskbar;
HWND hwndTipClock;
WCHAR szTipText[80];

bool CursorOnClock()
{
    POINT pt;
    RECT rc;
    return GetCursorPos(&pt) && GetWindowRect(hwndTipClock, &rc) && PtInRect(&rc, pt);
}

void Notify(HWND hwnd, UINT code)
{
    NMHDR nm{hwnd, reinterpret_cast<UINT_PTR>(hwndTipClock), code};
    SendMessageA(hwndTipTaskbar, WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
}

void ShowTip(HWND hwnd)
{
    // The text is whatever the taskbar (or whoever handles the notification
    // for it) writes into the notification's own buffer.
    NMTTDISPINFOW di{};
    di.hdr = {hwnd, reinterpret_cast<UINT_PTR>(hwndTipClock), TTN_NEEDTEXTW};
    di.lpszText = di.szText;
    SendMessageA(hwndTipTaskbar, WM_NOTIFY, di.hdr.idFrom, reinterpret_cast<LPARAM>(&di));
    di.szText[79] = L'\0';
    if (!di.szText[0])
        return;
    lstrcpyW(szTipText, di.szText);

    HDC hdc = GetDC(hwnd);
    HGDIOBJ hOldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    RECT rcText{0, 0, 0, 0};
    DrawTextW(hdc, szTipText, -1, &rcText, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, hOldFont);
    ReleaseDC(hwnd, hdc);

    Notify(hwnd, TTN_SHOW);
    POINT pt;
    GetCursorPos(&pt);
    RECT rcTaskbar;
    GetWindowRect(hwndTipTaskbar, &rcTaskbar);
    int cx = rcText.right + 8, cy = rcText.bottom + 6;
    int x = std::min<int>(pt.x, GetSystemMetrics(SM_CXSCREEN) - cx);
    SetWindowPos(hwnd, HWND_TOPMOST, x, rcTaskbar.top - cy - 2, cx, cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetTimer(hwnd, kTipPopTimer, kPopDelay, nullptr);
    SetTimer(hwnd, kLeaveTimer, 100, nullptr);
}

void HideTip(HWND hwnd)
{
    KillTimer(hwnd, kTipPopTimer);
    KillTimer(hwnd, kLeaveTimer);
    if (IsWindowVisible(hwnd)) {
        ShowWindow(hwnd, SW_HIDE);
        Notify(hwnd, TTN_POP);
    }
}

void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_INFOBK));
    HGDIOBJ hOldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
    DrawTextW(hdc, szTipText, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, hOldFont);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK ClockTipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_TIMER:
        if (wParam == kShowTimer) {
            KillTimer(hwnd, kShowTimer);
            if (CursorOnClock())
                ShowTip(hwnd);
        } else if (wParam == kTipPopTimer || (wParam == kLeaveTimer && !CursorOnClock())) {
            HideTip(hwnd);
        }
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

HWND CreateClockTip(HINSTANCE hInstance, HWND hwndTaskbar, HWND hwndClock)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = ClockTipProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = "ShellTaskbarClockTip";
    (void)RegisterClassA(&wc);
    hwndTipTaskbar = hwndTaskbar;
    hwndTipClock = hwndClock;
    return CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, wc.lpszClassName, nullptr, WS_POPUP | WS_BORDER, 0, 0, 0,
                           0, hwndTaskbar, nullptr, hInstance, nullptr);
}

void ClockTipMouseMove(HWND hwndTip)
{
    if (hwndTip && !IsWindowVisible(hwndTip) && CursorOnClock())
        SetTimer(hwndTip, kShowTimer, kShowDelay, nullptr);
}
