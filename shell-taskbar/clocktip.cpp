// The taskbar's tooltips: the clock's, and one for the rest of the bar.
#include "ShellTaskbar.h"

#include <algorithm>

#include <commctrl.h>

namespace {

// One WM_TIMER switch tells the three timers apart by id: 1 delays the showing, 5 polls every 100
// ms whether the cursor has left, and 4 ends a shown tip.
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kLeaveTimer = 5;
// The cursor must rest 500 ms on the tool before the tip shows; a shown tip hides by itself after
// 5000 ms.
constexpr UINT kShowDelay = 500;
constexpr UINT kPopDelay = 5000;

// State for one tip, made by the create functions and reached through the window's GWLP_USERDATA;
// WM_NCDESTROY deletes it.
struct TipState {
    HWND hwndTaskbar;
    HWND hwndTool;     // the tool id of the notifications
    HWND hwndExclude;  // a part of the tool's rectangle where this tip does not show, or null
    BOOL bAnsi;        // asks with TTN_NEEDTEXTA instead of TTN_NEEDTEXTW
    // The last text asked for, the size of the szText buffers in NMTTDISPINFO; an empty first
    // character means there is nothing to show.
    WCHAR szText[80];
};

// Null before WM_NCCREATE stores the pointer and after WM_NCDESTROY clears it.
TipState* StateOf(HWND hwnd)
{
    return reinterpret_cast<TipState*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

// Any failed call counts as off the tool. For the bar's tip the tool is the whole taskbar, with
// the notification area cut out.
bool CursorOnTool(const TipState* ps)
{
    POINT pt;
    RECT rc, rcExclude;
    if (!GetCursorPos(&pt) || !GetWindowRect(ps->hwndTool, &rc) || !PtInRect(&rc, pt))
        return false;
    return !(ps->hwndExclude && GetWindowRect(ps->hwndExclude, &rcExclude) && PtInRect(&rcExclude, pt));
}

void Notify(HWND hwnd, const TipState* ps, UINT code)
{
    NMHDR nm{hwnd, reinterpret_cast<UINT_PTR>(ps->hwndTool), code};
    // Sent, not posted, so the taskbar handles TTN_SHOW before the tip appears and TTN_POP after
    // it is hidden.
    SendMessageA(ps->hwndTaskbar, WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// The text is whatever the taskbar (or whoever handles the notification for
// it) writes into the notification's own buffer.
void AskForText(HWND hwnd, TipState* ps)
{
    const UINT_PTR idTool = reinterpret_cast<UINT_PTR>(ps->hwndTool);
    if (ps->bAnsi) {
        NMTTDISPINFOA di{};
        di.hdr = {hwnd, idTool, TTN_NEEDTEXTA};
        // lpszText points at the notification's own szText, so a handler that writes through
        // either one fills the same buffer.
        di.lpszText = di.szText;
        SendMessageA(ps->hwndTaskbar, WM_NOTIFY, idTool, reinterpret_cast<LPARAM>(&di));
        // Ends the reply at 79 bytes so the conversion stops even when all 80 were filled.
        di.szText[79] = '\0';
        MultiByteToWideChar(CP_ACP, 0, di.szText, -1, ps->szText, 80);
    } else {
        NMTTDISPINFOW di{};
        di.hdr = {hwnd, idTool, TTN_NEEDTEXTW};
        di.lpszText = di.szText;
        SendMessageA(ps->hwndTaskbar, WM_NOTIFY, idTool, reinterpret_cast<LPARAM>(&di));
        di.szText[79] = L'\0';
        lstrcpyW(ps->szText, di.szText);
    }
    // Readable from other programs, as a real tooltip's text is.
    SetWindowTextW(hwnd, ps->szText);
}

// Measures the text in the font OnPaint draws with and sizes the window 8 wider and 6 taller.
// Example: text 120 by 13 on a 1920-wide screen with the cursor at x 1900 gives a 128 by 19 tip at
// x 1792, its top 21 pixels above the taskbar's top.
void ShowTip(HWND hwnd, TipState* ps)
{
    AskForText(hwnd, ps);
    if (!ps->szText[0])
        return;
    HDC hdc = GetDC(hwnd);
    HGDIOBJ hOldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    RECT rcText{0, 0, 0, 0};
    DrawTextW(hdc, ps->szText, -1, &rcText, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, hOldFont);
    ReleaseDC(hwnd, hdc);

    Notify(hwnd, ps, TTN_SHOW);
    POINT pt;
    GetCursorPos(&pt);
    RECT rcTaskbar;
    GetWindowRect(ps->hwndTaskbar, &rcTaskbar);
    int cx = rcText.right + 8, cy = rcText.bottom + 6;
    int x = std::min<int>(pt.x, GetSystemMetrics(SM_CXSCREEN) - cx);
    SetWindowPos(hwnd, HWND_TOPMOST, x, rcTaskbar.top - cy - 2, cx, cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The pop timer hides the tip after 5 s whatever the cursor does; the leave timer checks every
    // 100 ms.
    SetTimer(hwnd, kTipPopTimer, kPopDelay, nullptr);
    SetTimer(hwnd, kLeaveTimer, 100, nullptr);
}

void HideTip(HWND hwnd, const TipState* ps)
{
    KillTimer(hwnd, kTipPopTimer);
    KillTimer(hwnd, kLeaveTimer);
    // TTN_POP is reported only for a tip that was shown, so repeated calls report it once.
    if (IsWindowVisible(hwnd)) {
        ShowWindow(hwnd, SW_HIDE);
        Notify(hwnd, ps, TTN_POP);
    }
}

void OnPaint(HWND hwnd, const TipState* ps)
{
    PAINTSTRUCT pnt;
    HDC hdc = BeginPaint(hwnd, &pnt);
    RECT rc;
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_INFOBK));
    HGDIOBJ hOldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_INFOTEXT));
    DrawTextW(hdc, ps->szText, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, hOldFont);
    EndPaint(hwnd, &pnt);
}

LRESULT CALLBACK TipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    TipState* ps = StateOf(hwnd);
    switch (msg) {
    case WM_NCCREATE:
        SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    // Clearing the pointer makes StateOf return null, which TipMouseMove and PopTip check for.
    case WM_NCDESTROY:
        delete ps;
        SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
        return 0;
    case WM_TIMER:
        if (wParam == kShowTimer) {
            // The show timer fires once; the tip opens only if the cursor is still on the tool
            // after the delay.
            KillTimer(hwnd, kShowTimer);
            // Not over an open menu: the menu holds the mouse capture.
            if (CursorOnTool(ps) && !GetCapture())
                ShowTip(hwnd, ps);
        } else if (wParam == kTipPopTimer || (wParam == kLeaveTimer && !CursorOnTool(ps))) {
            HideTip(hwnd, ps);
        }
        return 0;
    case WM_TIP_ASK_ANSI:
        ps->bAnsi = wParam != 0;
        return 0;
    case WM_PAINT:
        OnPaint(hwnd, ps);
        return 0;
    case WM_NCHITTEST:
        // Mouse input passes through the tip to the windows beneath it.
        return HTTRANSPARENT;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

HWND CreateTip(const char* pszClass, HINSTANCE hInstance, TipState* ps)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = TipProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = pszClass;
    (void)RegisterClassA(&wc);  // already registered when a taskbar was made before
    // An owned popup of the taskbar, of zero size and hidden until ShowTip places it.
    HWND hwnd = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, pszClass, nullptr, WS_POPUP | WS_BORDER, 0, 0, 0, 0,
                                ps->hwndTaskbar, nullptr, hInstance, ps);
    if (!hwnd)
        delete ps;
    return hwnd;
}

}  // namespace

