// The stand-in shell and the settings program as separate processes, as a
// person runs them: the library crosses into the shell through a real hook.
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "settings.h"

namespace {

// The clock's size question. The answer carries the width in its low word and the height in its
// high word, as SizeAnswer reads it.
constexpr UINT WM_CLOCK_SIZE = WM_USER + 100;
// Command identifiers posted to the clock as WM_COMMAND; they cross into the shell process as bare
// numbers.
constexpr WORD IDM_COPY = 0x9996;
constexpr WORD IDM_EXIT = 0x9997;
// The timer identifier the tests send to a tip as WM_TIMER to make it pop unless it is held.
constexpr UINT_PTR kTipPopTimer = 4;
constexpr UINT WM_TIP_ASK_ANSI = WM_APP + 1;  // the stand-in tooltips' own message

// The move after SetCursorPos lets the window under the point see the cursor arrive before the
// press. With times set to 2, the pairs go back to back and make a double click.
void ClickAt(POINT pt, DWORD down, DWORD up, int times = 1)
{
    SetCursorPos(pt.x, pt.y);
    Mouse(MOUSEEVENTF_MOVE);
    for (int i = 0; i < times; ++i) {
        Mouse(down);
        Mouse(up);
    }
}

void EmptyTheClipboard()
{
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

// Waits for the clipboard to hold text, opening it only after it changed: a
// clipboard held open by this process would make the shell's copy fail.
bool ClipboardBecomes(const std::string& expected, DWORD ms)
{
    // Starts at zero so that the first nonzero sequence number counts as a change.
    DWORD seen = 0;
    return PumpUntil(
        [&] {
            DWORD seq = GetClipboardSequenceNumber();
            if (seq == seen)
                return false;
            seen = seq;
            // The number moves while the shell still has the clipboard open, so the pause lets it
            // finish before this process opens the clipboard to read.
            Sleep(30);
            return ClipboardText() == expected;
        },
        ms);
}

// A visible window of the class belonging to process pid, or null.
HWND VisibleWindowOf(const char* pszClass, DWORD pid)
{
    // Walks the top-level windows of the class one after another, since "#32768", the menu class,
    // is shared by every process.
    for (HWND w = FindWindowExA(nullptr, nullptr, pszClass, nullptr); w; w = FindWindowExA(nullptr, w, pszClass, nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == pid && IsWindowVisible(w))
            return w;
    }
    return nullptr;
}

std::wstring WindowTextW(HWND hwnd)
{
    WCHAR sz[256] = L"";
    GetWindowTextW(hwnd, sz, 256);
    return sz;
}

int RunSettings(const std::string& args)
{
    // The path is quoted because it may hold blanks. The tests read the result as the settings
    // program's exit code.
    return RunProgram("\"" + ProgramFolder() + "QUANDRIX.EXE\" " + args);
}

class ShellProcess : public ::testing::Test {
protected:
    PROCESS_INFORMATION shell{};
    HWND taskbar = nullptr, clock = nullptr;

    void SetUp() override
    {
        // A library left installed from another run would make every width and count below wrong.
        ASSERT_FALSE(ClockMutexExists()) << "a clock library is installed already";
        ASSERT_NO_FATAL_FAILURE(StartShellProcess(shell, taskbar, clock));
        ASSERT_GT(ClockWidth(), 0);
    }

    void TearDown() override
    {
        // Removal runs only when a library is installed, so tests that removed it themselves are
        // not followed by a /U that fails.
        if (ClockMutexExists())
            RunSettings("/U");
        StopShellProcess(shell, taskbar);
    }

    POINT ClockCentre()
    {
        RECT rc;
        GetWindowRect(clock, &rc);
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }

    HWND OpenTaskbarMenu()
    {
        ClickAt(ClockCentre(), MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
        HWND menu = nullptr;
        // Waits for the shell's own visible menu window, then lets it settle before keys or clicks
        // reach it.
        PumpUntil([&] { return (menu = VisibleWindowOf("#32768", shell.dwProcessId)) != nullptr; }, 3000);
        PumpMessages(100);
        return menu;
    }

    // A zero wait returns WAIT_TIMEOUT only while the process still runs.
    bool ShellAlive() { return WaitForSingleObject(shell.hProcess, 0) == WAIT_TIMEOUT; }

    SIZE SizeAnswer()
    {
        DWORD_PTR r = 0;
        // With the abort flag and a 2 s limit, a hung or dead shell leaves r at zero, so callers
        // get a 0 by 0 answer instead of a wait.
        SendMessageTimeoutA(clock, WM_CLOCK_SIZE, 0, 0, SMTO_ABORTIFHUNG, 2000, &r);
        return {LOWORD(r), HIWORD(r)};
    }

    int ClockWidth()
    {
        RECT rc;
        GetWindowRect(clock, &rc);
        return rc.right - rc.left;
    }

    bool LibraryLoadedInShell()
    {
        // Lists the modules loaded in the shell process and compares their names without regard to
        // case.
        HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, shell.dwProcessId);
        if (snap == INVALID_HANDLE_VALUE)
            return false;
        MODULEENTRY32 me{};
        me.dwSize = sizeof me;
        bool found = false;
        for (BOOL ok = Module32First(snap, &me); ok && !found; ok = Module32Next(snap, &me))
            found = lstrcmpiA(me.szModule, "Quandrix.dll") == 0;
        CloseHandle(snap);
        return found;
    }

    BOOL SendBlock(const void* data, DWORD cb)
    {
        COPYDATASTRUCT cds{0, cb, const_cast<void*>(data)};
        DWORD_PTR r = 0;
        // True only when the send completes in time and the clock answers TRUE.
        return SendMessageTimeoutA(clock, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_ABORTIFHUNG, 5000,
                                   &r) &&
               r == TRUE;
    }
};

TEST(SettingsProgram, WithoutATaskbarItFails)
{
    HWND other = FindWindowA("Shell_TrayWnd", nullptr);
    if (other && IsWindowVisible(other))
        GTEST_SKIP() << "a taskbar is running";
    // Wine's own hidden taskbar window has no clock: nothing can be installed there.
    EXPECT_NE(RunSettings("/format:x"), 0);
    EXPECT_FALSE(ClockMutexExists());
}

TEST(SettingsProgram, RejectsAnUnknownOption)
{
    // Exit code 1 marks a refused command line.
    EXPECT_EQ(RunSettings("/nonsense:1"), 1);
}

TEST_F(ShellProcess, InstallPaintsTheLibrarysTextAndRemovalGivesTheShellItsClockBack)
{
    // The shell's own clock width, which removal must bring back.
    const int shellWidth = ClockWidth();
    ASSERT_EQ(SizeAnswer().cx, shellWidth);

    ASSERT_EQ(RunSettings("\"/format:'A long text from the library'\""), 0);
    EXPECT_TRUE(ClockMutexExists());
    EXPECT_TRUE(LibraryLoadedInShell());
    SIZE answer = SizeAnswer();
    // The long literal makes the library's text more than 60 pixels wider than the shell's clock,
    // and the shell must lay the clock out at exactly the width it answers.
    EXPECT_GT(answer.cx, shellWidth + 60);
    EXPECT_EQ(ClockWidth(), answer.cx);

    // A new block changes the size.
    ASSERT_EQ(RunSettings("/width:150"), 0);
    EXPECT_EQ(SizeAnswer().cx, 150);
    EXPECT_EQ(ClockWidth(), 150);

    ASSERT_EQ(RunSettings("/U"), 0);
    EXPECT_FALSE(ClockMutexExists());
    // Once the library is gone, both the window and the answer must return to the shell's width.
    EXPECT_EQ(ClockWidth(), shellWidth);
    EXPECT_EQ(SizeAnswer().cx, shellWidth);
    // Wine keeps a hook's library loaded after the hook is gone, so the shell
    // still holds it here; either way nothing of the shell may call into it.
    PumpMessages(1500);
    EXPECT_TRUE(ShellAlive());
    EXPECT_EQ(SizeAnswer().cx, shellWidth);
}

TEST_F(ShellProcess, TheClickCommandsAreWrittenForTheLibraryToRead)
{
    ASSERT_EQ(RunSettings("/click:0x9996 /dblclick:0"), 0);
    HKEY hKey;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Quandrix\\Settings", 0, KEY_READ, &hKey), ERROR_SUCCESS);
    // dblClick starts at 1 so that a value never written fails the check for 0. cb is reset
    // because each query overwrites it.
    DWORD click = 0, dblClick = 1, cb = sizeof(DWORD);
    RegQueryValueExA(hKey, "ClickCommand", nullptr, nullptr, reinterpret_cast<BYTE*>(&click), &cb);
    cb = sizeof(DWORD);
    RegQueryValueExA(hKey, "DblClickCommand", nullptr, nullptr, reinterpret_cast<BYTE*>(&dblClick), &cb);
    RegCloseKey(hKey);
    EXPECT_EQ(click, 0x9996u);
    EXPECT_EQ(dblClick, 0u);
    // The key is deleted so that the stored commands do not reach later tests.
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Quandrix\\Settings");
}

TEST_F(ShellProcess, BadBlocksFromAnotherProcessNeverCrashTheShell)
{
    ASSERT_EQ(RunSettings(""), 0);
    std::vector<BYTE> bytes(1000, 'x');
    // An empty block, a short one and an oversized one of filler must each be answered with TRUE.
    EXPECT_TRUE(SendBlock(bytes.data(), 0));
    EXPECT_TRUE(SendBlock(bytes.data(), 100));
    EXPECT_TRUE(SendBlock(bytes.data(), 1000));
    // A fixed seed makes a failing block come back the same on the next run.
    std::mt19937 rng(99);
    for (int i = 0; i < 30; ++i) {
        for (BYTE& b : bytes)
            b = static_cast<BYTE>(rng());
        EXPECT_TRUE(SendBlock(bytes.data(), 456));
        // Asking for the size after each block makes the shell handle that block before the next
        // one arrives.
        SizeAnswer();
    }
    PumpMessages(1200);
    EXPECT_TRUE(ShellAlive());
    EXPECT_NE(SizeAnswer().cx, 0);
}

TEST_F(ShellProcess, TheClocksExitCommandRemovesTheLibrary)
{
    const int shellWidth = ClockWidth();
    ASSERT_EQ(RunSettings("/width:120"), 0);
    ASSERT_EQ(ClockWidth(), 120);
    // The shell starts the settings program with " /U", which takes the library out.
    PostMessageA(clock, WM_COMMAND, IDM_EXIT, 0);
    // Removal goes through a second process that the shell starts, hence the long wait.
    EXPECT_TRUE(PumpUntil([] { return !ClockMutexExists(); }, 10000));
    EXPECT_TRUE(PumpUntil([&] { return ClockWidth() == shellWidth; }, 2000));
}

TEST_F(ShellProcess, ClicksOnTheClockRunTheirCommandsInTheShell)
{
    const DWORD dblTime = GetDoubleClickTime();
    ASSERT_EQ(RunSettings("/click:0x9996 /dblclick:0 \"/copy:'single'\""), 0);
    EmptyTheClipboard();
    DWORD start = GetTickCount();
    ClickAt(ClockCentre(), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(ClipboardBecomes("single", 3000));
    // A single click waits out the double-click time before its command runs; the 20 ms allow for
    // the tick count's coarse steps.
    EXPECT_GE(GetTickCount() - start + 20, dblTime);

    // A double click runs its own command at once and never the single one.
    ASSERT_EQ(RunSettings("/click:0x9998 /dblclick:0x9996 \"/copy:'double'\""), 0);
    EmptyTheClipboard();
    start = GetTickCount();
    ClickAt(ClockCentre(), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 2);
    ASSERT_TRUE(ClipboardBecomes("double", 3000));
    // The double click's copy arrives within the double-click time. The clipboard then staying
    // unchanged past that time shows that no single-click command followed.
    EXPECT_LT(GetTickCount() - start, dblTime);
    DWORD seq = GetClipboardSequenceNumber();
    PumpMessages(dblTime + 300);
    EXPECT_EQ(GetClipboardSequenceNumber(), seq);
}

TEST_F(ShellProcess, AChoiceInTheTaskbarMenuReachesTheClockOnce)
{
    ASSERT_EQ(RunSettings("/flags2:64 \"/copy:'from the menu'\""), 0);
    // What one Copy does to the clipboard's sequence number.
    EmptyTheClipboard();
    // One Copy may move the sequence number more than once, so its step is measured first, and the
    // menu's choice must match it exactly.
    DWORD seq = GetClipboardSequenceNumber();
    PostMessageA(clock, WM_COMMAND, IDM_COPY, 0);
    ASSERT_TRUE(ClipboardBecomes("from the menu", 2000));
    const DWORD oneCopy = GetClipboardSequenceNumber() - seq;

    // Enter on the third item, Copy.
    EmptyTheClipboard();
    seq = GetClipboardSequenceNumber();
    ASSERT_NE(OpenTaskbarMenu(), nullptr);
    for (int i = 0; i < 3; ++i)
        Key(VK_DOWN);
    // From no highlight, the first Down selects the first item, so three Downs reach the third.
    Key(VK_RETURN);
    EXPECT_TRUE(ClipboardBecomes("from the menu", 3000));
    PumpMessages(300);
    EXPECT_EQ(GetClipboardSequenceNumber() - seq, oneCopy);
    // The menu must be closed once the choice is made.
    EXPECT_EQ(VisibleWindowOf("#32768", shell.dwProcessId), nullptr);

    // A mouse release on the first item, Properties: the settings program
    // starts and, the clock being installed already, shows its usage once.
    HWND menu = OpenTaskbarMenu();
    ASSERT_NE(menu, nullptr);
    RECT rc;
    GetWindowRect(menu, &rc);
    ClickAt({rc.left + 30, rc.top + 10}, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    // Every visible properties box within four seconds is counted and closed with OK, so a second
    // start of the program would show up as a second box.
    int boxes = 0;
    DWORD start = GetTickCount();
    while (GetTickCount() - start < 4000) {
        HWND box = FindWindowA("#32770", "Quandrix Properties");
        if (box && IsWindowVisible(box)) {
            ++boxes;
            PostMessageA(box, WM_COMMAND, IDOK, 0);
            PumpUntil([&] { return !IsWindow(box); }, 2000);
        }
        PumpMessages(50);
    }
    EXPECT_EQ(boxes, 1);
}

// As the README runs it: "/flags2:196" asks for the banner, and a right click
// on the clock opens the taskbar's menu with the banner column at its left.
TEST_F(ShellProcess, TheBannerFlagShowsTheBannerColumnInTheOpenMenu)
{
    ASSERT_EQ(RunSettings("/flags2:196"), 0);
    HWND menu = OpenTaskbarMenu();
    ASSERT_NE(menu, nullptr);
    BannerColumn col;
    PumpUntil([&] { return (col = ReadBannerColumn(menu)).left >= 0; }, 2000);
    // Escape comes before the asserts so the menu closes even when they fail.
    Key(VK_ESCAPE);
    ASSERT_GE(col.left, 0) << "no navy at the top of the menu";
    // The column must start within 8 pixels of the menu's left edge, be at least 8 pixels wide, be
    // navy on every row read, and hold more than 30 yellow and 20 white pixels.
    EXPECT_LT(col.left, 8);
    EXPECT_GE(col.right - col.left, 8);
    EXPECT_GT(col.rows, 0);
    EXPECT_EQ(col.navyRows, col.rows);
    EXPECT_GT(col.yellow, 30);
    EXPECT_GT(col.white, 20);
    EXPECT_TRUE(PumpUntil([&] { return VisibleWindowOf("#32768", shell.dwProcessId) == nullptr; }, 2000));
}

TEST_F(ShellProcess, TheTooltipShowsTheTooltipFormatAndIsHeldUntilItsOwnPop)
{
    std::string format;
    for (int i = 0; i < 9; ++i)
        format += "0123456789";
    // The tip shows only the first 79 of the 90 characters.
    const std::wstring expected(format.begin(), format.begin() + 79);
    ASSERT_EQ(RunSettings("/flags2:192 /tooltip:" + format), 0);  // custom and held
    HWND clockTip = FindWindowA("ShellTaskbarClockTip", nullptr);
    HWND barTip = FindWindowA("ShellTaskbarBarTip", nullptr);
    ASSERT_TRUE(clockTip && barTip);
    RECT rcBar;
    GetWindowRect(taskbar, &rcBar);
    const POINT onBar = {rcBar.left + 40, (rcBar.top + rcBar.bottom) / 2};
    auto hover = [&](POINT pt, HWND tip) {
        SetCursorPos(pt.x, pt.y);
        Mouse(MOUSEEVENTF_MOVE);
        return PumpUntil([&] { return IsWindowVisible(tip); }, 3000);
    };
    // Sends the pop timer straight to the tip, which stays visible only when held.
    auto heldAfterTimer4 = [](HWND tip) {
        SendMessageA(tip, WM_TIMER, kTipPopTimer, 0);
        return IsWindowVisible(tip) != FALSE;
    };

    ASSERT_TRUE(hover(ClockCentre(), clockTip));
    EXPECT_EQ(WindowTextW(clockTip), expected);
    EXPECT_TRUE(heldAfterTimer4(clockTip));

    // Leaving the clock pops its tip; the bar's, asked in ANSI, is held next.
    ASSERT_TRUE(hover(onBar, barTip));
    // Showing the bar's tip must take the clock's tip away.
    EXPECT_FALSE(IsWindowVisible(clockTip));
    EXPECT_EQ(WindowTextW(barTip), L"Taskbar");
    EXPECT_TRUE(heldAfterTimer4(barTip));

    // Back on the clock, asking in ANSI this time.
    SendMessageA(clockTip, WM_TIP_ASK_ANSI, TRUE, 0);
    ASSERT_TRUE(hover(ClockCentre(), clockTip));
    EXPECT_FALSE(IsWindowVisible(barTip));
    EXPECT_EQ(WindowTextW(clockTip), expected);
    EXPECT_TRUE(heldAfterTimer4(clockTip));

    // Removal while it is held gives the tip its own procedure back.
    ASSERT_EQ(RunSettings("/U"), 0);
    // After removal, the pop timer hides the tip again.
    EXPECT_FALSE(heldAfterTimer4(clockTip));
    EXPECT_TRUE(ShellAlive());
}

TEST_F(ShellProcess, CopyTextsOfTheThreeSourcesReachAnotherProcess)
{
    ASSERT_EQ(RunSettings(""), 0);
    ClockSettings cs{};
    // A doubled quote inside quotes gives one apostrophe, and '|' gives a line break, as the
    // expected texts show.
    lstrcpyA(cs.szClockFormat, "'clock: it''s'");
    lstrcpyA(cs.szTooltipFormat, "'tip'|'line 2'");
    memset(cs.szCopyFormat, 'c', sizeof cs.szCopyFormat);  // 120 bytes, no NUL
    struct Case {
        BYTE source;
        std::string expected;
    } cases[] = {
        {0x03, "clock: it's"},
        {0x02, "tip\r\nline 2"},
        {0x00, std::string(119, 'c')},
    };
    // The source byte picks the text: 3 the clock format, 2 the tooltip format and 0 the copy
    // format, whose 120 unterminated bytes give 119 characters.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.source));
        cs.bCopySource = c.source;
        ASSERT_TRUE(SendBlock(&cs, sizeof cs));
        // The clipboard is emptied after the block is sent, so each copy must come from that
        // block.
        EmptyTheClipboard();
        PostMessageA(clock, WM_COMMAND, IDM_COPY, 0);
        EXPECT_TRUE(ClipboardBecomes(c.expected, 2000)) << ClipboardText();
    }
}

TEST_F(ShellProcess, RemovalNeedsAnInstalledClockAndAReinstallSaysTheShellMustRestart)
{
    // Code 4 means removal was asked for with nothing installed.
    EXPECT_EQ(RunSettings("/U"), 4);
    EXPECT_FALSE(LibraryLoadedInShell());
    ASSERT_EQ(RunSettings(""), 0);
    ASSERT_EQ(RunSettings("/U"), 0);
    DWORD start = GetTickCount();
    int code = RunSettings("");
    // The shell may still hold the library after removal. Reinstalling must then refuse with code
    // 6 within 3 s and leave no mutex.
    if (LibraryLoadedInShell()) {
        // The library ran its one installation in this shell already.
        EXPECT_EQ(code, 6);
        EXPECT_LT(GetTickCount() - start, 3000u);
        EXPECT_FALSE(ClockMutexExists());
    } else {
        EXPECT_EQ(code, 0);
    }
}

TEST_F(ShellProcess, NoBlockMakesTheClockTallerThanTheScreenOrStallsTheShell)
{
    ASSERT_EQ(RunSettings(""), 0);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    ClockSettings tall{};
    tall.bFlags = CSF_CUSTOM_FONT;
    // A font 30000 high with 119 line breaks would far exceed the screen, so the answer must stop
    // at the screen's height.
    tall.lfFont.lfHeight = 30000;
    lstrcpyA(tall.lfFont.lfFaceName, "Tahoma");
    memset(tall.szClockFormat, '|', 119);
    DWORD start = GetTickCount();
    ASSERT_TRUE(SendBlock(&tall, sizeof tall));
    EXPECT_EQ(SizeAnswer().cy, cyScreen);
    EXPECT_LT(GetTickCount() - start, 2000u);

    std::mt19937 rng(2024);
    std::vector<BYTE> bytes(sizeof(ClockSettings));
    DWORD slowest = 0;
    int tooTall = 0;
    // 400 random full-size blocks: none may answer taller than the screen or take 2 s or more.
    for (int i = 0; i < 400; ++i) {
        for (BYTE& b : bytes)
            b = static_cast<BYTE>(rng());
        DWORD t0 = GetTickCount();
        ASSERT_TRUE(SendBlock(bytes.data(), DWORD(bytes.size()))) << "block " << i;
        DWORD_PTR r = 0;
        ASSERT_TRUE(SendMessageTimeoutA(clock, WM_CLOCK_SIZE, 0, 0, SMTO_ABORTIFHUNG, 5000, &r)) << "block " << i;
        slowest = std::max(slowest, GetTickCount() - t0);
        // The height is the high word of the answer.
        tooTall += int(HIWORD(r)) > cyScreen;
    }
    EXPECT_EQ(tooTall, 0);
    EXPECT_LT(slowest, 2000u);
    EXPECT_TRUE(ShellAlive());
}

}  // namespace
