// The month calendar's day grid, month paging and size limits.
#include "calendar_grid.h"

#include "format.h"

namespace {

int Clamp(long long v, int hi)
{
    if (hi < 1)
        hi = 1;
    return v < 1 ? 1 : v > hi ? hi : int(v);
}

}  // namespace

int CalendarLeadDays(int year, int month, int firstDay)
{
    // With the first column as weekday firstDay, a 1st on weekday 3 under firstDay 0 gives a lead
    // of 3, and a 1st on weekday 2 under firstDay 3 gives -1.
    int lead = DayOfWeek(year, month, 1) - firstDay;
    // A lead of 0 or less gains 7, so a month whose 1st falls in the first column opens with a
    // whole row of the month before.
    return lead <= 0 ? lead + 7 : lead;
}

CalendarCell GetCalendarCell(int year, int month, int firstDay, int index)
{
    int lead = CalendarLeadDays(year, month, firstDay);
    int length = DaysInMonth(year, month);
    CalendarCell cell{year, month, index - lead + 1, (firstDay + index) % 7, kCellThisMonth};
    if (index < lead) {
        cell.part = kCellPrevMonth;
        cell.month = month == 1 ? 12 : month - 1;
        cell.year = month == 1 ? year - 1 : year;
        // Counts back from the previous month's end: with a lead of 3 after a 31-day month,
        // indexes 0, 1 and 2 become days 29, 30 and 31.
        cell.day = DaysInMonth(cell.year, cell.month) - lead + 1 + index;
    } else if (cell.day > length) {
        cell.part = kCellNextMonth;
        cell.month = month == 12 ? 1 : month + 1;
        cell.year = month == 12 ? year + 1 : year;
        // With a lead of 3 in a 30-day month, index 41 starts as day 39 and ends as the 9th of the
        // next month.
        cell.day -= length;
    }
    return cell;
}

void StepCalendarMonth(SYSTEMTIME* pst, int step)
{
    int months = int(pst->wMonth) - 1 + step;
    // Floor division, so negative month counts borrow from the year: January stepped by -1 gives
    // months -1 and years -1, so December of the year before.
    int years = months >= 0 ? months / 12 : (months - 11) / 12;
    pst->wMonth = WORD(months - years * 12 + 1);
    pst->wYear = WORD(pst->wYear + years);
}

int CalendarClientWidth(int columns, LONG aveCharWidth, int adjustment, int maxWidth)
{
    // Widened to 64 bits so the product and the adjustment cannot overflow before the clamp.
    return Clamp((long long)columns * 5 * aveCharWidth + adjustment, maxWidth);
}

int CalendarRowHeight(LONG tmHeight, LONG externalLeading, int adjustment, int maxRowHeight)
{
    return Clamp((long long)tmHeight + externalLeading + adjustment + 3, maxRowHeight);
}
