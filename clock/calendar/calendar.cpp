// The calendar window's class, its opening from the clock and its window procedure.
#include "calendar/calendar.h"

#include "calendar/calendarwnd.h"
#include "creg.h"

HWND hwndCalendar;

namespace {

LRESULT CALLBACK CalendarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        return OnCalendarCreate(hwnd, reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_DESTROY:
        OnCalendarDestroy(hwnd);
        return 0;
    case WM_KILLFOCUS: {
        CalendarData* pcd = GetCalendarData(hwnd);
        if (pcd && !pcd->bTopMost)
            DestroyWindow(hwnd);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        PaintCalendar(hwnd, hdc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;  // the paint fills every pixel
    case WM_WININICHANGE:
    case WM_CALENDAR_RELOAD: {
        CalendarData* pcd = GetCalendarData(hwnd);
        if (!pcd)
            return 0;
        if (msg == WM_CALENDAR_RELOAD)
            LoadCalendarSettings(pcd);
        InvalidateRect(hwnd, nullptr, TRUE);
        SetCalendarTitle(hwnd, &pcd->stMonth);
        return 0;
    }
    case WM_CONTEXTMENU:
        ShowCalendarMenu(hwnd, lParam);
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    case WM_KEYDOWN:
        OnCalendarKeyDown(hwnd, UINT(wParam));
        return 0;
    case WM_COMMAND:
        OnCalendarCommand(hwnd, LOWORD(wParam));
        return 0;
    case WM_TIMER:
        OnCalendarTimer(hwnd, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        OnCalendarLButtonDown(hwnd, {short(LOWORD(lParam)), short(HIWORD(lParam))});
        return 0;
    case WM_LBUTTONUP:
        OnCalendarLButtonUp(hwnd);
        return 0;
    case WM_CAPTURECHANGED:
        OnCalendarCaptureChanged(hwnd, reinterpret_cast<HWND>(lParam));
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

CalendarData* GetCalendarData(HWND hwnd)
{
    return reinterpret_cast<CalendarData*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

ATOM RegisterCalendarClass(HINSTANCE hInstance)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // The own DC keeps the font and the transparent mode chosen at creation for every paint.
    wc.style = CS_OWNDC | CS_SAVEBITS;
    wc.lpfnWndProc = CalendarWndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = kCalendarClass;
    return RegisterClassExA(&wc);
}

void UnregisterCalendarClass(HINSTANCE hInstance)
{
    if (hInstance)
        (void)UnregisterClassA(kCalendarClass, hInstance);  // never registered when installation stopped early
}

void ShowCalendar(HINSTANCE hInstance)
{
    if (hwndCalendar) {
        ShowWindow(hwndCalendar, SW_SHOW);
        SetForegroundWindow(hwndCalendar);
        return;
    }
    cReg reg(HKEY_CURRENT_USER, kCalendarKey, nullptr);
    // Only a calendar that stays open deserves a taskbar button.
    DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE;
    if (reg.ReadBool("TopMost", FALSE))
        exStyle |= WS_EX_APPWINDOW;
    hwndCalendar = CreateWindowExA(exStyle, kCalendarClass, nullptr, WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 0,
                                   nullptr, nullptr, hInstance, nullptr);
    if (hwndCalendar)
        ShowWindow(hwndCalendar, SW_SHOW);
}
