// The calendar's painting inside the stand-in shell, checked by the pixels on
// the screen at the cells the layout's arithmetic gives.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "CalendarSupport.h"

namespace {

// Expected colours: weekend days of the shown month, weekend days of the neighbouring months, and
// the week numbers.
constexpr COLORREF kWeekend = RGB(255, 0, 0);
constexpr COLORREF kOtherWeekend = RGB(192, 128, 128);
constexpr COLORREF kWeekNumber = RGB(0, 0, 192);
// The date that carries the picture. ExpectGrid skips this cell in its own month, since the
// picture covers its number.
constexpr int kPictureYear = 2027, kPictureMonth = 4, kPictureDay = 1;

// Each test opens the calendar with its settings through Open, pages to a month and checks the
// screen pixels with ExpectGrid.
class CalendarPaint : public CalendarShell {
protected:
    HWND cal = nullptr;

    void Open(DWORD weekNumbers, DWORD firstDay, DWORD highlight)
    {
        // Written before the window is created, so the new calendar reads them.
        WriteCalendarDword("WeekNumbers", weekNumbers);
        WriteCalendarDword("FirstDay", firstDay);
        WriteCalendarDword("HighlightWeekend", highlight);
        cal = OpenCalendar();
        ASSERT_NE(cal, nullptr);
    }

    void Reload()
    {
        DWORD_PTR r;
        // With a timeout and SMTO_ABORTIFHUNG, a hung calendar fails the test instead of blocking
        // it; the result is ignored.
        SendMessageTimeoutA(cal, WM_CALENDAR_RELOAD, 0, 0, SMTO_ABORTIFHUNG, 3000, &r);
    }

    // The index of a date's cell in the grid of (year, month).
    static int CellOf(int year, int month, int firstDay, int day)
    {
        int lead = MakeDate(year, month, 1).wDayOfWeek - firstDay;
        // A lead of zero or less adds 7, so the grid always opens with days of the month before.
        // March 2024 starts on a Friday (5): with Monday first the lead is 4 and the 1st sits in
        // cell 4; with Friday first it sits in cell 7.
        return (lead <= 0 ? lead + 7 : lead) + day - 1;
    }

