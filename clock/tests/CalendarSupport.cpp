// Helpers of the calendar tests: its registry key, expected captions, its layout and pixel checks.
#include "CalendarSupport.h"

#include <vector>

void ResetCalendarKey()
{
    // Failures such as the key already being absent are ignored, so both SetUp and TearDown can
    // call this on any profile.
    RegDeleteKeyA(HKEY_CURRENT_USER, kCalendarKey);
}

void WriteCalendarDword(const char* pszName, DWORD value)
{
    HKEY hKey;
    // The key is created when absent, so a test can seed a value before the calendar writes any;
    // if creation fails, the value is silently not written.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kCalendarKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr) ==
        ERROR_SUCCESS) {
        RegSetValueExA(hKey, pszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
        RegCloseKey(hKey);
    }
}

bool ReadCalendarDword(const char* pszName, DWORD* pValue)
{
    HKEY hKey;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kCalendarKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return false;
    // cb starts at one DWORD, so a larger stored value makes the query fail and the result false;
    // a value of another type but the same size still lands in *pValue, yet false is returned.
    DWORD type = 0, cb = sizeof *pValue;
    LONG r = RegQueryValueExA(hKey, pszName, nullptr, &type, reinterpret_cast<BYTE*>(pValue), &cb);
    RegCloseKey(hKey);
    return r == ERROR_SUCCESS && type == REG_DWORD;
}

std::string MonthCaption(int year, int month)
{
    // GetDateFormatA needs a valid date, so the first of the month is used, with the weekday
    // filled in by MakeDate.
    SYSTEMTIME st = MakeDate(year, month, 1);
    char sz[64] = "";
    // If formatting fails the buffer stays empty, and the caption then matches only an empty
    // window title.
    GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, "MMMM yyyy", sz, sizeof sz);
    return sz;
}

CalendarLayout LayoutOf(HWND hwnd, bool weekNumbers)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // The row height R is the client height less 10 pixels, split into 8 rows, with integer
    // division; for example, a 250-pixel client gives (250 - 10) / 8 = 30.
    return {rc.right, rc.bottom, (rc.bottom - 10) / 8, weekNumbers};
}

Pixels CaptureClient(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    // A RECT is laid out as two POINTs, so mapping both turns the client rectangle into the screen
    // coordinates that CaptureScreen reads.
    MapWindowPoints(hwnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&rc), 2);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pixels last = CaptureScreen(rc);
    // Up to 20 rounds of 60 ms pumping, about 1.2 s in all; the first capture equal to the one
    // before is returned, otherwise the last one taken, so a screen that keeps changing yields no
    // failure here.
    for (int i = 0; i < 20; i++) {
        PumpMessages(60);
        Pixels now = CaptureScreen(rc);
        if (now.px == last.px)
            return now;
        last = now;
    }
    return last;
}

HFONT CreateStatusFont()
{
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    // cbSize is set to the full structure before the call; lfStatusFont is then turned into a new
    // font that the caller must delete.
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    return CreateFontIndirectA(&ncm.lfStatusFont);
}

