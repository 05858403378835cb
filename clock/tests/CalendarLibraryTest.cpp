// The calendar hosted in this process, as the shell hosts it, for what only its
// own thread can see: the menu it builds, its class, captions and sizes.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "CalendarSupport.h"
#include "ShellTaskbar.h"
#include "settings.h"

namespace {

class CalendarLibrary : public ::testing::Test {
protected:
    HWND taskbar = nullptr, clock = nullptr;
    HMODULE lib = nullptr;
    // Removal entry point returned by HookClockLibrary. Calling it with HC_ACTION destroys the
    // calendar and unregisters its class. A test that calls it itself nulls it so TearDown does
    // not call it twice.
    HOOKPROC unhookProc = nullptr;
    // Manual-reset event, created unsignalled under a fixed name before the library is hooked;
    // here it is only created and closed.
    HANDLE hookComplete = nullptr;
    // Local date at SetUp, the base from which tests count their month steps.
    SYSTEMTIME today{};

    void SetUp() override
    {
        // The calendar key is wiped before and after every test, so values one test writes never
        // reach the next.
        ResetCalendarKey();
        GetLocalTime(&today);
        taskbar = CreateShellTaskbar(GetModuleHandleA(nullptr));
        HWND notify = nullptr;
        ASSERT_NO_FATAL_FAILURE(FindShellClock(taskbar, notify, clock));
        hookComplete = CreateEventA(nullptr, TRUE, FALSE, "QuandrixHookComplete");
        ASSERT_NO_FATAL_FAILURE(HookClockLibrary(lib, unhookProc));
        // The clock takes commands once its first settings block has come.
        ClockSettings cs{};
        COPYDATASTRUCT cds{0, sizeof cs, &cs};
        // TRUE means the clock took the block; an all-default ClockSettings is enough to make it
        // accept commands.
        ASSERT_EQ(SendMessageA(clock, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), TRUE);
    }

    void TearDown() override
    {
        // Removal runs before FreeLibrary, while the code that the calendar's window and class
        // point into is still loaded.
        if (unhookProc)
            unhookProc(HC_ACTION, 0, 0);
        if (lib)
            FreeLibrary(lib);
        if (taskbar)
            DestroyWindow(taskbar);
        if (hookComplete)
            CloseHandle(hookComplete);
        PumpMessages(20);
        ResetCalendarKey();
    }

    // Found by class name alone; null when no calendar is open.
    HWND Calendar() { return FindWindowA("QuandrixCalendarClass", nullptr); }

    // The clock's calendar command creates the window or shows the one already open; the window is
    // then looked up by its class.
    HWND Open()
    {
        SendMessageA(clock, WM_COMMAND, IDM_CALENDAR, 0);
        return Calendar();
    }

