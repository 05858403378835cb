// The clock library hosted in this process, as the shell hosts it: the
// stand-in taskbar's windows belong to this thread and the exported hook
// procedures are called on it. The library is unloaded after each test, so
// each test starts from a freshly loaded one.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "ShellTaskbar.h"
#include "TestSupport.h"
#include "settings.h"
#include "sysinfo.h"

namespace {

// The size answer packs the width in the low word and the height in the high word, as SizeAnswer
// unpacks it; the command ids are sent as WM_COMMAND wParam.
constexpr UINT WM_CLOCK_SIZE = WM_USER + 100;
constexpr UINT WM_CLOCK_REPAINT = WM_USER + 101;
constexpr WORD IDM_COPY = 0x9996;
constexpr WORD IDM_EXIT = 0x9997;
constexpr WORD IDM_PROPERTIES = 0x9999;

WNDPROC ProcOf(HWND hwnd)
{
    // The window's current procedure, compared with the saved one to tell whether the window is
    // subclassed.
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
}

ClockSettings BlockWithFormat(const char* pszFormat)
{
    ClockSettings cs{};
    // lstrcpynA truncates to the field and always terminates it; the rest of the block stays zero,
    // so no flag bits are set.
    lstrcpynA(cs.szClockFormat, pszFormat, sizeof cs.szClockFormat);
    return cs;
}

// A fresh, empty temporary folder.
std::string MakeTempFolder(const char* pszName)
{
    char szTemp[MAX_PATH];
    GetTempPathA(MAX_PATH, szTemp);
    std::string folder = std::string(szTemp) + pszName + "\\";
    std::string probe = folder + "probe.txt";
    // Only probe.txt is deleted, so callers copy over or delete the program files they depend on;
    // CreateDirectoryA simply fails when the folder already exists.
    DeleteFileA(probe.c_str());
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

class ClockLibrary : public ::testing::Test {
protected:
    HWND taskbar = nullptr, notify = nullptr, clock = nullptr;
    HMODULE lib = nullptr;
    HOOKPROC hookProc = nullptr, unhookProc = nullptr;
    HANDLE hookComplete = nullptr;
    MessageLog clockLog, taskbarLog;
    WNDPROC shellClockProc = nullptr, shellTaskbarProc = nullptr;
    bool removed = false;

    void SetUp() override
    {
        // The taskbar is created on this thread, so messages sent to it or to the clock are
        // handled synchronously here.
        taskbar = CreateShellTaskbar(GetModuleHandleA(nullptr));
        ASSERT_NO_FATAL_FAILURE(FindShellClock(taskbar, notify, clock));
        clockLog.Attach(clock);
        taskbarLog.Attach(taskbar);
        // Read after the logs attach, so these are the procedures in place just before the library
        // is installed.
        shellClockProc = ProcOf(clock);
        shellTaskbarProc = ProcOf(taskbar);
        // A manual-reset named event, created unsignalled; Install and Remove reset it and then
        // check whether the hook procedure set it.
        hookComplete = CreateEventA(nullptr, TRUE, FALSE, "QuandrixHookComplete");
        LoadLibraryFrom(ProgramFolder());
    }

    void LoadLibraryFrom(const std::string& folder)
    {
        // Frees any copy already loaded, so only the one from folder stays loaded.
        if (lib)
            FreeLibrary(lib);
        lib = LoadLibraryA((folder + "Quandrix.dll").c_str());
        ASSERT_NE(lib, nullptr);
        // The cast goes through void* to turn the FARPROC into a HOOKPROC.
        hookProc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(lib, "QuandrixHookProc")));
        unhookProc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(lib, "QuandrixUnhookProc")));
        ASSERT_NE(hookProc, nullptr);
        ASSERT_NE(unhookProc, nullptr);
    }

    void TearDown() override
    {
        // Removal runs while the library is still loaded, so the subclass is undone by the
        // library's own code.
        if (lib && !removed)
            Remove();
        if (lib) {
            FreeLibrary(lib);
            // After this FreeLibrary the module must be gone; any reference the library still held
            // on itself would keep it loaded.
            EXPECT_EQ(GetModuleHandleA("Quandrix.dll"), nullptr) << "the library kept a reference";
        }
        clockLog.Detach();
        taskbarLog.Detach();
        if (taskbar)
            DestroyWindow(taskbar);
        if (hookComplete)
            CloseHandle(hookComplete);
        // A short pump lets the messages from destroying the windows be handled before the next
        // test.
        PumpMessages(20);
    }

    bool Install()
    {
        ResetEvent(hookComplete);
        // The exported procedure is called directly on this thread and must return 0; the zero
        // wait means the event must already be set when the call returns.
        EXPECT_EQ(hookProc(HC_ACTION, 0, 0), 0);
        return WaitForSingleObject(hookComplete, 0) == WAIT_OBJECT_0;
    }

    bool Remove()
    {
        ResetEvent(hookComplete);
        EXPECT_EQ(unhookProc(HC_ACTION, 0, 0), 0);
        // removed is set even when the call does nothing, so TearDown never removes twice.
        removed = true;
        return WaitForSingleObject(hookComplete, 0) == WAIT_OBJECT_0;
    }

    LRESULT SendBlock(const void* data, DWORD cb, ULONG_PTR dwData = 0)
    {
        // The fields are, in order, the dwData tag, the byte count and the pointer; the pointer
        // field is non-const, hence the cast.
        COPYDATASTRUCT cds{dwData, cb, const_cast<void*>(data)};
        return SendMessageA(clock, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
    }
    LRESULT SendBlock(const ClockSettings& cs) { return SendBlock(&cs, sizeof cs); }

    SIZE SizeAnswer()
    {
        LRESULT r = SendMessageA(clock, WM_CLOCK_SIZE, 0, 0);
        return {LOWORD(r), HIWORD(r)};
    }
    SIZE ShellAnswer()
    {
        // Calling the saved procedure directly gives the shell's own answer, bypassing any
        // subclass.
        LRESULT r = CallWindowProcA(shellClockProc, clock, WM_CLOCK_SIZE, 0, 0);
        return {LOWORD(r), HIWORD(r)};
    }

    // The size the library should answer for a one-line text on a bottom
    // taskbar: the text in the font, +1 each way, +4 each way.
    SIZE ExpectedSize(const char* pszText, const LOGFONTA& lf)
    {
        HDC hdc = GetDC(clock);
        HFONT hFont = CreateFontIndirectA(&lf);
        HGDIOBJ old = SelectObject(hdc, hFont);
        SIZE sz{};
        GetTextExtentPoint32A(hdc, pszText, lstrlenA(pszText), &sz);
        TEXTMETRICA tm{};
        GetTextMetricsA(hdc, &tm);
        SelectObject(hdc, old);
        DeleteObject(hFont);
        ReleaseDC(clock, hdc);
        SIZE shell = ShellAnswer();
        // For example, text 40 by 13 with no external leading gives 45 by 18, unless the shell's
        // height is greater.
        return {sz.cx + 5, std::max<LONG>(tm.tmHeight + tm.tmExternalLeading + 5, shell.cy)};
    }

    static LOGFONTA MenuFont()
    {
        NONCLIENTMETRICSA ncm{};
        // The size stops before iPaddedBorderWidth; lfMenuFont lies before that field and is
        // filled either way.
        ncm.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
        SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0);
        return ncm.lfMenuFont;
    }

    // Whether a WM_COMMAND sent to the clock reached the shell's procedure.
    bool CommandReachesShell(WORD id)
    {
        // Count is compared to exactly 1, so the log is cleared first.
        clockLog.Clear();
        SendMessageA(clock, WM_COMMAND, id, 0);
        return clockLog.Count(WM_COMMAND, id) == 1;
    }
};