bool TextMatches(const Pixels& shot, const char* pszText, COLORREF color, int x, int y, const RECT& box,
                 std::string* pWhy)
{
    HDC hdcScreen = GetDC(nullptr);
    BITMAPINFO bmi{};
    // A negative height makes the DIB top-down, so row py starts py * cx DWORDs in, as the read
    // below assumes; 32 bits with BI_RGB stores each pixel as 0x00RRGGBB.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), shot.cx, -shot.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP hbm = CreateDIBSection(hdcScreen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC hdc = CreateCompatibleDC(hdcScreen);
    // The screen DC is needed only to create the DIB section and the memory DC, so it is released
    // at once.
    ReleaseDC(nullptr, hdcScreen);
    HGDIOBJ oldBitmap = SelectObject(hdc, hbm);
    HFONT hFont = CreateStatusFont();
    HGDIOBJ oldFont = SelectObject(hdc, hFont);
    RECT all{0, 0, shot.cx, shot.cy};
    HBRUSH hbr = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    // The reference text is drawn over the button face, the same background it is compared
    // against, so edge pixels blend with the same colour.
    FillRect(hdc, &all, hbr);
    DeleteObject(hbr);
    SetBkMode(hdc, TRANSPARENT);
    // TA_CENTER makes x the horizontal centre of the string, and TA_TOP makes y its top edge.
    SetTextAlign(hdc, TA_CENTER | TA_TOP);
    SetTextColor(hdc, color);
    TextOutA(hdc, x, y, pszText, lstrlenA(pszText));
    // GDI may batch drawing, so it is flushed before the DIB bits are read directly.
    GdiFlush();
    const DWORD* src = static_cast<const DWORD*>(bits);
    bool ok = true;
    int inked = 0;
    for (int py = box.top; py < box.bottom && ok; py++)
        for (int px = box.left; px < box.right && ok; px++) {
            DWORD v = src[size_t(py) * shot.cx + px];
            // Repacks 0x00RRGGBB into COLORREF order so it compares with shot.At; for example, v =
            // 0x00112233 becomes RGB(0x11, 0x22, 0x33).
            COLORREF want = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
            // Counts the box pixels the drawn text changed from the background.
            inked += want != GetSysColor(COLOR_BTNFACE);
            // The first mismatch clears ok, which ends both loops, and is described in *pWhy, so
            // pWhy must not be null whenever a check can fail.
            if (shot.At(px, py) != want) {
                ok = false;
                char sz[160];
                wsprintfA(sz, "\"%s\" at (%d, %d): pixel (%d, %d) is %06X, expected %06X", pszText, x, y, px, py,
                          unsigned(shot.At(px, py)), unsigned(want));
                *pWhy = sz;
            }
        }
    // A box the text never reaches would match any plain background, so a box with no ink fails as
    // well.
    if (ok && inked == 0) {
        ok = false;
        *pWhy = std::string("\"") + pszText + "\" leaves no ink inside the box";
    }
    // The original objects are selected back before the font and bitmap are deleted, because
    // objects still selected into a DC should not be deleted.
    SelectObject(hdc, oldFont);
    SelectObject(hdc, oldBitmap);
    DeleteObject(hFont);
    DeleteObject(hbm);
    DeleteDC(hdc);
    return ok;
}

SYSTEMTIME MakeDate(int year, int month, int day)
{
    SYSTEMTIME st{};
    st.wYear = WORD(year);
    st.wMonth = WORD(month);
    st.wDay = WORD(day);
    FILETIME ft;
    // Out-of-range fields make the conversion fail, and st is then returned as given, with
    // wDayOfWeek left 0.
    if (SystemTimeToFileTime(&st, &ft))
        FileTimeToSystemTime(&ft, &st);  // fills in the weekday
    return st;
}

SYSTEMTIME AddDays(const SYSTEMTIME& st, int days)
{
    FILETIME ft;
    SystemTimeToFileTime(&st, &ft);
    ULARGE_INTEGER u{{ft.dwLowDateTime, ft.dwHighDateTime}};
    // 864000000000 is the number of 100-nanosecond FILETIME ticks in a day (86,400 s times 10^7);
    // a negative days value wraps in the unsigned sum and still subtracts.
    u.QuadPart += 864000000000LL * days;
    ft = {u.LowPart, u.HighPart};
    SYSTEMTIME next;
    FileTimeToSystemTime(&ft, &next);
    return next;
}

int RunSettings(const std::string& args)
{
    // The path is quoted so that a program folder with blanks stays one argument; an empty args
    // leaves only a trailing blank.
    return RunProgram("\"" + ProgramFolder() + "QUANDRIX.EXE\" " + args);
}

void CalendarShell::SetUp()
{
    // Clearing the key first means the calendar reads no values left by an earlier test.
    ResetCalendarKey();
    // ClockMutexExists shows an existing installation; SetUp stops here rather than install over
    // it.
    ASSERT_FALSE(ClockMutexExists()) << "a clock library is installed already";
    // A cursor left resting on the clock by an earlier program brings up the
    // clock's tooltip over the calendar's lower rows, which the pixel checks read.
    SetCursorPos(0, 0);
    ASSERT_NO_FATAL_FAILURE(StartShellProcess(shell, taskbar, clock));
    ASSERT_EQ(RunSettings(""), 0);
    // Read once per test; GoToMonth and ShownMonth count months from it.
    GetLocalTime(&today);
}