    // Reads at most 63 characters; a longer caption comes back cut short, and a window without
    // text gives an empty string.
    static std::string Caption(HWND hwnd)
    {
        char sz[64] = "";
        GetWindowTextA(hwnd, sz, sizeof sz);
        return sz;
    }
};

// One popup item as ReadMenuHook reads it. The list is global because a hook procedure cannot
// capture state.
struct MenuItem {
    UINT id, type, state;
    std::string text;
};
std::vector<MenuItem> seenItems;

// Reads the popup as the calendar shows it, then ends the menu.
LRESULT CALLBACK ReadMenuHook(int code, WPARAM wParam, LPARAM lParam)
{
    // For WH_CALLWNDPROC, lParam points to a CWPSTRUCT describing a message sent to a window of
    // this thread.
    auto* cwp = reinterpret_cast<CWPSTRUCT*>(lParam);
    // WM_INITMENUPOPUP comes after the calendar has built and checked the menu but before it is
    // shown, so the items and states read here are final.
    if (code == HC_ACTION && cwp->message == WM_INITMENUPOPUP) {
        HMENU hMenu = reinterpret_cast<HMENU>(cwp->wParam);
        seenItems.clear();
        for (int i = 0; i < GetMenuItemCount(hMenu); i++) {
            char sz[64] = "";
            MENUITEMINFOA mii{};
            mii.cbSize = sizeof mii;
            mii.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
            mii.dwTypeData = sz;
            mii.cch = sizeof sz;
            // Read by position, so seenItems keeps the order in which the menu shows its items.
            GetMenuItemInfoA(hMenu, i, TRUE, &mii);
            seenItems.push_back({mii.wID, mii.fType, mii.fState, sz});
        }
        EndMenu();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(CalendarLibrary, TheMenuListsItsItemsAndChecksTheSettings)
{
    // The two cases flip every setting, so each check mark is seen both set and clear.
    const struct {
        DWORD topMost, saveWindow, weekNumbers;
    } kCases[] = {{1, 0, 1}, {0, 1, 0}};
    for (const auto& c : kCases) {
        WriteCalendarDword("TopMost", c.topMost);
        WriteCalendarDword("SaveWindow", c.saveWindow);
        WriteCalendarDword("WeekNumbers", c.weekNumbers);
        HWND cal = Open();
        ASSERT_NE(cal, nullptr);
        // The hook covers only this thread, where the calendar and its menu loop run. It is
        // installed after Open, so only the context menu is read.
        HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, ReadMenuHook, nullptr, GetCurrentThreadId());
        seenItems.clear();
        SendMessageA(cal, WM_CONTEXTMENU, WPARAM(cal), MAKELPARAM(50, 50));
        UnhookWindowsHookEx(hook);

        const MenuItem kExpected[] = {
            {2006, 0, 0, "Stay On &Top"},
            {2007, 0, 0, "&Save Position"},
            {2008, 0, 0, "Show &Week Numbers"},
            {0, MFT_SEPARATOR, 0, ""},
            {2002, 0, 0, "Previous Month\tPgUp"},
            {2003, 0, 0, "Next Month\tPgDn"},
            {0, MFT_SEPARATOR, 0, ""},
            {2004, 0, 0, "Previous Year\tCtrl+PgUp"},
            {2005, 0, 0, "Next Year\tCtrl+PgDn"},
            {0, MFT_SEPARATOR, 0, ""},
            {2001, 0, 0, "Today\tHome"},
        };
        ASSERT_EQ(seenItems.size(), std::size(kExpected));
        for (size_t i = 0; i < seenItems.size(); i++) {
            EXPECT_EQ(seenItems[i].id, kExpected[i].id) << i;
            // Only the separator bit is compared; any other type bits the menu carries are
            // ignored.
            EXPECT_EQ(seenItems[i].type & MFT_SEPARATOR, kExpected[i].type) << i;
            if (!kExpected[i].type) {
                EXPECT_EQ(seenItems[i].text, kExpected[i].text) << i;
            }
        }
        // The first three items match TopMost, SaveWindow and WeekNumbers, in that order.
        EXPECT_EQ((seenItems[0].state & MFS_CHECKED) != 0, c.topMost != 0);
        EXPECT_EQ((seenItems[1].state & MFS_CHECKED) != 0, c.saveWindow != 0);
        EXPECT_EQ((seenItems[2].state & MFS_CHECKED) != 0, c.weekNumbers != 0);
        // Destroying the window makes the next case's Open build a new one from the values just
        // written.
        DestroyWindow(cal);
    }
}

// A class left registered would keep pointing into the unloaded library, and
// a reload at another address could not register its own.
TEST_F(CalendarLibrary, RemovalDestroysTheCalendarAndUnregistersItsClass)
{
    ASSERT_NE(Open(), nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // While the calendar is open, its class is registered under the library's instance.
    EXPECT_TRUE(GetClassInfoExA(lib, "QuandrixCalendarClass", &wc));
    // Called directly and then nulled, so TearDown does not run removal a second time.
    unhookProc(HC_ACTION, 0, 0);
    unhookProc = nullptr;
    EXPECT_EQ(Calendar(), nullptr);
    EXPECT_FALSE(GetClassInfoExA(lib, "QuandrixCalendarClass", &wc));
}

TEST_F(CalendarLibrary, YearsTheSystemCannotNameStillGetACaption)
{
    HWND cal = Open();
    ASSERT_NE(cal, nullptr);
    // Starts from the current month, so the number of steps to a given month is known.
    SendMessageA(cal, WM_COMMAND, IDM_TODAY, 0);
    // For example, in May this is 11 + 4 = 15 steps: three back to February, then twelve more to
    // the February before.
    for (int i = 0; i < 11 + today.wMonth - 1; i++)
        SendMessageA(cal, WM_COMMAND, IDM_PREV_MONTH, 0);  // February of the year before
    // A year step keeps February. Starting from wYear - 1, the loop stops after 1602, so the
    // calendar ends at 1601. From 2025 that is 2024 - 1601 = 423 steps.
    for (int year = today.wYear - 1; year > 1601; year--)
        SendMessageA(cal, WM_COMMAND, IDM_PREV_YEAR, 0);
    char szFebruary[64] = "";
    // The localised name of February, used to build the expected captions for the years below 1601
    // by hand.
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME2, szFebruary, sizeof szFebruary);
    EXPECT_EQ(Caption(cal), MonthCaption(1601, 2));
    const struct {
        WORD command;
        const char* year;
    } kSteps[] = {{IDM_PREV_YEAR, "1600"}, {IDM_PREV_YEAR, "1599"}};
    for (const auto& s : kSteps) {
        SendMessageA(cal, WM_COMMAND, s.command, 0);
        // Below 1601 the expected caption is the month name, a space and the year.
        EXPECT_EQ(Caption(cal), std::string(szFebruary) + " " + s.year);
        // Each of these years is also painted, so drawing them is tested as well as the caption.
        UpdateWindow(cal);
    }
    // Down to year 0 and past it: the 16-bit year wraps to 65535.
    for (int year = 1599; year > 0; year--)
        SendMessageA(cal, WM_COMMAND, IDM_PREV_YEAR, 0);
    EXPECT_EQ(Caption(cal), std::string(szFebruary) + " 0000");
    RedrawWindow(cal, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    SendMessageA(cal, WM_COMMAND, IDM_PREV_MONTH, 0);
    SendMessageA(cal, WM_COMMAND, IDM_PREV_MONTH, 0);  // December of the year before year 0
    // Only the year is checked, because the rest of this caption is not pinned down.
    EXPECT_NE(Caption(cal).find("65535"), std::string::npos) << Caption(cal);
    RedrawWindow(cal, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // One step forward and one back across the wrap must land on the same year.
    SendMessageA(cal, WM_COMMAND, IDM_NEXT_MONTH, 0);
    SendMessageA(cal, WM_COMMAND, IDM_PREV_MONTH, 0);
    EXPECT_NE(Caption(cal).find("65535"), std::string::npos) << Caption(cal);
    // Forward from December 65535 wraps to January of year 0.
    SendMessageA(cal, WM_COMMAND, IDM_NEXT_MONTH, 0);
    char szJanuary[64] = "";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME1, szJanuary, sizeof szJanuary);
    EXPECT_EQ(Caption(cal), std::string(szJanuary) + " 0000");
    EXPECT_TRUE(IsWindow(cal));
}

// Stores the whole LOGFONTA as the binary value "Font", creating the key if it is missing; the
// results are not checked.
void WriteFont(const LOGFONTA& lf)
{
    HKEY hKey;
    RegCreateKeyExA(HKEY_CURRENT_USER, kCalendarKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
    RegSetValueExA(hKey, "Font", 0, REG_BINARY, reinterpret_cast<const BYTE*>(&lf), sizeof lf);
    RegCloseKey(hKey);
}

// Seven or eight columns of five average characters plus WidthAdjustment;
// eight rows of the font's height + HeightAdjustment + 3, and 10.
TEST_F(CalendarLibrary, TheFontAndTheAdjustmentsSizeTheWindow)
{
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    LOGFONTA big{};
    // A negative lfHeight asks for a character height of 30 units.
    big.lfHeight = -30;
    lstrcpyA(big.lfFaceName, "Tahoma");
    struct Case {
        DWORD customFont, weekNumbers;
        int width, height;
        bool storeFont;
    };
    // In the cases with week numbers, the width counts eight columns. The last case shrinks both
    // dimensions.
    const Case kCases[] = {
        {0, 0, 0, 0, true},  // a stored font counts only with CustomFont
        {1, 0, 0, 0, true}, {1, 1, 0, 0, true}, {0, 1, 20, 2, false}, {0, 0, -30, -4, false},
    };
    for (const Case& c : kCases) {
        ResetCalendarKey();
        WriteCalendarDword("CustomFont", c.customFont);
        WriteCalendarDword("WeekNumbers", c.weekNumbers);
        // Negative adjustments are stored as their DWORD bit pattern, so the -30/-4 case needs the
        // calendar to read them back as signed.
        WriteCalendarDword("WidthAdjustment", DWORD(c.width));
        WriteCalendarDword("HeightAdjustment", DWORD(c.height));
        if (c.storeFont)
            WriteFont(big);
        // The expected metrics come from the tall font only when CustomFont is set; otherwise from
        // the system's status font.
        TEXTMETRICA tm = MetricsOf(CreateFontIndirectA(c.customFont ? &big : &ncm.lfStatusFont));
        HWND cal = Open();
        ASSERT_NE(cal, nullptr);
        RECT client;
        GetClientRect(cal, &client);
        // For example, with tmAveCharWidth 7, week numbers shown and width 20: 8 * 5 * 7 + 20 =
        // 300.
        EXPECT_EQ(client.right, (c.weekNumbers ? 8 : 7) * 5 * tm.tmAveCharWidth + c.width) << c.customFont;
        // For example, with tmHeight 16, no external leading and height 2: 8 * (16 + 0 + 2 + 3) +
        // 10 = 178.
        EXPECT_EQ(client.bottom, 8 * (tm.tmHeight + tm.tmExternalLeading + c.height + 3) + 10) << c.customFont;
        DestroyWindow(cal);
    }
}

// Points lib's import of name from dll at proc; the import's previous
// target, or null when lib does not import it by that name.
void* ReplaceImport(HMODULE lib, const char* dll, const char* name, void* proc)
{
    auto* base = reinterpret_cast<BYTE*>(lib);
    // e_lfanew in the DOS header gives the offset of the NT headers, whose optional header holds
    // the import directory.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // The descriptor list ends at an entry whose Name is zero.
    for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name; ++imp) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + imp->Name), dll) != 0)
            continue;
        // The name thunks and the slots that calls go through are walked in step; entry n of one
        // belongs to entry n of the other.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by ordinal has no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (lstrcmpA(reinterpret_cast<const char*>(byName->Name), name) != 0)
                continue;
            DWORD oldProtect;
            // The slot's page may be read-only. It is made writable for the one pointer store, and
            // then the old protection is restored.
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &oldProtect);
            void* prev = reinterpret_cast<void*>(slots->u1.Function);
            slots->u1.Function = reinterpret_cast<ULONG_PTR>(proc);
            VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, oldProtect, &oldProtect);
            return prev;
        }
    }
    return nullptr;
}