TEST_F(ClockLibrary, InstallationSubclassesBothWindowsCreatesTheMutexAndSetsTheEvent)
{
    // A mutex left by another installation would make the checks below meaningless.
    ASSERT_FALSE(ClockMutexExists());
    EXPECT_TRUE(Install());
    EXPECT_TRUE(ClockMutexExists());
    EXPECT_NE(ProcOf(clock), shellClockProc);
    EXPECT_NE(ProcOf(taskbar), shellTaskbarProc);
    // Before the first block the clock is still the shell's: the installation's
    // 100 ms timer keeps reaching the shell's procedure.
    EXPECT_TRUE(PumpUntil([&] { return clockLog.Count(WM_TIMER, 1001) >= 2; }, 1000));
}

TEST_F(ClockLibrary, ASecondHookCallChangesNothingNotEvenTheEvent)
{
    ASSERT_TRUE(Install());
    // Saved to show that the second call does not subclass again.
    WNDPROC libraryClockProc = ProcOf(clock);
    EXPECT_FALSE(Install());
    EXPECT_EQ(ProcOf(clock), libraryClockProc);
    ASSERT_TRUE(Remove());
    EXPECT_FALSE(Remove());
}

TEST_F(ClockLibrary, WithoutAClockWindowNothingIsSubclassedButTheEventIsSet)
{
    clockLog.Detach();
    DestroyWindow(clock);
    EXPECT_TRUE(Install());
    // With no clock there is no mutex, and the taskbar keeps the shell's procedure.
    EXPECT_FALSE(ClockMutexExists());
    EXPECT_EQ(ProcOf(taskbar), shellTaskbarProc);
    // The library holds its own reference all the same. (Like the hook of the
    // settings program, ours must be back before removal, which runs in the library.)
    FreeLibrary(lib);
    // The module staying loaded after the test's own FreeLibrary shows that the library holds a
    // reference of its own.
    EXPECT_NE(GetModuleHandleA("Quandrix.dll"), nullptr);
    lib = LoadLibraryA((ProgramFolder() + "Quandrix.dll").c_str());
}

