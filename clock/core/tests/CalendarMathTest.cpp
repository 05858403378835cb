// Tests of the calendar helpers against the system's own calendar, worked examples and corrupt months.
#include <gtest/gtest.h>

#include "format.h"

namespace {

struct DateCase {
    int year, month, day;
    int expected;
};

TEST(IsoWeekNumber, KnownDates)
{
    // Dates near year ends take their week from the neighbouring year: 1 January 2010 is week 53,
    // and 29 December 2008 is week 1.
    const DateCase kCases[] = {
        {2024, 2, 1, 5},    {2008, 12, 29, 1}, {2010, 1, 1, 53}, {2010, 1, 3, 53}, {2010, 1, 4, 1},
        {2024, 2, 14, 7},   {2020, 12, 31, 53}, {2021, 1, 1, 53}, {2021, 1, 3, 53}, {2021, 1, 4, 1},
        {2018, 12, 31, 1},  {2024, 12, 30, 1}, {2016, 1, 3, 53}, {2005, 1, 2, 53}, {2006, 1, 1, 52},
        {2000, 1, 2, 52},   {2000, 1, 3, 1},   {2004, 12, 31, 53}, {2100, 1, 1, 53},
    };
    for (const DateCase& c : kCases)
        EXPECT_EQ(c.expected, IsoWeekNumber(c.year, c.month, c.day)) << c.year << "-" << c.month << "-" << c.day;
}

// The system's own calendar is the reference: walk every day from 1601 on
// through file times and compare weekday, day of year and ISO week.
LONGLONG DayNumber(const SYSTEMTIME& st)
{
    // A FILETIME counts 100-nanosecond ticks since 1 January 1601, and a day has 86400 × 10^7 of
    // them, so the quotient is whole days since 1601.
    FILETIME ft;
    EXPECT_TRUE(SystemTimeToFileTime(&st, &ft));
    ULARGE_INTEGER u;
    u.LowPart = ft.dwLowDateTime;
    u.HighPart = ft.dwHighDateTime;
    return (LONGLONG)(u.QuadPart / 864000000000ULL);
}

// FileTimeToSystemTime also fills wDayOfWeek, which the walk below uses as the reference weekday.
SYSTEMTIME FromDayNumber(LONGLONG day)
{
    ULARGE_INTEGER u;
    u.QuadPart = (ULONGLONG)day * 864000000000ULL;
    FILETIME ft = {u.LowPart, u.HighPart};
    SYSTEMTIME st;
    EXPECT_TRUE(FileTimeToSystemTime(&ft, &st));
    return st;
}

// Applies the ISO rule that a week belongs to the year of its Thursday. isoDay turns Sunday's 0
// into 7, so day - isoDay + 4 is that week's Thursday. Days from 1 January of the Thursday's year,
// divided by 7, plus 1, give the week: a Thursday on 1 January gives 1, and one on 31 December of
// a 365-day year gives 364 / 7 + 1 = 53.
int ReferenceIsoWeek(LONGLONG day, int wDayOfWeek)
{
    int isoDay = wDayOfWeek == 0 ? 7 : wDayOfWeek;
    SYSTEMTIME thursday = FromDayNumber(day - isoDay + 4);
    SYSTEMTIME jan1 = {thursday.wYear, 1, 0, 1, 0, 0, 0, 0};
    return (int)((day - isoDay + 4 - DayNumber(jan1)) / 7) + 1;
}

TEST(CalendarMath, AgreesWithSystemCalendarFrom1601To2500)
{
    SYSTEMTIME first = {1601, 1, 0, 8, 0, 0, 0, 0};  // the reference week needs the previous Thursday
    SYSTEMTIME last = {2500, 12, 0, 31, 0, 0, 0, 0};
    int failures = 0;
    // Stopping after five failures keeps a systematic error from reporting across all of the
    // roughly 329,000 days.
    for (LONGLONG day = DayNumber(first); day <= DayNumber(last) && failures < 5; day++) {
        SYSTEMTIME st = FromDayNumber(day);
        SYSTEMTIME jan1 = {st.wYear, 1, 0, 1, 0, 0, 0, 0};
        // The reference day of the year is the distance from 1 January of the same year, counted
        // from 1.
        int expectedDoy = (int)(day - DayNumber(jan1)) + 1;
        bool ok = DayOfWeek(st.wYear, st.wMonth, st.wDay) == st.wDayOfWeek &&
                  DayOfYear(st.wYear, st.wMonth, st.wDay) == expectedDoy &&
                  IsoWeekNumber(st.wYear, st.wMonth, st.wDay) == ReferenceIsoWeek(day, st.wDayOfWeek);
        if (!ok) {
            failures++;
            ADD_FAILURE() << st.wYear << "-" << st.wMonth << "-" << st.wDay;
        }
    }
    EXPECT_EQ(0, failures);
}

TEST(CalendarMath, WorkedExamples)
{
    // 1 January 2000 was a Saturday, which is 6 when Sunday is 0, as in wDayOfWeek.
    EXPECT_EQ(6, DayOfWeek(2000, 1, 1));
    EXPECT_EQ(36, DayOfYear(2023, 2, 5));
    // The leap day shifts March: it is day 61 in 2024 but day 60 in 2023. The year-end cases cover
    // the century rule: 1900 is not a leap year and has 365 days, while 2000 is one and has 366.
    EXPECT_EQ(61, DayOfYear(2024, 3, 1));
    EXPECT_EQ(60, DayOfYear(2024, 2, 29));
    EXPECT_EQ(60, DayOfYear(2023, 3, 1));
    EXPECT_EQ(366, DayOfYear(2000, 12, 31));
    EXPECT_EQ(365, DayOfYear(1900, 12, 31));
}

TEST(CalendarMath, MonthOutsideTheYearStaysInsideTheTables)
{
    // A corrupt time must not read past the month tables.
    EXPECT_EQ(DayOfYear(2024, 1, 5), DayOfYear(2024, 0, 5));
    // Month 0 gives the same result as January and month 13 the same as December, so the month is
    // clamped before the tables are indexed.
    EXPECT_EQ(DayOfYear(2024, 12, 5), DayOfYear(2024, 13, 5));
    EXPECT_GE(IsoWeekNumber(2024, 200, 1), 1);
    EXPECT_LE(IsoWeekNumber(2024, 200, 1), 53);
}

TEST(CharIndex, Cases)
{
    // The cases give the first index of ch in set, or -1 when ch is NUL, the set is null or empty,
    // or ch is absent. The second '-' in "a-b-" is never reached.
    struct {
        char ch;
        const char* set;
        int expected;
    } const kCases[] = {
        {'d', "dMyg-/. ", 0}, {' ', "dMyg-/. ", 7}, {'H', "dMyg-/. ", -1}, {':', "Hhmst-/.: ", 8},
        {'\0', "dMyg-/. ", -1}, {'d', nullptr, -1}, {'a', "", -1}, {'-', "a-b-", 1},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.expected, CharIndex(c.ch, c.set)) << "'" << c.ch << "'";
}

}  // namespace
