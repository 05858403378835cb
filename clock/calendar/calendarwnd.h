// The calendar window's record and the handlers its window procedure calls.
#pragma once
#include <windows.h>

#include "calendar/calendarres.h"

constexpr char kCalendarClass[] = "QuandrixCalendarClass";
constexpr char kCalendarKey[] = "Software\\Quandrix\\Calendar";
constexpr UINT WM_CALENDAR_RELOAD = WM_USER + 0x100;
constexpr UINT_PTR TIMER_MONTH_DELAY = 0;
constexpr UINT_PTR TIMER_MONTH_REPEAT = 1;

struct CalendarData {
    SYSTEMTIME stMonth;  // the month shown; wDay is 1 once the caption is set
    HFONT hFont;
    int nRowHeight;
    RECT rcPrevMonth;  // the footer's press areas, set by every paint
    RECT rcNextMonth;
    int nRepeatStep;  // -1 or +1 while a press area is held, else 0
    BOOL bTopMost;
    BOOL bSaveWindow;
    BOOL bWeekNumbers;
    BOOL bHighlightWeekend;
    DWORD dwWeekendDays;
    int nFirstDay;
    BOOL bCustomFont;
    LOGFONTA lfFont;
    int nWidthAdjustment;
    int nHeightAdjustment;
};

// The window's record, or null before WM_CREATE has made it and after WM_DESTROY.
CalendarData* GetCalendarData(HWND hwnd);

LRESULT OnCalendarCreate(HWND hwnd, const CREATESTRUCTA* pcs);
void OnCalendarDestroy(HWND hwnd);
void LoadCalendarSettings(CalendarData* pcd);
void SetCalendarTitle(HWND hwnd, SYSTEMTIME* pstMonth);

void OnCalendarCommand(HWND hwnd, WORD id);
void OnCalendarKeyDown(HWND hwnd, UINT vk);
void OnCalendarLButtonDown(HWND hwnd, POINT pt);
void OnCalendarLButtonUp(HWND hwnd);
void OnCalendarTimer(HWND hwnd, UINT_PTR id);
void OnCalendarCaptureChanged(HWND hwnd, HWND hwndNewCapture);
void ShowCalendarMenu(HWND hwnd, LPARAM lParam);

void PaintCalendar(HWND hwnd, HDC hdc);