TEST_F(ClockLibrary, RemovalWithoutInstallationRestoresNothingAndSetsTheEvent)
{
    // Even without an installation, removal sets the event, while both procedures stay as they
    // were and no relayout is triggered.
    EXPECT_TRUE(Remove());
    EXPECT_EQ(ProcOf(clock), shellClockProc);
    EXPECT_EQ(ProcOf(taskbar), shellTaskbarProc);
    EXPECT_EQ(taskbarLog.Count(WM_EXITSIZEMOVE), 0);
}

TEST_F(ClockLibrary, RemovalRestoresBothProceduresTheShellsSizeAndUnloads)
{
    SIZE shellSize = ShellAnswer();
    ASSERT_TRUE(Install());
    ASSERT_EQ(SendBlock(BlockWithFormat("'A much longer clock text'")), TRUE);
    RECT rc;
    GetWindowRect(clock, &rc);
    // The wider text must widen the clock, so that the shell's width being restored below can be
    // seen.
    ASSERT_GT(rc.right - rc.left, shellSize.cx);

    taskbarLog.Clear();
    EXPECT_TRUE(Remove());
    EXPECT_EQ(ProcOf(clock), shellClockProc);
    EXPECT_EQ(ProcOf(taskbar), shellTaskbarProc);
    EXPECT_FALSE(ClockMutexExists());
    // Removal makes the taskbar lay itself out exactly once.
    EXPECT_EQ(taskbarLog.Count(WM_EXITSIZEMOVE), 1);
    GetWindowRect(clock, &rc);
    EXPECT_EQ(rc.right - rc.left, shellSize.cx);

    // Once the loader's reference goes too, nothing may call into the library.
    FreeLibrary(lib);
    lib = nullptr;
    EXPECT_EQ(GetModuleHandleA("Quandrix.dll"), nullptr);
    // Each of these would call into the library if anything still pointed at it, and the 1.2 s
    // pump gives timers time to fire.
    InvalidateRect(clock, nullptr, TRUE);
    SendMessageA(taskbar, WM_CLOCK_SIZE, 0, 0);
    SendMessageA(clock, WM_COMMAND, IDM_COPY, 0);
    PumpMessages(1200);
    EXPECT_EQ(SizeAnswer().cx, shellSize.cx);
}