// A system that knows the non-client metrics only without iPaddedBorderWidth,
// 340 bytes, the size every system accepts: it refuses a query of any other
// size. Its status font is a tall Tahoma, which shows in the calendar's size.
using SpiProc = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT);
// pfnSystemSpi is the real function that ReplaceImport returns. metricsSizeAsked holds cbSize from
// the last non-client metrics query, or 0 if none came.
SpiProc pfnSystemSpi;
UINT metricsSizeAsked;

// The same change is applied to the faked answer and to the test's expected metrics, so both sides
// measure an identical font.
void MakeStatusFontTall(NONCLIENTMETRICSA* pncm)
{
    pncm->lfStatusFont.lfHeight = -30;
    lstrcpyA(pncm->lfStatusFont.lfFaceName, "Tahoma");
}

BOOL WINAPI ClassicSystemParametersInfoA(UINT action, UINT uiParam, PVOID pv, UINT winIni)
{
    // All other actions go to the real function unchanged.
    if (action != SPI_GETNONCLIENTMETRICS)
        return pfnSystemSpi(action, uiParam, pv, winIni);
    auto* pncm = static_cast<NONCLIENTMETRICSA*>(pv);
    metricsSizeAsked = pncm->cbSize;
    if (pncm->cbSize != 340 || uiParam != 340) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The real call fills the structure first; only on success is the font changed.
    if (!pfnSystemSpi(action, uiParam, pv, winIni))
        return FALSE;
    MakeStatusFontTall(pncm);
    return TRUE;
}

