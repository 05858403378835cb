// The calendar window's birth and death: its settings, font, size, place, and the place it leaves behind.
#include "calendar/calendar.h"

#include <shellapi.h>

#include "calendar/calendarwnd.h"
#include "calendar_grid.h"
#include "clockwnd.h"
#include "creg.h"
#include "quandrix.h"
#include "settings.h"

namespace {

HFONT CreateCalendarFont(CalendarData* pcd)
{
    if (pcd->bCustomFont) {
        // The stored bytes need not end the face name.
        pcd->lfFont.lfFaceName[LF_FACESIZE - 1] = '\0';
        if (HFONT hFont = CreateFontIndirectA(&pcd->lfFont))
            return hFont;
    }
    NONCLIENTMETRICSA ncm;
    if (!GetNonClientMetrics(&ncm))
        return nullptr;
    return CreateFontIndirectA(&ncm.lfStatusFont);
}

// The own DC keeps the font and the transparent mode for every paint.
TEXTMETRICA SetUpOwnDC(HWND hwnd, HFONT hFont)
{
    HDC hdc = GetDC(hwnd);
    if (hFont)
        SelectObject(hdc, hFont);
    SetBkMode(hdc, TRANSPARENT);
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    ReleaseDC(hwnd, hdc);
    return tm;
}

// Sizes the client area from the font. The adjustments come from the
// registry, where anyone may write anything: the window never outgrows the
// work area, so it stands whole in its corner beside the taskbar.
SIZE CalendarWindowSize(CalendarData* pcd, const TEXTMETRICA& tm, const CREATESTRUCTA* pcs)
{
    RECT rcFrame{0, 0, 0, 0};
    AdjustWindowRectEx(&rcFrame, pcs->style, FALSE, pcs->dwExStyle);
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};  // should the system not say
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    int maxWidth = (work.right - work.left) - (rcFrame.right - rcFrame.left);
    int maxHeight = (work.bottom - work.top) - (rcFrame.bottom - rcFrame.top);
    int columns = pcd->bWeekNumbers ? 8 : 7;
    int cx = CalendarClientWidth(columns, tm.tmAveCharWidth, pcd->nWidthAdjustment, maxWidth);
    pcd->nRowHeight = CalendarRowHeight(tm.tmHeight, tm.tmExternalLeading, pcd->nHeightAdjustment, (maxHeight - 10) / 8);
    // Eight rows: the weekday names, six weeks and the footer.
    RECT rc{0, 0, cx, 8 * pcd->nRowHeight + 10};
    AdjustWindowRectEx(&rc, pcs->style, FALSE, pcs->dwExStyle);
    return {rc.right - rc.left, rc.bottom - rc.top};
}

// The saved place when asked for and still on some screen, else the work
// area's corner by the taskbar.
POINT CalendarPosition(const CalendarData* pcd, SIZE size)
{
    POINT pt{-1, -1};
    if (pcd->bSaveWindow) {
        cReg reg(HKEY_CURRENT_USER, kCalendarKey, nullptr);
        pt.x = reg.ReadInt("Left", -1);
        pt.y = reg.ReadInt("Top", -1);
        RECT rc{pt.x, pt.y, pt.x + size.cx, pt.y + size.cy};
        if (!MonitorFromRect(&rc, MONITOR_DEFAULTTONULL))
            pt = {-1, -1};
    }
    if (pt.x != -1 && pt.y != -1)
        return pt;
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    pt = {work.right - size.cx, work.bottom - size.cy};
    int edge = GetTaskbarEdge(nullptr);
    if (edge == ABE_LEFT)
        pt.x = work.left;
    else if (edge == ABE_TOP)
        pt.y = work.top;
    return pt;
}

}  // namespace

void LoadCalendarSettings(CalendarData* pcd)
{
    cReg reg(HKEY_CURRENT_USER, kCalendarKey, nullptr);
    pcd->bTopMost = reg.ReadBool("TopMost", FALSE);
    pcd->bSaveWindow = reg.ReadBool("SaveWindow", FALSE);
    pcd->bWeekNumbers = reg.ReadBool("WeekNumbers", FALSE);
    pcd->bHighlightWeekend = reg.ReadBool("HighlightWeekend", FALSE);
    pcd->dwWeekendDays = reg.ReadDword("WeekendDays", 0x41);
    pcd->nFirstDay = reg.ReadIntInRange("FirstDay", (curSettings.bFlags & CSF_MONDAY_FIRST) ? 1 : 0, 0, 6);
    pcd->bCustomFont = reg.ReadBool("CustomFont", FALSE);
    pcd->nWidthAdjustment = reg.ReadInt("WidthAdjustment", 0);
    pcd->nHeightAdjustment = reg.ReadInt("HeightAdjustment", 0);
    (void)reg.ReadBinary("Font", nullptr, &pcd->lfFont, sizeof pcd->lfFont);  // missing: the field stays
}

LRESULT OnCalendarCreate(HWND hwnd, const CREATESTRUCTA* pcs)
{
    SendMessageA(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadIconA(hSelf, MAKEINTRESOURCEA(IDI_CALENDAR))));
    auto* pcd = static_cast<CalendarData*>(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(CalendarData)));
    if (!pcd)
        return -1;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pcd));
    pcd->stMonth = stNow;
    SetCalendarTitle(hwnd, &pcd->stMonth);
    LoadCalendarSettings(pcd);
    pcd->hFont = CreateCalendarFont(pcd);
    SIZE size = CalendarWindowSize(pcd, SetUpOwnDC(hwnd, pcd->hFont), pcs);
    POINT pt = CalendarPosition(pcd, size);
    // Top-most whatever the TopMost setting says: that one only decides whether it stays open.
    SetWindowPos(hwnd, HWND_TOPMOST, pt.x, pt.y, size.cx, size.cy, SWP_NOREDRAW);
    return 0;
}

void OnCalendarDestroy(HWND hwnd)
{
    CalendarData* pcd = GetCalendarData(hwnd);
    if (!pcd)
        return;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (GetWindowPlacement(hwnd, &wp)) {
        cReg reg(HKEY_CURRENT_USER, kCalendarKey, nullptr);
        reg.WriteInt("Left", wp.rcNormalPosition.left);
        reg.WriteInt("Top", wp.rcNormalPosition.top);
    }
    if (pcd->hFont) {
        // The own DC still holds the font; a selected font is not freed.
        HDC hdc = GetDC(hwnd);
        SelectObject(hdc, GetStockObject(SYSTEM_FONT));
        ReleaseDC(hwnd, hdc);
        DeleteObject(pcd->hFont);
    }
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    HeapFree(GetProcessHeap(), 0, pcd);
    hwndCalendar = nullptr;
}