TEST_F(ClockLibrary, BeforeTheFirstBlockTheClockIsTheShells)
{
    ASSERT_TRUE(Install());
    SIZE shell = ShellAnswer();
    SIZE answer = SizeAnswer();
    EXPECT_EQ(answer.cx, shell.cx);
    EXPECT_EQ(answer.cy, shell.cy);
    EXPECT_TRUE(CommandReachesShell(IDM_COPY));
    clockLog.Clear();
    SendMessageA(clock, WM_TIMER, 77, 0);
    EXPECT_EQ(clockLog.Count(WM_TIMER, 77), 1);
}

TEST_F(ClockLibrary, AfterTheFirstBlockCommandsAndForeignTimersAreSwallowed)
{
    ASSERT_TRUE(Install());
    ASSERT_EQ(SendBlock(BlockWithFormat("'x'")), TRUE);
    // Arbitrary ids, and none of them reaches the shell once a block has arrived.
    EXPECT_FALSE(CommandReachesShell(0x1234));
    EXPECT_FALSE(CommandReachesShell(0x9998));
    clockLog.Clear();
    SendMessageA(clock, WM_TIMER, 77, 0);
    EXPECT_EQ(clockLog.Count(WM_TIMER, 77), 0);
    // The block made the taskbar lay itself out again.
    EXPECT_EQ(taskbarLog.Count(WM_EXITSIZEMOVE), 1);
}

TEST_F(ClockLibrary, BlocksOfAnyLengthAndAnyDataTagAreTaken)
{
    ASSERT_TRUE(Install());
    const LOGFONTA menuFont = MenuFont();
    ClockSettings full = BlockWithFormat("'WIDE TEXT AND MORE'");
    // Bytes past the structure are 0xEE, and the block is tagged 0x12345678, to show that extra
    // bytes and dwData are ignored.
    std::vector<BYTE> longBlock(1000, 0xEE);
    memcpy(longBlock.data(), &full, sizeof full);

    struct Case {
        const char* name;
        const void* data;
        DWORD cb;
        ULONG_PTR dwData;
        const char* expectedText;
    } cases[] = {
        {"456 bytes", &full, 456, 0, "WIDE TEXT AND MORE"},
        {"1000 bytes", longBlock.data(), 1000, 0x12345678, "WIDE TEXT AND MORE"},
        // The clock format starts at byte 84: 100 bytes hold its first 16,
        // an unclosed quote that runs to the end.
        {"100 bytes", &full, 100, 0, "WIDE TEXT AND M"},
        {"84 bytes", &full, 84, 0, ""},
        {"0 bytes", &full, 0, 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SendBlock(c.data, c.cb, c.dwData), TRUE);
        // Without CSF_CUSTOM_FONT the expected size uses the menu font and the text the truncated
        // block yields.
        SIZE expected = ExpectedSize(c.expectedText, menuFont);
        SIZE answer = SizeAnswer();
        EXPECT_EQ(answer.cx, expected.cx);
        EXPECT_EQ(answer.cy, expected.cy);
    }
}

TEST_F(ClockLibrary, AZeroByteBlockCountsAsTheFirstBlock)
{
    ASSERT_TRUE(Install());
    ClockSettings cs{};
    EXPECT_EQ(SendBlock(&cs, 0), TRUE);
    // Even a zero-byte block takes command handling away from the shell.
    EXPECT_FALSE(CommandReachesShell(IDM_COPY));
}

TEST_F(ClockLibrary, FormatsAreCutAt119Bytes)
{
    ASSERT_TRUE(Install());
    LOGFONTA lf{};
    lf.lfHeight = -8;
    lstrcpyA(lf.lfFaceName, "Tahoma");
    auto widthFor = [&](size_t n) {
        ClockSettings cs{};
        cs.bFlags = CSF_CUSTOM_FONT;
        cs.lfFont = lf;
        memset(cs.szClockFormat, '.', n);
        // Neither format field holds a terminator within the first 120 bytes, so the cut is the
        // only thing that limits the width.
        memset(cs.szTooltipFormat, 'x', sizeof cs.szTooltipFormat);  // no NUL in the next field either
        SendBlock(cs);
        return SizeAnswer().cx;
    };
    // The width grows from 118 to 119 dots but not from 119 to 120.
    int w118 = widthFor(118), w119 = widthFor(119), w120 = widthFor(120);
    EXPECT_GT(w119, w118);
    EXPECT_EQ(w120, w119);
}