HWND CreateClockTip(HINSTANCE hInstance, HWND hwndTaskbar, HWND hwndClock)
{
    // The clock's tip: the clock is the tool, nothing is cut out, and it asks in wide characters.
    return CreateTip("ShellTaskbarClockTip", hInstance, new TipState{hwndTaskbar, hwndClock, nullptr, FALSE, {}});
}

HWND CreateBarTip(HINSTANCE hInstance, HWND hwndTaskbar, HWND hwndNotify)
{
    // The bar's tip: the taskbar itself is the tool, the notification area is cut out, and it asks
    // in ANSI.
    return CreateTip("ShellTaskbarBarTip", hInstance, new TipState{hwndTaskbar, hwndTaskbar, hwndNotify, TRUE, {}});
}

void TipMouseMove(HWND hwndTip)
{
    const TipState* ps = hwndTip ? StateOf(hwndTip) : nullptr;  // none once the tip is destroyed
    // Setting the same timer id again restarts it, so the tip shows only after 500 ms without a
    // mouse move.
    if (ps && !IsWindowVisible(hwndTip) && CursorOnTool(ps))
        SetTimer(hwndTip, kShowTimer, kShowDelay, nullptr);
}

void PopTip(HWND hwndTip)
{
    if (const TipState* ps = hwndTip ? StateOf(hwndTip) : nullptr)
        HideTip(hwndTip, ps);
}
