// Window-free arithmetic of the month calendar: its six weeks of days, month paging and size limits.
#pragma once
#include <windows.h>

constexpr int kCalendarCells = 42;  // six weeks, the shown month and its neighbours' days

// Which month a cell's day belongs to.
constexpr int kCellPrevMonth = -1;
constexpr int kCellThisMonth = 0;
constexpr int kCellNextMonth = 1;

struct CalendarCell {
    int year, month, day;
    int weekday;  // 0 = Sunday .. 6 = Saturday
    int part;     // kCellPrevMonth, kCellThisMonth or kCellNextMonth
};

// Days of the previous month that open the grid: 1 to 7, so a month starting
// in the first column gets a whole first row of its predecessor.
int CalendarLeadDays(int year, int month, int firstDay);

// Cell index 0 .. 41 of the grid for (year, month) whose first column is weekday firstDay.
CalendarCell GetCalendarCell(int year, int month, int firstDay, int index);

// Moves *pst by step months, carrying into the 16-bit year (which wraps as it does when stepped by years).
void StepCalendarMonth(SYSTEMTIME* pst, int step);

// Client width and row height from the font and the user's adjustments, held
// between 1 and the given limits so that no stored value can overflow them.
int CalendarClientWidth(int columns, LONG aveCharWidth, int adjustment, int maxWidth);
int CalendarRowHeight(LONG tmHeight, LONG externalLeading, int adjustment, int maxRowHeight);