TEST_F(ClockLibrary, WithoutTheCustomFontFlagTheMenuFontIsUsed)
{
    ASSERT_TRUE(Install());
    ClockSettings cs = BlockWithFormat("'Some text'");
    // A height this large would show in the width if it were used; without the flag it must be
    // ignored.
    cs.lfFont.lfHeight = -60;
    lstrcpyA(cs.lfFont.lfFaceName, "Tahoma");
    SendBlock(cs);
    SIZE expected = ExpectedSize("Some text", MenuFont());
    EXPECT_EQ(SizeAnswer().cx, expected.cx);

    cs.bFlags = CSF_CUSTOM_FONT;
    SendBlock(cs);
    EXPECT_EQ(SizeAnswer().cx, ExpectedSize("Some text", cs.lfFont).cx);
}

TEST_F(ClockLibrary, UnreadableBlocksAreIgnored)
{
    ASSERT_TRUE(Install());
    void* noAccess = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS);
    // Only the first page of the reservation is committed, so 456 bytes read from nearEnd cross
    // into the reserved, unreadable page after 100 bytes.
    BYTE* lastPage = static_cast<BYTE*>(VirtualAlloc(nullptr, 8192, MEM_RESERVE, PAGE_NOACCESS));
    VirtualAlloc(lastPage, 4096, MEM_COMMIT, PAGE_READWRITE);
    BYTE* nearEnd = lastPage + 4096 - 100;  // 100 readable bytes, then an unreadable page

    // lParam 0 means there is no COPYDATASTRUCT at all, and the call after it passes a null data
    // pointer with a nonzero count.
    EXPECT_EQ(SendMessageA(clock, WM_COPYDATA, 0, 0), TRUE);
    EXPECT_EQ(SendBlock(nullptr, 100), TRUE);
    EXPECT_EQ(SendBlock(noAccess, 456), TRUE);
    EXPECT_EQ(SendBlock(nearEnd, 456), TRUE);
    // None of them counted as a first block.
    EXPECT_TRUE(CommandReachesShell(IDM_COPY));
    VirtualFree(noAccess, 0, MEM_RELEASE);
    VirtualFree(lastPage, 0, MEM_RELEASE);
}