TEST_F(CalendarLibrary, TheStatusFontComesFromAQueryEverySystemAccepts)
{
    pfnSystemSpi = reinterpret_cast<SpiProc>(ReplaceImport(
        lib, "user32.dll", "SystemParametersInfoA", reinterpret_cast<void*>(ClassicSystemParametersInfoA)));
    ASSERT_NE(pfnSystemSpi, nullptr);
    metricsSizeAsked = 0;
    HWND cal = Open();
    // The import is restored before any assertion can return early, so lib is never left calling
    // this test's function.
    ReplaceImport(lib, "user32.dll", "SystemParametersInfoA", reinterpret_cast<void*>(pfnSystemSpi));
    ASSERT_NE(cal, nullptr);
    // 340 shows that the calendar asked with the size every system accepts, not the full structure
    // size.
    EXPECT_EQ(metricsSizeAsked, 340u);

    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof ncm;
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
    MakeStatusFontTall(&ncm);
    TEXTMETRICA tm = MetricsOf(CreateFontIndirectA(&ncm.lfStatusFont));
    RECT client;
    GetClientRect(cal, &client);
    // No adjustments and no week numbers: seven columns, and no added width or height.
    EXPECT_EQ(client.right, 7 * 5 * tm.tmAveCharWidth);
    EXPECT_EQ(client.bottom, 8 * (tm.tmHeight + tm.tmExternalLeading + 3) + 10);
}

