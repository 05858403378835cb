// The calendar's caption and what the user does to it: keys, commands, the context menu and the footer's press areas.
#include "calendar/calendarwnd.h"
#include "calendar_grid.h"
#include "creg.h"
#include "quandrix.h"

namespace {

void ToggleSetting(BOOL* pValue, const char* pszName)
{
    *pValue = !*pValue;
    cReg reg(HKEY_CURRENT_USER, kCalendarKey, nullptr);
    reg.WriteBool(pszName, *pValue);
}

void StopMonthRepeat(HWND hwnd, CalendarData* pcd)
{
    KillTimer(hwnd, TIMER_MONTH_DELAY);
    KillTimer(hwnd, TIMER_MONTH_REPEAT);
    pcd->nRepeatStep = 0;
}

}  // namespace

void SetCalendarTitle(HWND hwnd, SYSTEMTIME* pstMonth)
{
    char szTitle[32];
    pstMonth->wDay = 1;  // a day every month has
    if (GetDateFormatA(LOCALE_USER_DEFAULT, 0, pstMonth, "MMMM yyyy", szTitle, sizeof szTitle) <= 0) {
        // The system names no year before 1601 (nor some far ahead): write the
        // same picture ourselves, the locale's month name and four digits.
        char szMonth[24];
        if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME1 + (pstMonth->wMonth + 11) % 12, szMonth,
                           sizeof szMonth) <= 0)
            szMonth[0] = '\0';
        wsprintfA(szTitle, "%s %04u", szMonth, unsigned(pstMonth->wYear));
    }
    SetWindowTextA(hwnd, szTitle);
}

void OnCalendarCommand(HWND hwnd, WORD id)
{
    CalendarData* pcd = GetCalendarData(hwnd);
    if (!pcd)
        return;
    switch (id) {
    case IDM_TODAY:
        pcd->stMonth = stNow;
        break;
    case IDM_PREV_MONTH:
        StepCalendarMonth(&pcd->stMonth, -1);
        break;
    case IDM_NEXT_MONTH:
        StepCalendarMonth(&pcd->stMonth, 1);
        break;
    case IDM_PREV_YEAR:
        pcd->stMonth.wYear--;
        break;
    case IDM_NEXT_YEAR:
        pcd->stMonth.wYear++;
        break;
    case IDM_STAY_ON_TOP:
        ToggleSetting(&pcd->bTopMost, "TopMost");
        break;
    case IDM_SAVE_POSITION:
        ToggleSetting(&pcd->bSaveWindow, "SaveWindow");
        break;
    case IDM_WEEK_NUMBERS:
        ToggleSetting(&pcd->bWeekNumbers, "WeekNumbers");
        break;
    default:
        break;
    }
    SetCalendarTitle(hwnd, &pcd->stMonth);
    InvalidateRect(hwnd, nullptr, FALSE);
}

void OnCalendarKeyDown(HWND hwnd, UINT vk)
{
    CalendarData* pcd = GetCalendarData(hwnd);
    if (!pcd)
        return;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (vk) {
    case VK_ESCAPE:
        if (!pcd->bTopMost)
            DestroyWindow(hwnd);
        break;
    case VK_PRIOR:
        OnCalendarCommand(hwnd, ctrl ? IDM_PREV_YEAR : IDM_PREV_MONTH);
        break;
    case VK_NEXT:
        OnCalendarCommand(hwnd, ctrl ? IDM_NEXT_YEAR : IDM_NEXT_MONTH);
        break;
    case VK_HOME:
        OnCalendarCommand(hwnd, IDM_TODAY);
        break;
    default:
        break;
    }
}

// A press on a footer month steps at once, again after 500 ms and then every
// 50 ms until the button comes up.
void OnCalendarLButtonDown(HWND hwnd, POINT pt)
{
    CalendarData* pcd = GetCalendarData(hwnd);
    if (!pcd)
        return;
    if (PtInRect(&pcd->rcPrevMonth, pt)) {
        pcd->nRepeatStep = -1;
        OnCalendarCommand(hwnd, IDM_PREV_MONTH);
    } else if (PtInRect(&pcd->rcNextMonth, pt)) {
        pcd->nRepeatStep = 1;
        OnCalendarCommand(hwnd, IDM_NEXT_MONTH);
    } else {
        return;
    }
    SetCapture(hwnd);
    SetTimer(hwnd, TIMER_MONTH_DELAY, 500, nullptr);
}

void OnCalendarTimer(HWND hwnd, UINT_PTR id)
{
    CalendarData* pcd = GetCalendarData(hwnd);
    if (!pcd || pcd->nRepeatStep == 0)
        return;
    StepCalendarMonth(&pcd->stMonth, pcd->nRepeatStep);
    SetCalendarTitle(hwnd, &pcd->stMonth);
    InvalidateRect(hwnd, nullptr, FALSE);
    if (id == TIMER_MONTH_DELAY) {
        KillTimer(hwnd, TIMER_MONTH_DELAY);
        SetTimer(hwnd, TIMER_MONTH_REPEAT, 50, nullptr);
    }
}

void OnCalendarLButtonUp(HWND hwnd)
{
    CalendarData* pcd = GetCalendarData(hwnd);
    if (!pcd)
        return;
    StopMonthRepeat(hwnd, pcd);
    ReleaseCapture();
}

// The release may never come to us (another window took the mouse, or
// WM_CANCELMODE): without the capture, the repeat must end too.
void OnCalendarCaptureChanged(HWND hwnd, HWND hwndNewCapture)
{
    CalendarData* pcd = GetCalendarData(hwnd);
    if (pcd && pcd->nRepeatStep != 0 && hwndNewCapture != hwnd)
        StopMonthRepeat(hwnd, pcd);
}

void ShowCalendarMenu(HWND hwnd, LPARAM lParam)
{
    CalendarData* pcd = GetCalendarData(hwnd);
    if (!pcd)
        return;
    HMENU hMenu = LoadMenuA(hSelf, MAKEINTRESOURCEA(IDR_CALENDAR_MENU));
    if (!hMenu)
        return;
    HMENU hPopup = GetSubMenu(hMenu, 0);
    CheckMenuItem(hPopup, IDM_STAY_ON_TOP, pcd->bTopMost ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(hPopup, IDM_SAVE_POSITION, pcd->bSaveWindow ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(hPopup, IDM_WEEK_NUMBERS, pcd->bWeekNumbers ? MF_CHECKED : MF_UNCHECKED);
    // Screen points are signed (screens left of or above the primary one);
    // from the keyboard (-1, -1) the menu opens at the client area's corner.
    POINT pt{short(LOWORD(lParam)), short(HIWORD(lParam))};
    if (pt.x == -1 && pt.y == -1) {
        pt = {0, 0};
        ClientToScreen(hwnd, &pt);
    }
    TrackPopupMenu(hPopup, TPM_RIGHTBUTTON, pt.x, pt.y, 0, hwnd, nullptr);
    DestroyMenu(hMenu);
}