TEST_F(ClockLibrary, HostileValuesAreSurvived)
{
    ASSERT_TRUE(Install());
    // Fixed widths are capped at half the screen width, as the INT_MAX case expects.
    const int halfScreen = GetSystemMetrics(SM_CXSCREEN) / 2;
    struct Case {
        const char* name;
        LONG fixedWidth;
        LONG fontHeight;
        COLORREF color;
        int expectedWidth;  // 0: not checked
    } cases[] = {
        {"fixed width INT_MIN", INT_MIN, -12, 0xFFFFFFFF, 1},
        {"fixed width 0", 0, -12, 0x01000005, 1},
        {"fixed width INT_MAX", INT_MAX, -12, 0x00FFFFFF, halfScreen},
        {"font height INT_MIN", 50, INT_MIN, 0xFF000000, 50},
        {"font height INT_MAX", 50, INT_MAX, 0x12345678, 50},
        {"font height -30000", 50, -30000, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClockSettings cs = BlockWithFormat("'text'|'more'");
        cs.bFlags = CSF_CUSTOM_FONT | CSF_CUSTOM_COLORS;
        cs.bFlags2 = CSF2_FIXED_WIDTH | CSF2_CPU_BAR | CSF2_MEMORY_BAR;
        cs.nFixedWidth = c.fixedWidth;
        cs.lfFont.lfHeight = c.fontHeight;
        // lfWidth gets the same extreme value as the height.
        cs.lfFont.lfWidth = c.fontHeight;
        memset(cs.lfFont.lfFaceName, 'Z', sizeof cs.lfFont.lfFaceName);  // no NUL
        cs.crBackground = cs.crText = cs.crCpuBar = cs.crMemoryBar = c.color;
        EXPECT_EQ(SendBlock(cs), TRUE);
        EXPECT_EQ(SizeAnswer().cx, c.expectedWidth);
        SendMessageA(clock, WM_CLOCK_REPAINT, 0, 0);
        UpdateWindow(clock);
    }
    // Random blocks: every byte garbage, formats included.
    std::mt19937 rng(1234);
    for (int i = 0; i < 40; ++i) {
        std::vector<BYTE> junk(456);
        for (BYTE& b : junk)
            b = static_cast<BYTE>(rng());
        EXPECT_EQ(SendBlock(junk.data(), DWORD(junk.size())), TRUE);
        SizeAnswer();
        SendMessageA(clock, WM_CLOCK_REPAINT, 0, 0);
    }
    PumpMessages(100);
    // Survival is judged by the clock window still existing after the pump.
    EXPECT_TRUE(IsWindow(clock));
}

TEST_F(ClockLibrary, SizeAnswerOnABottomTaskbar)
{
    ASSERT_TRUE(Install());
    const int halfScreen = GetSystemMetrics(SM_CXSCREEN) / 2;
    struct Case {
        const char* name;
        LONG fixedWidth;  // 0: not fixed
        int expectedWidth;
    } cases[] = {
        {"fixed width 0 and below", -5, 1},
        {"fixed width 77", 77, 77},
        {"fixed width above half the screen", 5000, halfScreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClockSettings cs = BlockWithFormat("'abc'");
        cs.bFlags2 = CSF2_FIXED_WIDTH;
        cs.nFixedWidth = c.fixedWidth;
        SendBlock(cs);
        EXPECT_EQ(SizeAnswer().cx, c.expectedWidth);
    }
    // Two lines: heights add up.
    SendBlock(BlockWithFormat("'abc'|'defgh'|'i'"));
    // Three lines separated by '|'.
    SIZE three = SizeAnswer();
    SendBlock(BlockWithFormat("'defgh'"));
    SIZE one = SizeAnswer();
    // The width comes from the widest line, 'defgh'.
    EXPECT_EQ(three.cx, one.cx);
    TEXTMETRICA tm{};
    {
        HDC hdc = GetDC(clock);
        LOGFONTA lf = MenuFont();
        HFONT f = CreateFontIndirectA(&lf);
        HGDIOBJ old = SelectObject(hdc, f);
        GetTextMetricsA(hdc, &tm);
        SelectObject(hdc, old);
        DeleteObject(f);
        ReleaseDC(clock, hdc);
    }
    // Three line heights plus 5, the same +1 and +4 that ExpectedSize adds.
    EXPECT_EQ(three.cy, 3 * (tm.tmHeight + tm.tmExternalLeading) + 5);
    // A marker that is not a line's first byte is text.
    SendBlock(BlockWithFormat("'a<b'"));
    // A '<' inside a line is drawn, so 'a<b' comes out wider than 'ab', while a leading '<' takes
    // no width.
    EXPECT_GT(SizeAnswer().cx, ExpectedSize("ab", MenuFont()).cx);
    SendBlock(BlockWithFormat("'<ab'"));
    EXPECT_EQ(SizeAnswer().cx, ExpectedSize("ab", MenuFont()).cx);
}

TEST_F(ClockLibrary, AHiddenClockGetsTheShellsAnswer)
{
    ASSERT_TRUE(Install());
    SendBlock(BlockWithFormat("'A long text for the clock'"));
    ShowWindow(clock, SW_HIDE);
    SIZE shell = ShellAnswer();
    SIZE answer = SizeAnswer();
    EXPECT_EQ(answer.cx, shell.cx);
    EXPECT_EQ(answer.cy, shell.cy);
    ShowWindow(clock, SW_SHOW);
}

TEST_F(ClockLibrary, PaintsColoursBarsAndAlignedLines)
{
    ASSERT_TRUE(Install());
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0), blue = RGB(0, 0, 255);
    // '<' leads the upper line and '>' the lower one; the checks below find the first line at the
    // left and the second at the right.
    ClockSettings cs = BlockWithFormat("'<AM'|'>PM'");
    cs.bFlags = CSF_CUSTOM_COLORS;
    cs.bFlags2 = CSF2_MEMORY_BAR | CSF2_FIXED_WIDTH;
    cs.nFixedWidth = 120;
    cs.crBackground = white;
    cs.crText = black;
    cs.crMemoryBar = blue;
    SendBlock(cs);
    SendMessageA(clock, WM_CLOCK_REPAINT, 0, 0);
    PumpMessages(100);
    Pixels p = CaptureWindow(clock);
    // The capture is as wide as the fixed width of 120.
    ASSERT_EQ(p.cx, 120);
    const int h = p.cy;
    // The bottom row keeps the class background.
    EXPECT_EQ(p.At(60, h - 1), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(p.At(60, 0), white);
    // The memory bar: rows h - 3 and h - 2 from x 0.
    int length = MemoryBarLength(120);
    if (length > 2) {
        EXPECT_EQ(p.At(0, h - 3), blue);
        EXPECT_EQ(p.At(0, h - 2), blue);
        EXPECT_NE(p.At(0, h - 4), blue);
    }
    EXPECT_NE(p.At(std::min(length + 3, 119), h - 3), blue);
    // AM from x 2 in the upper half, PM ending 2 pixels before the right edge below.
    int firstDark = p.cx, lastDark = -1;
    for (int y = 0; y < h - 3; ++y)
        for (int x = 0; x < p.cx; ++x)
            if (p.At(x, y) == black) {
                if (y < h / 2)
                    firstDark = std::min(firstDark, x);
                else
                    lastDark = std::max(lastDark, x);
            }
    // The left-aligned line starts 2 to 4 pixels in, and the right-aligned one ends 2 to 5 pixels
    // before the last column.
    EXPECT_GE(firstDark, 2);
    EXPECT_LE(firstDark, 4);
    EXPECT_LE(lastDark, 120 - 3);
    EXPECT_GE(lastDark, 120 - 6);
}

TEST_F(ClockLibrary, TheTickRepaintsAndAsksForTheSizeOnceASecond)
{
    ASSERT_TRUE(Install());
    ClockSettings cs = BlockWithFormat("ss");
    cs.bFlags = CSF_CUSTOM_COLORS;
    cs.crBackground = RGB(255, 255, 255);
    SendBlock(cs);
    PumpMessages(300);
    Pixels before = CaptureWindow(clock);
    taskbarLog.Clear();
    PumpMessages(3200);
    // A tick once a second gives 3 or 4 size queries in 3.2 s, depending on phase.
    int queries = taskbarLog.Count(WM_CLOCK_SIZE);
    EXPECT_GE(queries, 3);
    EXPECT_LE(queries, 4);
    // The capture must change over the wait, which shows that the clock repainted.
    EXPECT_NE(CaptureWindow(clock).px, before.px);
}

TEST_F(ClockLibrary, TheSettingsMessageIsAnsweredBeforeAndAfterTheFirstBlock)
{
    // The key is deleted so that its creation during the message can be seen.
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Quandrix\\Settings");
    ASSERT_TRUE(Install());
    UINT msg = RegisterWindowMessageA("QuandrixMsgSettingsChanged");
    clockLog.Clear();
    // The library answers 0 and does not pass the message on to the shell's procedure.
    EXPECT_EQ(SendMessageA(clock, msg, 0, 0), 0);
    EXPECT_EQ(clockLog.Count(msg), 0);
    // Reading the click commands creates the key when it is missing.
    HKEY hKey;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Quandrix\\Settings", 0, KEY_READ, &hKey), ERROR_SUCCESS);
    RegCloseKey(hKey);
    SendBlock(BlockWithFormat("'x'"));
    EXPECT_EQ(SendMessageA(clock, msg, 0, 0), 0);
    EXPECT_EQ(clockLog.Count(msg), 0);
}

// The library's one message box, found and closed from another thread.
struct ErrorBoxWatcher {
    std::atomic<bool> stop{false};
    std::atomic<int> boxes{0};
    std::string lastText;
    std::thread thread;

    ErrorBoxWatcher()
    {
        thread = std::thread([this] {
            while (!stop) {
                // "#32770" is the dialog class used by message boxes; the box is found by its
                // title.
                HWND box = FindWindowA("#32770", "Quandrix Properties");
                if (box && IsWindowVisible(box)) {
                    char sz[256] = "";
                    HWND text = FindWindowExA(box, nullptr, "Static", nullptr);
                    // Static children without text are skipped until one with text is found.
                    while (text && !GetWindowTextA(text, sz, sizeof sz))
                        text = FindWindowExA(box, text, "Static", nullptr);
                    lastText = sz;
                    ++boxes;
                    // Posting IDOK closes the box, and waiting until it is gone keeps the same box
                    // from being counted twice.
                    PostMessageA(box, WM_COMMAND, IDOK, 0);
                    while (IsWindow(box))
                        Sleep(10);
                }
                Sleep(20);
            }
        });
    }
    ~ErrorBoxWatcher()
    {
        stop = true;
        // Joining stops the thread before the members it uses are destroyed.
        thread.join();
    }
};

TEST_F(ClockLibrary, WithoutTheSettingsProgramPropertiesAndExitEachShowTheErrorBoxOnce)
{
    std::string folder = MakeTempFolder("quandrix-no-settings");
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "Quandrix.dll").c_str(), (folder + "Quandrix.dll").c_str(), FALSE));
    // Only the library is copied, and any program of that name in the folder is deleted.
    DeleteFileA((folder + "QUANDRIX.EXE").c_str());
    LoadLibraryFrom(folder);
    ASSERT_TRUE(Install());
    SendBlock(BlockWithFormat("'x'"));
    ErrorBoxWatcher watcher;
    SendMessageA(clock, WM_COMMAND, IDM_PROPERTIES, 0);
    // The count is read right after SendMessageA returns, so the box must be shown and dismissed
    // within the command's handling.
    EXPECT_EQ(watcher.boxes, 1);
    EXPECT_EQ(watcher.lastText, "Unable to find QUANDRIX.EXE.");
    SendMessageA(clock, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_EQ(watcher.boxes, 2);
    PumpMessages(200);
    // The extra pump shows that Exit brings up no further box later.
    EXPECT_EQ(watcher.boxes, 2);
}

