// Paints the calendar's client area: weekday header, six weeks of days, week numbers, today, the date picture and the footer.
#include "calendar/calendarwnd.h"
#include "calendar_grid.h"
#include "format.h"
#include "quandrix.h"

namespace {

constexpr COLORREF kWeekendColor = RGB(255, 0, 0);
constexpr COLORREF kOtherMonthWeekendColor = RGB(192, 128, 128);
constexpr COLORREF kWeekNumberColor = RGB(0, 0, 192);

// The one built-in date that shows the picture.
constexpr int kPictureYear = 2027, kPictureMonth = 4, kPictureDay = 1;
constexpr int kPictureSize = 18;

// The layout's columns: x of each centre, from the client width.
struct CalendarColumns {
    int cw;
    bool weekNumbers;
    int Half() const { return weekNumbers ? cw / 16 : cw / 14; }
    int Centre(int c) const { return weekNumbers ? (c + 1) * cw / 8 + Half() : c * cw / 7 + Half(); }
};

void DrawLabel(HDC hdc, int x, int y, const char* psz, COLORREF color)
{
    SetTextColor(hdc, color);
    TextOutA(hdc, x, y, psz, lstrlenA(psz));
}

void DrawNumber(HDC hdc, int x, int y, int n, COLORREF color)
{
    char sz[16];
    wsprintfA(sz, "%d", n);
    DrawLabel(hdc, x, y, sz, color);
}

// A name the locale cannot give is drawn as an empty text.
void GetLocaleName(LCTYPE type, char* pszBuf, int cch)
{
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, type, pszBuf, cch) <= 0)
        pszBuf[0] = '\0';
}

void DrawEtchedLine(HDC hdc, int y, int cw)
{
    RECT rc{0, y, cw, y};
    DrawEdge(hdc, &rc, EDGE_ETCHED, BF_TOP);
}

void DrawHeader(HDC hdc, const CalendarData* pcd, const CalendarColumns& cols)
{
    char sz[32];
    if (cols.weekNumbers)
        DrawLabel(hdc, cols.Half(), 2, "Wk", kWeekNumberColor);
    for (int c = 0; c < 7; c++) {
        int weekday = (pcd->nFirstDay + c) % 7;
        GetLocaleName(LOCALE_SABBREVDAYNAME1 + (weekday + 6) % 7, sz, sizeof sz);
        DrawLabel(hdc, cols.Centre(c), 2, sz, GetSysColor(COLOR_BTNTEXT));
    }
}

// The picture's mask keeps the background around its disc; inside it the picture covers the day.
void DrawDatePicture(HDC hdc, int x, int y)
{
    HBITMAP hbm = LoadBitmapA(hSelf, MAKEINTRESOURCEA(IDB_DATE_PICTURE));
    HDC hdcMem = CreateCompatibleDC(hdc);
    if (hbm && hdcMem) {
        HGDIOBJ old = SelectObject(hdcMem, hbm);
        BitBlt(hdc, x, y, kPictureSize, kPictureSize, hdcMem, 0, 0, SRCAND);
        BitBlt(hdc, x, y, kPictureSize, kPictureSize, hdcMem, kPictureSize, 0, SRCPAINT);
        SelectObject(hdcMem, old);
    }
    if (hdcMem)
        DeleteDC(hdcMem);
    if (hbm)
        DeleteObject(hbm);
}

void DrawCell(HDC hdc, const CalendarData* pcd, const CalendarColumns& cols, int i, int y0)
{
    const int R = pcd->nRowHeight;
    CalendarCell cell = GetCalendarCell(pcd->stMonth.wYear, pcd->stMonth.wMonth, pcd->nFirstDay, i);
    int x = cols.Centre(i % 7);
    int y = y0 + i / 7 * R;
    bool weekend = pcd->bHighlightWeekend && (pcd->dwWeekendDays >> cell.weekday & 1);
    bool thisMonth = cell.part == kCellThisMonth;
    COLORREF color = thisMonth ? (weekend ? kWeekendColor : GetSysColor(COLOR_BTNTEXT))
                               : (weekend ? kOtherMonthWeekendColor : GetSysColor(COLOR_GRAYTEXT));
    DrawNumber(hdc, x, y, cell.day, color);
    // Each row holds one Monday, which names the row's ISO week.
    if (cols.weekNumbers && cell.weekday == 1)
        DrawNumber(hdc, cols.Half(), y, IsoWeekNumber(cell.year, cell.month, cell.day), kWeekNumberColor);
    if (!thisMonth)
        return;
    if (cell.year == stNow.wYear && cell.month == stNow.wMonth && cell.day == stNow.wDay) {
        RECT rc{x - cols.cw / 14, y - 1, x + cols.cw / 14, y + R - 1};
        DrawEdge(hdc, &rc, BDR_SUNKENOUTER, BF_RECT);
    }
    if (cell.year == kPictureYear && cell.month == kPictureMonth && cell.day == kPictureDay)
        DrawDatePicture(hdc, x - kPictureSize / 2, y + R / 2 - 11);
}

void DrawFooter(HDC hdc, const CalendarData* pcd, int cw, int y)
{
    char sz[32] = "<  ";
    int month = pcd->stMonth.wMonth;
    // 29 bytes for a name leave room for its three-character arrow part.
    GetLocaleName(LOCALE_SMONTHNAME1 + (month + 10) % 12, sz + 3, 29);
    SetTextAlign(hdc, TA_LEFT | TA_TOP);
    DrawLabel(hdc, 4, y, sz, GetSysColor(COLOR_BTNTEXT));
    GetLocaleName(LOCALE_SMONTHNAME1 + month % 12, sz, 29);
    lstrcatA(sz, "  >");
    SetTextAlign(hdc, TA_RIGHT | TA_TOP);
    DrawLabel(hdc, cw - 4, y, sz, GetSysColor(COLOR_BTNTEXT));
}

}  // namespace

// Draws straight into the window's own DC, which holds the calendar font and
// the transparent mode from creation.
void PaintCalendar(HWND hwnd, HDC hdc)
{
    CalendarData* pcd = GetCalendarData(hwnd);
    if (!pcd)
        return;
    SetTextAlign(hdc, TA_CENTER | TA_TOP);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH hbr = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(hdc, &rc, hbr);
    DeleteObject(hbr);
    const int cw = rc.right, ch = rc.bottom, R = pcd->nRowHeight;
    CalendarColumns cols{cw, pcd->bWeekNumbers != FALSE};

    DrawHeader(hdc, pcd, cols);
    int y = 2 + R;
    DrawEtchedLine(hdc, y, cw);
    int y0 = y + 6;
    for (int i = 0; i < kCalendarCells; i++)
        DrawCell(hdc, pcd, cols, i, y0);
    y = y0 + 6 * R;
    DrawEtchedLine(hdc, y, cw);
    y += 3;
    DrawFooter(hdc, pcd, cw, y);
    SetRect(&pcd->rcPrevMonth, 4, y, cw / 2, ch);
    SetRect(&pcd->rcNextMonth, cw / 2, y, cw - 4, ch);
}
