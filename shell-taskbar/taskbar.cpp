// The stand-in taskbar and its notification area: layout around the clock, its strip of the work area, painting and tooltip texts.
#include "ShellTaskbar.h"

#include <algorithm>

#include <commctrl.h>
#include <windowsx.h>

namespace {

constexpr int kNotifyPadding = 4;  // room left and right of the clock in the notification area
HWND hwndNotify;
HWND hwndClock;
HWND hwndTip;
HWND hwndBarTip;
RECT rcWorkBefore;  // the work area as the bar found it, given back when it ends

LRESULT CALLBACK NotifyAreaProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        DrawEdge(hdc, &rc, BDR_SUNKENOUTER, BF_RECT);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

void MoveIfChanged(HWND hwnd, int x, int y, int cx, int cy)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&rc), 2);
    if (rc.left != x || rc.top != y || rc.right - rc.left != cx || rc.bottom - rc.top != cy)
        SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// As a shell does, the bar keeps its strip out of the work area, so windows
// placed in the work area (the calendar among them) stand above it. Under Wine
// the work area is the setting process's own: it is what the clock library
// sees, hooked into this process, and no other process is told.
void ReserveStrip(HWND hwnd)
{
    RECT rcBar, rcWork, rcNow;
    GetWindowRect(hwnd, &rcBar);
    SetRect(&rcWork, 0, 0, GetSystemMetrics(SM_CXSCREEN), rcBar.top);
    if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcNow, 0) && EqualRect(&rcNow, &rcWork))
        return;
    (void)SystemParametersInfoA(SPI_SETWORKAREA, 0, &rcWork, 0);  // refused: the work area keeps the strip
}

// The clock decides its size; the notification area wraps it at the right end.
void LayOutTray(HWND hwnd)
{
    LRESULT size = SendMessageA(hwndClock, WM_TRAY_CLOCK_SIZE, 0, 0);
    int cxClock = LOWORD(size), cyClock = HIWORD(size);
    // The bar grows upwards to hold a clock of several lines, up to half the screen.
    int cyBar = std::clamp(cyClock + 8, kTaskbarHeight, GetSystemMetrics(SM_CYSCREEN) / 2);
    RECT rcBar;
    GetWindowRect(hwnd, &rcBar);
    if (rcBar.bottom - rcBar.top != cyBar)
        SetWindowPos(hwnd, nullptr, rcBar.left, rcBar.bottom - cyBar, rcBar.right - rcBar.left, cyBar,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    RECT rc;
    GetClientRect(hwnd, &rc);
    int cyNotify = rc.bottom - 4;
    int cxNotify = cxClock + 2 * kNotifyPadding;
    MoveIfChanged(hwndNotify, rc.right - cxNotify - 2, 2, cxNotify, cyNotify);
    MoveIfChanged(hwndClock, kNotifyPadding, (cyNotify - cyClock) / 2, cxClock, cyClock);
    ReserveStrip(hwnd);
}

void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(hdc, &rc, BDR_RAISEDINNER, BF_TOP);
    EndPaint(hwnd, &ps);
}

// The shell's own tooltip texts, asked for in either character set: the long
// date for the clock, a name for the bar.
LRESULT OnNotify(HWND hwnd, NMHDR* pnm)
{
    if (pnm->code != TTN_NEEDTEXTW && pnm->code != TTN_NEEDTEXTA)
        return 0;
    WCHAR szText[80] = L"";
    if (pnm->idFrom == reinterpret_cast<UINT_PTR>(hwndClock)) {
        if (GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr, szText, 80) <= 0)
            szText[0] = L'\0';
    } else if (pnm->idFrom == reinterpret_cast<UINT_PTR>(hwnd)) {
        lstrcpyW(szText, L"Taskbar");
    } else {
        return 0;
    }
    if (pnm->code == TTN_NEEDTEXTW)
        lstrcpyW(reinterpret_cast<NMTTDISPINFOW*>(pnm)->szText, szText);
    else
        WideCharToMultiByte(CP_ACP, 0, szText, -1, reinterpret_cast<NMTTDISPINFOA*>(pnm)->szText, 80, nullptr, nullptr);
    return 0;
}

LRESULT CALLBACK TaskbarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_TRAY_CLOCK_SIZE:
    case WM_EXITSIZEMOVE:
        LayOutTray(hwnd);
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_NCHITTEST:
        // All of the bar is frame: presses arrive as non-client messages with
        // screen points, and the bar cannot be dragged.
        return HTBORDER;
    case WM_NCMOUSEMOVE:
        TipMouseMove(hwndTip);
        TipMouseMove(hwndBarTip);
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
        return 0;
    case WM_NCRBUTTONUP:
        // A press pops the tooltips, as a real tooltip does; the menu would hide behind them.
        PopTip(hwndTip);
        PopTip(hwndBarTip);
        ShowTaskbarMenu(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDM_TASKBAR_LAYOUT)
            LayOutTray(hwnd);
        else if (LOWORD(wParam) == IDM_TASKBAR_EXIT)
            DestroyWindow(hwnd);
        return 0;
    case WM_NOTIFY:
        return OnNotify(hwnd, reinterpret_cast<NMHDR*>(lParam));
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        (void)SystemParametersInfoA(SPI_SETWORKAREA, 0, &rcWorkBefore, 0);
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

void RegisterClassOnce(const char* pszClass, WNDPROC proc, HINSTANCE hInstance)
{
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;  // the edges are drawn along the window's sides
    wc.lpfnWndProc = proc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = pszClass;
    (void)RegisterClassA(&wc);  // already registered when a taskbar was made before
}

}  // namespace

HWND CreateShellTaskbar(HINSTANCE hInstance)
{
    RegisterClassOnce("Shell_TrayWnd", TaskbarProc, hInstance);
    RegisterClassOnce("TrayNotifyWnd", NotifyAreaProc, hInstance);
    (void)RegisterTrayClockClass(hInstance);

    int cxScreen = GetSystemMetrics(SM_CXSCREEN), cyScreen = GetSystemMetrics(SM_CYSCREEN);
    rcWorkBefore = {0, 0, cxScreen, cyScreen};  // the whole screen, should the system not say
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWorkBefore, 0);
    HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "Shell_TrayWnd", nullptr, WS_POPUP | WS_CLIPCHILDREN,
                                0, cyScreen - kTaskbarHeight, cxScreen, kTaskbarHeight, nullptr, nullptr, hInstance,
                                nullptr);
    if (!hwnd)
        return nullptr;
    hwndNotify = CreateWindowExA(0, "TrayNotifyWnd", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0,
                                 hwnd, nullptr, hInstance, nullptr);
    hwndClock = CreateWindowExA(0, "TrayClockWClass", nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwndNotify, nullptr,
                                hInstance, nullptr);
    if (!hwndNotify || !hwndClock) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    hwndTip = CreateClockTip(hInstance, hwnd, hwndClock);
    hwndBarTip = CreateBarTip(hInstance, hwnd, hwndNotify);
    LayOutTray(hwnd);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd);
    return hwnd;
}
