// Gregorian calendar arithmetic: leap years, weekday, day of year, days in a month and ISO week number.
#include "format.h"

namespace {

const int MonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const int DayOfWeekOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// A month outside 1-12 would index past the tables; such a date comes only
// from a corrupt time, so it is read as the nearest real month.
int MonthIndex(int month)
{
    return month < 1 ? 0 : month > 12 ? 11 : month - 1;
}

}  // namespace

int DayOfWeek(int year, int month, int day)
{
    int y = month < 3 ? year - 1 : year;
    return (y + y / 4 - y / 100 + y / 400 + DayOfWeekOffsets[MonthIndex(month)] + day) % 7;
}

int DayOfYear(int year, int month, int day)
{
    int index = MonthIndex(month);
    int days = day;
    for (int i = 0; i < index; i++)
        days += MonthLengths[i];
    if (index > 1 && IsLeapYear(year))
        days++;
    return days;
}

int DaysInMonth(int year, int month)
{
    int index = MonthIndex(month);
    return MonthLengths[index] + (index == 1 && IsLeapYear(year) ? 1 : 0);
}

int IsoWeekNumber(int year, int month, int day)
{
    int doy = DayOfYear(year, month, day);
    int dow = DayOfWeek(year, month, day);
    int n = (doy - 1) + (1 - dow) + (dow == 0 ? 3 : 10);
    int w = n / 7;
    int r = n % 7;
    if (w == 0)
        return r + (IsLeapYear(year - 1) ? 1 : 0) >= 6 ? 53 : 52;
    if (w == 53)
        return r > (IsLeapYear(year) ? 1 : 0) ? 1 : 53;
    return w;
}

int CharIndex(char ch, const char* pszSet)
{
    if (!pszSet || !ch)
        return -1;
    for (int i = 0; pszSet[i]; i++)
        if (pszSet[i] == ch)
            return i;
    return -1;
}
