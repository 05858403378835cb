// Helpers of the calendar tests: its registry key, expected captions, its layout and pixel checks.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"

constexpr char kCalendarKey[] = "Software\\Quandrix\\Calendar";
constexpr WORD IDM_CALENDAR = 0x9995;
constexpr WORD IDM_TODAY = 2001, IDM_PREV_MONTH = 2002, IDM_NEXT_MONTH = 2003, IDM_PREV_YEAR = 2004,
               IDM_NEXT_YEAR = 2005, IDM_STAY_ON_TOP = 2006, IDM_SAVE_POSITION = 2007, IDM_WEEK_NUMBERS = 2008;
constexpr UINT WM_CALENDAR_RELOAD = WM_USER + 0x100;

// Removes the calendar's key, so a test starts from a fresh profile.
void ResetCalendarKey();
void WriteCalendarDword(const char* pszName, DWORD value);
// REG_DWORD values only; false when missing or of another type.
bool ReadCalendarDword(const char* pszName, DWORD* pValue);

// The caption the calendar should show for a month: "MMMM yyyy" in the user's locale.
std::string MonthCaption(int year, int month);

// The calendar's client layout, from its client size.
struct CalendarLayout {
    int cw, ch, R;
    bool weekNumbers;
    int Half() const { return weekNumbers ? cw / 16 : cw / 14; }
    int CellX(int i) const { return weekNumbers ? (i % 7 + 1) * cw / 8 + Half() : i % 7 * cw / 7 + Half(); }
    int CellY(int i) const { return R + 8 + i / 7 * R; }
    int FooterY() const { return R + 8 + 6 * R + 3; }
};
CalendarLayout LayoutOf(HWND hwndCalendar, bool weekNumbers);

// The calendar's client area as the screen shows it, once two reads a moment apart agree.
Pixels CaptureClient(HWND hwnd);

// The status-bar font, which the calendar uses without a custom font.
HFONT CreateStatusFont();

// Whether text drawn centred at (x, y) in colour on the button face matches the
// capture inside the box [left, right) x [top, bottom).
bool TextMatches(const Pixels& shot, const char* pszText, COLORREF color, int x, int y, const RECT& box,
                 std::string* pWhy);

// A date, and one some days away, with the weekday, by the system's own calendar.
SYSTEMTIME MakeDate(int year, int month, int day);
SYSTEMTIME AddDays(const SYSTEMTIME& st, int days);

// Runs the stand-in settings program with these arguments; its exit code.
int RunSettings(const std::string& args);

// Months since year 0, to count steps between captions.
inline int MonthIndex(int year, int month)
{
    return year * 12 + month - 1;
}

// The stand-in shell in a process of its own with the clock library
// installed by the settings program; the calendar key starts empty.
class CalendarShell : public ::testing::Test {
protected:
    PROCESS_INFORMATION shell{};
    HWND taskbar = nullptr, clock = nullptr;
    SYSTEMTIME today{};

    void SetUp() override;
    void TearDown() override;

    HWND FindCalendar();
    // Sends the clock's Calendar command; the shown calendar, or null.
    HWND OpenCalendar();
    bool Closed();
    // Wine's X11 driver may hand the focus back to a window it has just shown
    // when the server's focus event arrives late: ask until it stays.
    bool TakeForeground(HWND hwnd);
    static std::string Caption(HWND hwnd);
    static void Command(HWND hwnd, WORD id);
    // Pages by commands from today's month to (year, month).
    void GoToMonth(HWND hwnd, int year, int month);
    // The month the caption names, as a MonthIndex; -1 when none within 50 years of today.
    int ShownMonth(HWND hwnd);
};
