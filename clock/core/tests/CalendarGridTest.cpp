// The month calendar's day grid, month paging and size limits.
#include <gtest/gtest.h>

#include <climits>

#include "calendar_grid.h"
#include "format.h"

namespace {

struct Date {
    int year, month, day;
};

Date CellDate(int year, int month, int firstDay, int i)
{
    CalendarCell c = GetCalendarCell(year, month, firstDay, i);
    return {c.year, c.month, c.day};
}

void ExpectDate(const Date& expected, const Date& actual, int i)
{
    EXPECT_EQ(expected.year, actual.year) << "cell " << i;
    EXPECT_EQ(expected.month, actual.month) << "cell " << i;
    EXPECT_EQ(expected.day, actual.day) << "cell " << i;
}

TEST(CalendarGrid, WorkedMonths)
{
    // March 2024, Monday first: 26 to 29 February (a leap year), then 1 March.
    for (int i = 0; i < 4; i++)
        ExpectDate({2024, 2, 26 + i}, CellDate(2024, 3, 1, i), i);
    // Four February cells come first, so with Monday in column 0 the first of March falls in
    // column 4 and the part flag changes exactly there.
    ExpectDate({2024, 3, 1}, CellDate(2024, 3, 1, 4), 4);
    EXPECT_EQ(GetCalendarCell(2024, 3, 1, 3).part, kCellPrevMonth);
    EXPECT_EQ(GetCalendarCell(2024, 3, 1, 4).part, kCellThisMonth);

    // January 2001 starts on a Monday: a whole first row of December 2000.
    EXPECT_EQ(CalendarLeadDays(2001, 1, 1), 7);
    // When the month starts on the first weekday of the grid, the lead is 7, not 0, so the whole
    // first row belongs to the previous month and the 1st sits at cell 7.
    for (int i = 0; i < 7; i++)
        ExpectDate({2000, 12, 25 + i}, CellDate(2001, 1, 1, i), i);
    ExpectDate({2001, 1, 1}, CellDate(2001, 1, 1, 7), 7);

    // February 2015, Sunday first: rows two to five hold February exactly.
    for (int i = 0; i < 7; i++)
        ExpectDate({2015, 1, 25 + i}, CellDate(2015, 2, 0, i), i);
    // With Sunday first and a lead of 7 again, cell i holds day i - 6: cell 7 is the 1st and cell
    // 34 is the 28th.
    for (int i = 7; i < 35; i++)
        ExpectDate({2015, 2, i - 6}, CellDate(2015, 2, 0, i), i);
    // The last row, cells 35 to 41, holds 1 to 7 March, so the grid keeps all 42 cells even when
    // the month fits in four rows.
    for (int i = 35; i < 42; i++) {
        ExpectDate({2015, 3, i - 34}, CellDate(2015, 2, 0, i), i);
        EXPECT_EQ(GetCalendarCell(2015, 2, 0, i).part, kCellNextMonth);
    }

    // December's successor is January of the next year.
    ExpectDate({2027, 1, 1}, CellDate(2026, 12, 0, 33), 33);
}

// Every grid is six weeks of consecutive days whose cells carry their true
// weekday, with the shown month's first day among the first seven.
TEST(CalendarGrid, ConsecutiveDaysOnTheirWeekdaysForEveryFirstDay)
{
    // The years include 1900 and 2100, which are not leap years, 2000, which is, and 1601 and 9999
    // at the ends, each with every month and all seven first weekdays.
    for (int year : {1601, 1900, 1999, 2000, 2024, 2100, 9999})
        for (int month = 1; month <= 12; month++)
            for (int firstDay = 0; firstDay < 7; firstDay++) {
                int lead = CalendarLeadDays(year, month, firstDay);
                // A lead of 0 would leave no previous-month day, and 8 would push the 1st out of
                // the first row.
                ASSERT_GE(lead, 1);
                ASSERT_LE(lead, 7);
                // The cell at index lead must be the 1st, so the lead equals the number of
                // previous-month days shown.
                ExpectDate({year, month, 1}, CellDate(year, month, firstDay, lead), lead);
                for (int i = 0; i < kCalendarCells; i++) {
                    CalendarCell c = GetCalendarCell(year, month, firstDay, i);
                    // The column fixes the weekday: with firstDay 1, column 0 is 1 (Monday) and
                    // column 6 is (1 + 6) % 7 = 0 (Sunday).
                    ASSERT_EQ(c.weekday, (firstDay + i) % 7);
                    ASSERT_EQ(c.weekday, DayOfWeek(c.year, c.month, c.day)) << year << "-" << month << " cell " << i;
                    if (i > 0) {
                        CalendarCell p = GetCalendarCell(year, month, firstDay, i - 1);
                        // A step is either the next day of the same month or a wrap from the last
                        // day of p's month to the 1st of the next. p.month % 12 + 1 turns 12 into
                        // 1, so December to January passes without comparing years.
                        bool next = c.day == p.day + 1 ||
                                    (c.day == 1 && p.day == DaysInMonth(p.year, p.month) &&
                                     (c.month == p.month % 12 + 1));
                        ASSERT_TRUE(next) << year << "-" << month << " cell " << i;
                    }
                }
            }
}

// The ISO week of each row's Monday; the expected numbers were worked out by hand
// from the ISO rule, years with week 53 among them.
TEST(CalendarGrid, WeekNumbersOfTheRows)
{
    // weeks[row] is the ISO week expected for the Monday found in that row.
    struct Case {
        int year, month, firstDay;
        int weeks[6];
    };
    // The Monday sits in a different column for each first day, so the loop below finds it by
    // weekday and one table serves every first day.
    const Case kCases[] = {
        {2024, 3, 1, {9, 10, 11, 12, 13, 14}},  {2024, 3, 0, {9, 10, 11, 12, 13, 14}},
        {2021, 1, 1, {53, 1, 2, 3, 4, 5}},      {2020, 12, 0, {49, 50, 51, 52, 53, 1}},
        {2026, 12, 1, {49, 50, 51, 52, 53, 1}}, {2016, 1, 0, {53, 1, 2, 3, 4, 5}},
        {2001, 1, 1, {52, 1, 2, 3, 4, 5}},      {2009, 1, 3, {2, 3, 4, 5, 6, 7}},
        {2032, 12, 6, {49, 50, 51, 52, 53, 1}}, {2037, 1, 1, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : kCases)
        for (int row = 0; row < 6; row++)
            for (int col = 0; col < 7; col++) {
                CalendarCell cell = GetCalendarCell(c.year, c.month, c.firstDay, row * 7 + col);
                // Each row is seven consecutive days, so exactly one cell per row has weekday 1.
                if (cell.weekday == 1) {
                    EXPECT_EQ(IsoWeekNumber(cell.year, cell.month, cell.day), c.weeks[row])
                        << c.year << "-" << c.month << " first day " << c.firstDay << " row " << row;
                }
            }
}

TEST(CalendarGrid, MonthPagingWrapsAtYearEndsAndIn16Bits)
{
    struct Case {
        WORD year, month;
        int step;
        WORD expectYear, expectMonth;
    };
    // Steps beyond a year carry into the year: January 2000 minus 13 months is December 1998, and
    // December 2000 plus 13 is January 2002. Year 0 minus one month wraps to 65535, and 65535 plus
    // one wraps to 0.
    const Case kCases[] = {
        {2000, 1, -1, 1999, 12}, {1999, 12, 1, 2000, 1}, {2000, 6, 1, 2000, 7},  {2000, 6, -1, 2000, 5},
        {0, 1, -1, 65535, 12},   {65535, 12, 1, 0, 1},   {2000, 1, -13, 1998, 12}, {2000, 12, 13, 2002, 1},
    };
    for (const Case& c : kCases) {
        SYSTEMTIME st{};
        st.wYear = c.year;
        st.wMonth = c.month;
        // A day of 17 is set and checked afterwards to show that paging changes only the year and
        // the month.
        st.wDay = 17;
        StepCalendarMonth(&st, c.step);
        EXPECT_EQ(st.wYear, c.expectYear) << c.year << "-" << c.month << " by " << c.step;
        EXPECT_EQ(st.wMonth, c.expectMonth) << c.year << "-" << c.month << " by " << c.step;
        EXPECT_EQ(st.wDay, 17);
    }
}

// Stored adjustments and fonts are anyone's to write: the sizes stay between 1 and the limit.
TEST(CalendarGrid, SizesStayWithinTheScreen)
{
    struct WidthCase {
        int columns;
        LONG ave;
        int adjust, limit, expected;
    };
    // The plain cases fit five times columns times the average width plus the adjustment: 7 × 5 ×
    // 5 = 175, 8 × 5 × 5 = 200, and 175 - 25 = 150. Overflowing inputs clamp to the limit. A limit
    // of 0 still yields 1, so the lower bound wins.
    const WidthCase kWidths[] = {
        {7, 5, 0, 1000, 175},        {8, 5, 0, 1000, 200},         {7, 5, -25, 1000, 150},
        {7, 5, INT_MAX, 1000, 1000}, {7, 5, INT_MIN, 1000, 1},     {7, LONG_MAX, 0, 1000, 1000},
        {7, LONG_MAX, INT_MAX, 1000, 1000}, {7, 5, 0, 0, 1},
    };
    for (const WidthCase& c : kWidths)
        EXPECT_EQ(CalendarClientWidth(c.columns, c.ave, c.adjust, c.limit), c.expected)
            << c.columns << " x " << c.ave << " + " << c.adjust;

    struct RowCase {
        LONG height, leading;
        int adjust, limit, expected;
    };
    // The plain cases fit height plus leading plus adjustment plus 3: 13 + 3 = 16 and 13 + 2 + 4 +
    // 3 = 22. The extreme LONG and INT values must clamp to 1 or the limit.
    const RowCase kRows[] = {
        {13, 0, 0, 90, 16},       {13, 2, 4, 90, 22},        {13, 0, -20, 90, 1},
        {13, 0, INT_MAX, 90, 90}, {LONG_MAX, LONG_MAX, INT_MAX, 90, 90}, {LONG_MIN, 0, INT_MIN, 90, 1},
    };
    for (const RowCase& c : kRows)
        EXPECT_EQ(CalendarRowHeight(c.height, c.leading, c.adjust, c.limit), c.expected)
            << c.height << " + " << c.leading << " + " << c.adjust;
}

}  // namespace
