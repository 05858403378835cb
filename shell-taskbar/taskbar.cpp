#include "ShellTaskbar.h"

#include <algorithm>

#include <commctrl.h>
#include <windowsx.h>

namespace {

constexpr int kNotifyPadding = 4;  // room left and right of the clock in the notification area
HWND hwndNotify;
HWND hwndClock;
HWND hwndTip;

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
}

void ShowTaskbarMenu(HWND hwnd, int x, int y)
{
    // Built afresh each time, as the clock library expects.
    HMENU hMenu = CreatePopupMenu();
    AppendMenuA(hMenu, MF_STRING, IDM_TASKBAR_LAYOUT, "&Lay Out Tray");
    AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(hMenu, MF_STRING, IDM_TASKBAR_EXIT, "E&xit Taskbar");
    SetForegroundWindow(hwnd);
    TrackPopupMenu(hMenu, TPM_RIGHTBUTTON, x, y, 0, hwnd, nullptr);
    PostMessageA(hwnd, WM_NULL, 0, 0);
    DestroyMenu(hMenu);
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

LRESULT OnNotify(const NMHDR* pnm)
{
    // The shell's own tooltip for the clock: the long date.
    if (pnm->code == TTN_NEEDTEXTW && pnm->idFrom == reinterpret_cast<UINT_PTR>(hwndClock)) {
        auto* pdi = reinterpret_cast<NMTTDISPINFOW*>(const_cast<NMHDR*>(pnm));
        if (GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr, pdi->szText, 80) <= 0)
            pdi->szText[0] = L'\0';
    }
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
        ClockTipMouseMove(hwndTip);
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
        return 0;
    case WM_NCRBUTTONUP:
        ShowTaskbarMenu(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDM_TASKBAR_LAYOUT)
            LayOutTray(hwnd);
        else if (LOWORD(wParam) == IDM_TASKBAR_EXIT)
            DestroyWindow(hwnd);
        return 0;
    case WM_NOTIFY:
        return OnNotify(reinterpret_cast<const NMHDR*>(lParam));
    case WM_CLOSE:
        DestroyWindow(hwnd);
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
    LayOutTray(hwnd);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd);
    return hwnd;
}