void CalendarShell::TearDown()
{
    // Releases the left button in case a test ended in the middle of a drag.
    Mouse(MOUSEEVENTF_LEFTUP);
    // Removal runs only while an installation still exists, so a test that already removed it is
    // not removed again.
    if (ClockMutexExists())
        RunSettings("/U");
    // Removal destroys the calendar.
    EXPECT_EQ(FindCalendar(), nullptr);
    // The shell is stopped before the key is cleared, so values written up to its exit are cleared
    // too.
    StopShellProcess(shell, taskbar);
    ResetCalendarKey();
}

HWND CalendarShell::FindCalendar()
{
    // Windows of this class may belong to other processes; only the one owned by this fixture's
    // shell process counts.
    for (HWND h = FindWindowExA(nullptr, nullptr, "QuandrixCalendarClass", nullptr); h;
         h = FindWindowExA(nullptr, h, "QuandrixCalendarClass", nullptr)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        if (pid == shell.dwProcessId)
            return h;
    }
    return nullptr;
}

HWND CalendarShell::OpenCalendar()
{
    // The command is posted, not sent, and the wait then allows 5 s; after a timeout, h holds the
    // last search result, which may be a window that is not yet visible.
    PostMessageA(clock, WM_COMMAND, IDM_CALENDAR, 0);
    HWND h = nullptr;
    PumpUntil([&] { return (h = FindCalendar()) != nullptr && IsWindowVisible(h); }, 5000);
    return h;
}

bool CalendarShell::Closed()
{
    return PumpUntil([&] { return FindCalendar() == nullptr; }, 3000);
}

bool CalendarShell::TakeForeground(HWND hwnd)
{
    return PumpUntil(
        [&] {
            // SetForegroundWindow is asked again on each pump until the window is found in the
            // foreground, for up to 3 s.
            if (GetForegroundWindow() == hwnd)
                return true;
            SetForegroundWindow(hwnd);
            return false;
        },
        3000);
}

std::string CalendarShell::Caption(HWND hwnd)
{
    char sz[64] = "";
    GetWindowTextA(hwnd, sz, sizeof sz);
    return sz;
}

void CalendarShell::Command(HWND hwnd, WORD id)
{
    DWORD_PTR r;
    // SMTO_ABORTIFHUNG and the 3 s cap keep a hung calendar from stalling the test; the result is
    // discarded, so a failed command shows up only in later checks such as GoToMonth's caption
    // assert.
    SendMessageTimeoutA(hwnd, WM_COMMAND, id, 0, SMTO_ABORTIFHUNG, 3000, &r);
}

void CalendarShell::GoToMonth(HWND hwnd, int year, int month)
{
    // Starting from today's month makes the step count exact, whatever month was shown before.
    Command(hwnd, IDM_TODAY);
    // For example, 26 months ahead gives two IDM_NEXT_YEAR and then two IDM_NEXT_MONTH; 25 months
    // back gives two IDM_PREV_YEAR and one IDM_PREV_MONTH.
    int steps = MonthIndex(year, month) - MonthIndex(today.wYear, today.wMonth);
    for (; steps >= 12; steps -= 12)
        Command(hwnd, IDM_NEXT_YEAR);
    for (; steps <= -12; steps += 12)
        Command(hwnd, IDM_PREV_YEAR);
    for (; steps > 0; steps--)
        Command(hwnd, IDM_NEXT_MONTH);
    for (; steps < 0; steps++)
        Command(hwnd, IDM_PREV_MONTH);
    // A failed ASSERT in a void helper returns only from GoToMonth, so callers need
    // ASSERT_NO_FATAL_FAILURE to stop the test.
    ASSERT_EQ(Caption(hwnd), MonthCaption(year, month));
}

int CalendarShell::ShownMonth(HWND hwnd)
{
    std::string caption = Caption(hwnd);
    int now = MonthIndex(today.wYear, today.wMonth);
    // Formats a caption for each of the 1201 months around today; m / 12 and m % 12 + 1 invert
    // MonthIndex, so m = 25 gives year 2, month 2.
    for (int m = now - 600; m <= now + 600; m++)
        if (caption == MonthCaption(m / 12, m % 12 + 1))
            return m;
    return -1;
}
