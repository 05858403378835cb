// The stand-in tray clock: its font, text, size answer and painting.
#include "ShellTaskbar.h"

namespace {

constexpr UINT_PTR kTickTimer = 1;
// Cached menu font, created on first use and shared by sizing and painting so the measured width
// matches the drawn text.
HFONT hShellClockFont;

HFONT ShellClockFont()
{
    // A failed creation leaves the handle null, so the next call tries again.
    if (!hShellClockFont) {
        NONCLIENTMETRICSA ncm{};
        ncm.cbSize = sizeof ncm;
        if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0))
            hShellClockFont = CreateFontIndirectA(&ncm.lfMenuFont);
    }
    return hShellClockFont;
}

int ShellClockText(char* pszText, int cch)
{
    // TIME_NOSECONDS keeps the text at minute precision, so most one-second ticks redraw identical
    // text.
    int n = GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, nullptr, nullptr, pszText, cch);
    // On failure an empty string is measured, giving a size of padding only.
    if (n <= 0)
        pszText[0] = '\0';
    return lstrlenA(pszText);
}

LRESULT OnSizeQuery(HWND hwnd)
{
    char szText[64];
    int cch = ShellClockText(szText, sizeof szText);
    HDC hdc = GetDC(hwnd);
    HGDIOBJ hOldFont = SelectObject(hdc, ShellClockFont());
    SIZE sz{};
    GetTextExtentPoint32A(hdc, szText, cch, &sz);
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    SelectObject(hdc, hOldFont);
    ReleaseDC(hwnd, hdc);
    // Adds 8 px of width and 6 px of height. For example, 40 px of text with a 15 px font height
    // gives a width of 48 in the low word and a height of 21 in the high word.
    return MAKELRESULT(sz.cx + 8, tm.tmHeight + 6);
}

void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    char szText[64];
    int cch = ShellClockText(szText, sizeof szText);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HGDIOBJ hOldFont = SelectObject(hdc, ShellClockFont());
    // Transparent text relies on the erased class background rather than filling behind the
    // glyphs.
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    DrawTextA(hdc, szText, cch, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, hOldFont);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK TrayClockProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        SetTimer(hwnd, kTickTimer, 1000, nullptr);
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd, kTickTimer);
        return 0;
    case WM_NCHITTEST:
        return HTTRANSPARENT;  // presses on the clock belong to the taskbar
    case WM_TIMER:
        // TRUE erases with the class brush first, so the old digits don't show through the
        // transparent text.
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_TRAY_CLOCK_SIZE:
        return OnSizeQuery(hwnd);
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

ATOM RegisterTrayClockClass(HINSTANCE hInstance)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = TrayClockProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    // Win32 takes a system color index plus one here in place of a real brush handle.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "TrayClockWClass";
    return RegisterClassA(&wc);
}