// Whatever is stored, the window stays within the work area, which the
// taskbar at the bottom of the screen leaves out.
TEST_F(CalendarLibrary, HostileSizeSettingsStayWithinTheWorkArea)
{
    struct Case {
        int width, height;
        LONG fontHeight;
        bool garbageFace;
    };
    // The cases cover extreme adjustments in both directions, huge font heights, and a face name
    // with no terminator, since memset fills all of lfFaceName.
    const Case kCases[] = {
        {INT_MAX, 0, 0, false},     {INT_MIN, 0, 0, false},     {0, INT_MAX, 0, false},
        {0, INT_MIN, 0, false},     {INT_MAX, INT_MAX, 0, false}, {0, 0, -100000, false},
        {0, 0, LONG_MIN, true},     {-100, 1000, 0, false},
    };
    for (const Case& c : kCases) {
        ResetCalendarKey();
        WriteCalendarDword("WidthAdjustment", DWORD(c.width));
        WriteCalendarDword("HeightAdjustment", DWORD(c.height));
        if (c.fontHeight) {
            LOGFONTA lf{};
            lf.lfHeight = c.fontHeight;
            if (c.garbageFace)
                memset(lf.lfFaceName, 'x', sizeof lf.lfFaceName);
            else
                lstrcpyA(lf.lfFaceName, "Tahoma");
            // CustomFont is set only in the cases that store a font.
            WriteCalendarDword("CustomFont", 1);
            WriteFont(lf);
        }
        HWND cal = Open();
        ASSERT_NE(cal, nullptr);
        RECT rc, client, work, bar, overlap;
        GetWindowRect(cal, &rc);
        GetClientRect(cal, &client);
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
        GetWindowRect(taskbar, &bar);
        EXPECT_GE(rc.left, work.left) << c.width << " " << c.height;
        EXPECT_GE(rc.top, work.top) << c.width << " " << c.height;
        EXPECT_LE(rc.right, work.right) << c.width << " " << c.height;
        EXPECT_LE(rc.bottom, work.bottom) << c.width << " " << c.height;
        // IntersectRect returns FALSE when the rectangles do not overlap.
        EXPECT_FALSE(IntersectRect(&overlap, &rc, &bar)) << c.width << " " << c.height;
        EXPECT_GE(client.right, 1);
        EXPECT_GE(client.bottom, 18);
        // Each clamped size is also painted, so drawing at that size is exercised.
        RedrawWindow(cal, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        DestroyWindow(cal);
    }
}

}  // namespace