    // Every day number in its colour at its cell, and each row's ISO week when given.
    void ExpectGrid(int year, int month, int firstDay, DWORD weekendMask, const int* weeks)
    {
        CalendarLayout l = LayoutOf(cal, weeks != nullptr);
        Pixels shot = CaptureClient(cal);
        // Steps back to the date in cell 0. For March 2024 with Monday first, that is four days
        // before March 1, which is February 26.
        SYSTEMTIME d = AddDays(MakeDate(year, month, 1), -CellOf(year, month, firstDay, 1));
        int failures = 0;
        // 42 cells make six rows of seven. The loop stops after four failures to keep the output
        // short.
        for (int i = 0; i < 42 && failures < 4; i++, d = AddDays(d, 1)) {
            bool thisMonth = d.wMonth == month;
            if (thisMonth && d.wYear == kPictureYear && d.wMonth == kPictureMonth && d.wDay == kPictureDay)
                continue;
            // Bit n of weekendMask stands for wDayOfWeek n, with Sunday as bit 0; a mask of 0
            // expects no weekend colour.
            bool weekend = weekendMask >> d.wDayOfWeek & 1;
            COLORREF color = thisMonth ? (weekend ? kWeekend : GetSysColor(COLOR_BTNTEXT))
                                       : (weekend ? kOtherWeekend : GetSysColor(COLOR_GRAYTEXT));
            char sz[8];
            wsprintfA(sz, "%d", d.wDay);
            int x = l.CellX(i), y = l.CellY(i);
            // Clear of today's frame, which reaches into the neighbours' columns when week numbers are shown.
            RECT box{x - l.Half() + 3, y, x + l.Half() - 3, y + l.R - 2};
            std::string why;
            if (!TextMatches(shot, sz, color, x, y, box, &why)) {
                ADD_FAILURE() << year << "-" << month << " cell " << i << ": " << why;
                failures++;
            }
        }
        // One week number per row, centred at Half() in the column left of the grid, at the height
        // of the row's first cell.
        for (int row = 0; weeks && row < 6; row++) {
            char sz[8];
            wsprintfA(sz, "%d", weeks[row]);
            int y = l.CellY(row * 7);
            RECT box{1, y, 2 * l.Half() - 1, y + l.R - 2};
            std::string why;
            EXPECT_TRUE(TextMatches(shot, sz, kWeekNumber, l.Half(), y, box, &why))
                << year << "-" << month << " row " << row << ": " << why;
        }
    }
};

// The expected weeks were worked out by hand from the ISO rule.
TEST_F(CalendarPaint, WeekNumbersOfEachRowsMondayByTheIsoRule)
{
    ASSERT_NO_FATAL_FAILURE(Open(1, 1, 0));
    struct Case {
        int year, month, firstDay;
        int weeks[6];
    };
    const Case kCases[] = {
        {2024, 3, 1, {9, 10, 11, 12, 13, 14}}, {2021, 1, 1, {53, 1, 2, 3, 4, 5}},
        {2001, 1, 1, {52, 1, 2, 3, 4, 5}},     {2026, 12, 1, {49, 50, 51, 52, 53, 1}},
        {2020, 12, 0, {49, 50, 51, 52, 53, 1}}, {2016, 1, 0, {53, 1, 2, 3, 4, 5}},
        {2009, 1, 3, {2, 3, 4, 5, 6, 7}},
    };
    // Open wrote 1, so the window is reloaded only when a case asks for another first day.
    int firstDay = 1;
    for (const Case& c : kCases) {
        if (c.firstDay != firstDay) {
            // A changed FirstDay shows after the reload message, in the same window.
            WriteCalendarDword("FirstDay", DWORD(c.firstDay));
            Reload();
            firstDay = c.firstDay;
        }
        ASSERT_NO_FATAL_FAILURE(GoToMonth(cal, c.year, c.month));
        ExpectGrid(c.year, c.month, c.firstDay, 0, c.weeks);
    }
}

// FirstDay, read in a range, defaults to the clock's Monday-first flag.
TEST_F(CalendarPaint, TheFirstColumnComesFromFirstDayOrTheClocksFlag)
{
    struct Case {
        const char* flags;
        DWORD type;
        DWORD stored;  // ignored when type is REG_NONE: no value
        int expectedFirstDay;
    };
    // A stored 9 gives 6, -1 gives 0, and a string value is ignored in favour of the flags'
    // default, as the expectations show.
    const Case kCases[] = {
        {"/flags:0", REG_NONE, 0, 0}, {"/flags:8", REG_NONE, 0, 1}, {"/flags:8", REG_DWORD, 3, 3},
        {"/flags:0", REG_DWORD, 9, 6}, {"/flags:0", REG_DWORD, DWORD(-1), 0}, {"/flags:8", REG_SZ, 0, 1},
    };
    for (const Case& c : kCases) {
        // The flags are set first; the calendar key is then cleared, so only the case's FirstDay
        // value exists.
        ASSERT_EQ(RunSettings(c.flags), 0);
        ResetCalendarKey();
        if (c.type == REG_DWORD)
            WriteCalendarDword("FirstDay", c.stored);
        if (c.type == REG_SZ) {
            HKEY hKey;
            RegCreateKeyExA(HKEY_CURRENT_USER, kCalendarKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
            // Two bytes: the character and its terminator.
            RegSetValueExA(hKey, "FirstDay", 0, REG_SZ, reinterpret_cast<const BYTE*>("3"), 2);
            RegCloseKey(hKey);
        }
        cal = OpenCalendar();
        ASSERT_NE(cal, nullptr);
        ASSERT_NO_FATAL_FAILURE(GoToMonth(cal, 2024, 3));
        ExpectGrid(2024, 3, c.expectedFirstDay, 0, nullptr);
        // Each case closes its window, so the next OpenCalendar creates a new one that reads the
        // new values.
        PostMessageA(cal, WM_KEYDOWN, VK_ESCAPE, 0);
        ASSERT_TRUE(Closed());
    }
}

TEST_F(CalendarPaint, WeekendColoursFollowTheWeekendDaysAndTheReload)
{
    // Bits above Saturday's change nothing.
    WriteCalendarDword("WeekendDays", 0x41 | 0xFF80);
    ASSERT_NO_FATAL_FAILURE(Open(0, 0, 1));
    ASSERT_NO_FATAL_FAILURE(GoToMonth(cal, 2015, 2));
    // 0x41 sets bits 0 and 6, Sunday and Saturday, so those columns are expected in the weekend
    // colours.
    ExpectGrid(2015, 2, 0, 0x41, nullptr);

    // Friday alone, Monday first, a month with days of both neighbours.
    WriteCalendarDword("WeekendDays", 0x20);
    WriteCalendarDword("FirstDay", 1);
    Reload();
    ASSERT_NO_FATAL_FAILURE(GoToMonth(cal, 2024, 3));
    ExpectGrid(2024, 3, 1, 0x20, nullptr);

    WriteCalendarDword("HighlightWeekend", 0);
    Reload();
    // With highlighting off, no weekend colour is expected, even though WeekendDays is still set.
    ExpectGrid(2024, 3, 1, 0, nullptr);
}

TEST_F(CalendarPaint, TodayIsFramedOnlyInItsOwnMonth)
{
    ASSERT_NO_FATAL_FAILURE(Open(0, 0, 0));
    CalendarLayout l = LayoutOf(cal, false);
    // Today's cell with Sunday first, the FirstDay that Open wrote.
    int i = CellOf(today.wYear, today.wMonth, 0, today.wDay);
    // The frame's sides are sampled cl.cw / 14 either side of the cell centre, from one pixel
    // above the cell to R - 2 below its top, at mid-height and mid-width.
    int left = l.CellX(i) - l.cw / 14, right = l.CellX(i) + l.cw / 14 - 1;
    int top = l.CellY(i) - 1, bottom = l.CellY(i) + l.R - 2, midY = (top + bottom) / 2;
    auto expectFrame = [&](bool framed) {
        Pixels shot = CaptureClient(cal);
        COLORREF face = GetSysColor(COLOR_BTNFACE);
        // Shadow on the left and top, highlight on the right and bottom; plain button face where
        // there is no frame.
        EXPECT_EQ(shot.At(left, midY), framed ? GetSysColor(COLOR_BTNSHADOW) : face);
        EXPECT_EQ(shot.At(l.CellX(i), top), framed ? GetSysColor(COLOR_BTNSHADOW) : face);
        EXPECT_EQ(shot.At(right, midY), framed ? GetSysColor(COLOR_BTNHIGHLIGHT) : face);
        EXPECT_EQ(shot.At(l.CellX(i), bottom), framed ? GetSysColor(COLOR_BTNHIGHLIGHT) : face);
    };
    expectFrame(true);
    Command(cal, IDM_NEXT_MONTH);
    expectFrame(false);
    Command(cal, IDM_NEXT_YEAR);
    Command(cal, IDM_PREV_MONTH);
    expectFrame(false);  // the same month a year on
    Command(cal, IDM_TODAY);
    expectFrame(true);
}

// The mask keeps the cell's background around the disc; inside it the picture shows.
TEST_F(CalendarPaint, TheDatePictureShowsMaskedOnItsDate)
{
    // Loaded as a data file, so its bitmap can be read without running its code.
    HMODULE lib = LoadLibraryExA((ProgramFolder() + "Quandrix.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(lib, nullptr);
    HBITMAP hbm = static_cast<HBITMAP>(LoadImageA(lib, MAKEINTRESOURCEA(1001), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(hbm, nullptr);
    BITMAPINFO bmi{};
    // 36 pixels wide, 18 high top-down (negative height), 32 bits per pixel, so bits[y * 36 + x]
    // is row y from the top. Columns 0 to 17 hold the mask and 18 to 35 the picture.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 36, -18, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<DWORD> bits(36 * 18);
    HDC hdc = GetDC(nullptr);
    ASSERT_EQ(GetDIBits(hdc, hbm, 0, 18, bits.data(), &bmi, DIB_RGB_COLORS), 18);
    ReleaseDC(nullptr, hdc);
    DeleteObject(hbm);
    FreeLibrary(lib);
    // A 32-bit DIB pixel holds red in bits 16 to 23, while a COLORREF holds it in bits 0 to 7, so
    // the bytes are swapped.
    auto rgb = [](DWORD v) { return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); };

    for (int firstDay : {0, 1}) {
        ASSERT_NO_FATAL_FAILURE(Open(0, DWORD(firstDay), 0));
        CalendarLayout l = LayoutOf(cal, false);
        ASSERT_NO_FATAL_FAILURE(GoToMonth(cal, kPictureYear, kPictureMonth));
        int i = CellOf(kPictureYear, kPictureMonth, firstDay, kPictureDay);
        // The picture's 18 by 18 square is expected 9 pixels left of the cell centre and 11 above
        // the cell's mid-height.
        int left = l.CellX(i) - 9, top = l.CellY(i) + l.R / 2 - 11;
        Pixels shot = CaptureClient(cal);
        int inside = 0, wrong = 0;
        for (int y = 0; y < 18; y++)
            for (int x = 0; x < 18; x++)
                if (bits[y * 36 + x] == 0) {  // black in the mask: the picture shows
                    inside++;
                    wrong += shot.At(left + x, top + y) != rgb(bits[y * 36 + 18 + x]);
                }
        // More than 150 of the 324 mask pixels must be black, so the comparison covers a real
        // area.
        EXPECT_GT(inside, 150);
        EXPECT_EQ(wrong, 0) << "first day " << firstDay;
        // The top corners lie outside the disc, where the mask keeps the cell's background.
        EXPECT_EQ(shot.At(left, top), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(shot.At(left + 17, top), GetSysColor(COLOR_BTNFACE));
        // A month later the same cell shows no yellow.
        Command(cal, IDM_NEXT_MONTH);
        shot = CaptureClient(cal);
        // A month on, the same cell holds another date, so the picture's centre must be gone.
        EXPECT_NE(shot.At(left + 9, top + 9), RGB(255, 255, 0));
        PostMessageA(cal, WM_KEYDOWN, VK_ESCAPE, 0);
        ASSERT_TRUE(Closed());
    }
}

}  // namespace