TEST_F(ClockLibrary, TheSettingsProgramIsStartedFromAFolderWithBlanks)
{
    std::string folder = MakeTempFolder("quandrix with blanks");
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "Quandrix.dll").c_str(), (folder + "Quandrix.dll").c_str(), FALSE));
    ASSERT_TRUE(
        CopyFileA((ProgramFolder() + "quandrix_probe.exe").c_str(), (folder + "QUANDRIX.EXE").c_str(), FALSE));
    LoadLibraryFrom(folder);
    ASSERT_TRUE(Install());
    SendBlock(BlockWithFormat("'x'"));
    auto probeLine = [&] {
        std::ifstream in(folder + "probe.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    ErrorBoxWatcher watcher;
    struct Case {
        WORD id;
        const char* tail;
    } cases[] = {{IDM_PROPERTIES, "\\QUANDRIX.EXE"}, {IDM_EXIT, "\\QUANDRIX.EXE /U"}};
    for (const Case& c : cases) {
        // Deleted before each command, so the wait sees only that command's line.
        DeleteFileA((folder + "probe.txt").c_str());
        SendMessageA(clock, WM_COMMAND, c.id, 0);
        ASSERT_TRUE(PumpUntil([&] { return !probeLine().empty(); }, 5000));
        std::string line = probeLine();
        // The folder with blanks must appear whole, and the line must end with the program path,
        // followed by " /U" for Exit.
        EXPECT_NE(line.find("quandrix with blanks"), std::string::npos) << line;
        EXPECT_EQ(line.substr(line.size() - strlen(c.tail)), c.tail) << line;
    }
    // Starting the program successfully brings up no error box.
    EXPECT_EQ(watcher.boxes, 0);
}

}  // namespace
