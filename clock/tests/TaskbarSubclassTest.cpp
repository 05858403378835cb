// The library's taskbar subclass hosted in this process with the stand-in
// taskbar on this thread: clicks, the taskbar menu, tooltips, Copy, removal.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ShellTaskbar.h"
#include "TestSupport.h"
#include "settings.h"

namespace {

constexpr UINT WM_CLOCK_SIZE = WM_USER + 100;
constexpr UINT WM_CLOCK_REPAINT = WM_USER + 101;
constexpr WORD IDM_HELP = 0x9994, IDM_CALENDAR = 0x9995, IDM_COPY = 0x9996, IDM_EXIT = 0x9997,
               IDM_BANNER = 0x9998, IDM_PROPERTIES = 0x9999;
constexpr UINT_PTR kClickTimer = 1002;

WNDPROC ProcOf(HWND hwnd)
{
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
}

// Whether a window runs another procedure than its class's.
bool Subclassed(HWND hwnd)
{
    return ULONG_PTR(GetWindowLongPtrA(hwnd, GWLP_WNDPROC)) != GetClassLongPtrA(hwnd, GCLP_WNDPROC);
}

void CALLBACK EndMenuSoon(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    EndMenu();
}

std::vector<std::pair<UINT_PTR, std::function<void()>>> pendingRuns;

void CALLBACK RunPending(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    for (auto it = pendingRuns.begin(); it != pendingRuns.end(); ++it)
        if (it->first == id) {
            auto f = it->second;
            pendingRuns.erase(it);
            f();
            return;
        }
}

// Runs f once from inside whatever loop pumps this thread next, a menu's included.
void RunSoon(std::function<void()> f, UINT ms = 50)
{
    pendingRuns.push_back({SetTimer(nullptr, 0, ms, RunPending), std::move(f)});
}

// One item of an open menu: "-" separator, "B" banner, else the command's
// letter, "^" when it starts a column, "!" when it is the default item.
std::string DescribeMenu(HMENU hMenu)
{
    std::string s;
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
        GetMenuItemInfoA(hMenu, i, TRUE, &mii);
        if (!s.empty())
            s += ' ';
        if (mii.fType & MFT_SEPARATOR) {
            s += '-';
            continue;
        }
        switch (mii.wID) {
        case IDM_PROPERTIES: s += 'P'; break;
        case IDM_CALENDAR: s += 'C'; break;
        case IDM_COPY: s += 'Y'; break;
        case IDM_EXIT: s += 'E'; break;
        case IDM_HELP: s += 'H'; break;
        case IDM_BANNER: s += (mii.fType & MFT_OWNERDRAW) ? "B" : "b?"; break;
        case IDM_TASKBAR_LAYOUT: s += 'L'; break;
        case IDM_TASKBAR_EXIT: s += 'X'; break;
        default: s += '?'; break;
        }
        if (mii.fType & MFT_MENUBREAK)
            s += '^';
        if (mii.fState & MFS_DEFAULT)
            s += '!';
    }
    return s;
}

void SaveBitmap(const Pixels& p, const std::string& path)
{
    BITMAPFILEHEADER bf{};
    BITMAPINFOHEADER bi{sizeof bi, p.cx, -p.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const DWORD cbBits = DWORD(p.px.size() * 4);
    bf.bfType = 0x4D42;
    bf.bfOffBits = sizeof bf + sizeof bi;
    bf.bfSize = bf.bfOffBits + cbBits;
    std::vector<DWORD> bits(p.px.size());
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = (GetRValue(p.px[i]) << 16) | (GetGValue(p.px[i]) << 8) | GetBValue(p.px[i]);
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    DWORD written;
    WriteFile(h, &bf, sizeof bf, &written, nullptr);
    WriteFile(h, &bi, sizeof bi, &written, nullptr);
    WriteFile(h, bits.data(), cbBits, &written, nullptr);
    CloseHandle(h);
}

class ClockTaskbar : public ::testing::Test {
protected:
    HWND taskbar = nullptr, notify = nullptr, clock = nullptr, clockTip = nullptr, barTip = nullptr;
    HMODULE lib = nullptr;
    HOOKPROC unhookProc = nullptr;
    MessageLog clockLog, taskbarLog, clockTipLog, barTipLog;
    bool removed = false;

    void SetUp() override
    {
        RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Quandrix\\Settings");
        taskbar = CreateShellTaskbar(GetModuleHandleA(nullptr));
        ASSERT_NO_FATAL_FAILURE(FindShellClock(taskbar, notify, clock));
        clockTip = FindWindowA("ShellTaskbarClockTip", nullptr);
        barTip = FindWindowA("ShellTaskbarBarTip", nullptr);
        ASSERT_EQ(GetWindow(clockTip, GW_OWNER), taskbar);
        ASSERT_EQ(GetWindow(barTip, GW_OWNER), taskbar);
        // The logs sit below the library: they see what it passes on to the shell.
        clockLog.Attach(clock);
        taskbarLog.Attach(taskbar);
        clockTipLog.Attach(clockTip);
        barTipLog.Attach(barTip);
        ASSERT_NO_FATAL_FAILURE(HookClockLibrary(lib, unhookProc));
        ASSERT_NE(ProcOf(taskbar), taskbarLog.OwnProc());
    }

    void TearDown() override
    {
        // A run left waiting, such as a menu's safety close, must not reach into the next test.
        for (const auto& run : pendingRuns)
            KillTimer(nullptr, run.first);
        pendingRuns.clear();
        if (lib && !removed)
            Remove();
        if (lib)
            FreeLibrary(lib);
        EXPECT_EQ(GetModuleHandleA("Quandrix.dll"), nullptr);
        // Anything left calling into the freed library would crash here.
        PumpMessages(700);
        barTipLog.Detach();
        clockTipLog.Detach();
        clockLog.Detach();
        taskbarLog.Detach();
        DestroyWindow(taskbar);
        PumpMessages(20);
    }

    void Remove()
    {
        unhookProc(HC_ACTION, 0, 0);
        removed = true;
    }

    void SendBlock(const ClockSettings& cs)
    {
        COPYDATASTRUCT cds{0, sizeof cs, const_cast<ClockSettings*>(&cs)};
        ASSERT_EQ(SendMessageA(clock, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), TRUE);
    }

    // The click commands from the registry, without a block: the clock then
    // still passes every WM_COMMAND on to the shell, where the log sees it.
    void SetClickCommands(DWORD click, DWORD dblClick)
    {
        HKEY hKey;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Quandrix\\Settings", 0, nullptr, 0, KEY_WRITE, nullptr,
                                  &hKey, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(hKey, "ClickCommand", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&click), 4);
        RegSetValueExA(hKey, "DblClickCommand", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dblClick), 4);
        RegCloseKey(hKey);
        SendMessageA(clock, RegisterWindowMessageA("QuandrixMsgSettingsChanged"), 0, 0);
    }

    POINT ClockCentre()
    {
        RECT rc;
        GetWindowRect(clock, &rc);
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }

    LRESULT SendNc(UINT msg, POINT pt)
    {
        return SendMessageA(taskbar, msg, HTBORDER, MAKELPARAM(pt.x, pt.y));
    }

    int Commands(WORD id) { return clockLog.Count(WM_COMMAND, id); }
    int AllCommands() { return clockLog.Count(WM_COMMAND); }

    // Opens the taskbar's menu as the shell does and calls inspect with it
    // from inside the menu's loop, once the library has added its items.
    // inspect closes the menu itself when it returns false.
    void WithOpenMenu(const std::function<bool(HMENU)>& inspect)
    {
        HMENU seen = nullptr;
        taskbarLog.answer = [&](UINT m, WPARAM w, LPARAM, LRESULT*) {
            if (m == WM_INITMENU && !seen)
                seen = reinterpret_cast<HMENU>(w);
            return false;
        };
        RunSoon([&] {
            if (!seen || inspect(seen))
                EndMenu();
        });
        ShowTaskbarMenu(taskbar, 300, 500);
        taskbarLog.answer = nullptr;
        ASSERT_NE(seen, nullptr) << "the menu never opened";
    }

    void Notify(HWND tip, HWND tool, UINT code)
    {
        NMHDR nm{tip, reinterpret_cast<UINT_PTR>(tool), code};
        SendMessageA(taskbar, WM_NOTIFY, nm.idFrom, reinterpret_cast<LPARAM>(&nm));
    }

    // Whether timer 4 sent to the tip reaches the shell's tooltip procedure.
    bool Timer4Reaches(HWND tip, MessageLog& log)
    {
        log.Clear();
        SendMessageA(tip, WM_TIMER, kTipPopTimer, 0);
        return log.Count(WM_TIMER, kTipPopTimer) == 1;
    }
};

TEST_F(ClockTaskbar, MenuItemsInBothLayouts)
{
    struct Case {
        BYTE flags2;
        DWORD dblClick;
        const char* expected;
    } cases[] = {
        {0, 0, "P C Y - E H - L - X"},
        {CSF2_MENU_BANNER, IDM_COPY, "B P^ C Y! - E H - L - X"},
        {CSF2_MENU_APPEND, 0, "E H - L - X P - C Y"},
        {CSF2_MENU_APPEND | CSF2_MENU_BANNER, IDM_EXIT, "B E^! H - L - X P - C Y"},
        {CSF2_MENU_APPEND, IDM_PROPERTIES, "E H - L - X P! - C Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ClockSettings cs{};
        cs.bFlags2 = c.flags2;
        cs.dwDblClickCommand = c.dblClick;
        SendBlock(cs);
        std::string got;
        WithOpenMenu([&](HMENU m) {
            got = DescribeMenu(m);
            return true;
        });
        EXPECT_EQ(got, c.expected);
    }
    struct Text {
        WORD id;
        const char* text;
    } texts[] = {{IDM_PROPERTIES, "Quandri&x Properties..."},
                 {IDM_CALENDAR, "Ca&lendar..."},
                 {IDM_COPY, "&Copy"},
                 {IDM_EXIT, "E&xit Quandrix"},
                 {IDM_HELP, "Quandrix &Help"}};
    WithOpenMenu([&](HMENU m) {
        for (const Text& t : texts) {
            char sz[64] = "";
            GetMenuStringA(m, t.id, sz, sizeof sz, MF_BYCOMMAND);
            EXPECT_STREQ(sz, t.text);
        }
        return true;
    });
}

TEST_F(ClockTaskbar, BeforeTheFirstBlockTheMenuHasTheFirstLayoutWithoutBannerOrDefault)
{
    std::string got;
    WithOpenMenu([&](HMENU m) {
        got = DescribeMenu(m);
        return true;
    });
    EXPECT_EQ(got, "P C Y - E H - L - X");
}

TEST_F(ClockTaskbar, AMenuWithout408IsLeftAloneAndItsWindowNotSubclassed)
{
    HMENU hMenu = CreatePopupMenu();
    AppendMenuA(hMenu, MF_STRING, 1, "One");
    AppendMenuA(hMenu, MF_STRING, 2, "Two");
    int count = -1;
    bool subclassed = true;
    taskbarLog.answer = [&](UINT m, WPARAM, LPARAM, LRESULT*) {
        if (m == WM_INITMENU) {
            count = GetMenuItemCount(hMenu);
            HWND w = FindWindowA("#32768", nullptr);
            subclassed = w && Subclassed(w);
            SetTimer(nullptr, 0, 50, EndMenuSoon);
        }
        return false;
    };
    TrackPopupMenu(hMenu, TPM_RETURNCMD, 300, 500, 0, taskbar, nullptr);
    taskbarLog.answer = nullptr;
    DestroyMenu(hMenu);
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(subclassed);
}

TEST_F(ClockTaskbar, TheMenuWindowIsSubclassedWhileOpenAndGivenBackWhenItGoes)
{
    HWND menuWindow = nullptr;
    bool subclassedWhileOpen = false;
    WithOpenMenu([&](HMENU) {
        menuWindow = FindWindowA("#32768", nullptr);
        subclassedWhileOpen = Subclassed(menuWindow);
        return true;
    });
    EXPECT_TRUE(subclassedWhileOpen);
    PumpMessages(50);
    // Wine destroys the window before the menu's end is reported; a window
    // kept for the next opening must have its own procedure back.
    if (IsWindow(menuWindow)) {
        EXPECT_FALSE(Subclassed(menuWindow));
    }
    // A second opening subclasses again.
    subclassedWhileOpen = false;
    WithOpenMenu([&](HMENU) {
        HWND w = FindWindowA("#32768", nullptr);
        subclassedWhileOpen = Subclassed(w);
        return true;
    });
    EXPECT_TRUE(subclassedWhileOpen);
}

// The choice reaches the clock through the menu window only: by a real button
// release over the item and by Enter, each exactly once.
TEST_F(ClockTaskbar, AMenuChoiceReachesTheClockOnce)
{
    struct Case {
        const char* name;
        bool byMouse;
        int position;  // of the item in the first layout
        WORD expected;  // 0: nothing for the clock
    } cases[] = {
        {"Copy by mouse", true, 2, IDM_COPY},
        {"Calendar by Enter", false, 1, IDM_CALENDAR},
        {"Help by mouse", true, 5, IDM_HELP},
        {"the shell's own item by mouse", true, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clockLog.Clear();
        taskbarLog.Clear();
        WithOpenMenu([&](HMENU m) {
            if (c.byMouse) {
                RECT rc;
                // Wine maps the rectangle through a window given here; without one it is the screen's.
                GetMenuItemRect(nullptr, m, c.position, &rc);
                SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
                Mouse(MOUSEEVENTF_MOVE);
                RunSoon([] {
                    Mouse(MOUSEEVENTF_LEFTDOWN);
                    Mouse(MOUSEEVENTF_LEFTUP);
                });
            } else {
                for (int i = 0; i <= c.position; ++i)
                    Key(VK_DOWN);
                RunSoon([] { Key(VK_RETURN); });
            }
            RunSoon(EndMenu, 2000);  // should the choice not close it
            return false;
        });
        PumpMessages(100);
        if (c.expected) {
            EXPECT_EQ(Commands(c.expected), 1);
            EXPECT_EQ(AllCommands(), 1);
        } else {
            EXPECT_EQ(AllCommands(), 0);
            EXPECT_EQ(taskbarLog.Count(WM_COMMAND, IDM_TASKBAR_LAYOUT), 1);
        }
    }
}

TEST_F(ClockTaskbar, ClicksAndDoubleClicksRunTheirCommands)
{
    SetClickCommands(IDM_CALENDAR, IDM_COPY);
    const POINT onClock = ClockCentre(), offClock = {20, onClock.y};
    const DWORD dblTime = GetDoubleClickTime();

    // One press: hidden from the shell, the single-click command one double-click time later.
    taskbarLog.Clear();
    DWORD start = GetTickCount();
    EXPECT_EQ(SendNc(WM_NCLBUTTONDOWN, onClock), 0);
    EXPECT_EQ(taskbarLog.Count(WM_NCLBUTTONDOWN), 0);
    ASSERT_TRUE(PumpUntil([&] { return Commands(IDM_CALENDAR) == 1; }, 3000));
    DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed + 20, dblTime);
    EXPECT_LT(elapsed, dblTime + 300);
    PumpMessages(dblTime + 100);
    EXPECT_EQ(AllCommands(), 1);
    EXPECT_EQ(taskbarLog.Count(WM_TIMER, kClickTimer), 0);

    // A double click: its own command at once, never the single one.
    clockLog.Clear();
    SendNc(WM_NCLBUTTONDOWN, onClock);
    EXPECT_EQ(SendNc(WM_NCLBUTTONDBLCLK, onClock), 0);
    PumpMessages(dblTime + 200);
    EXPECT_EQ(Commands(IDM_COPY), 1);
    EXPECT_EQ(AllCommands(), 1);

    // A press outside the clock goes to the shell and starts nothing; a double
    // click outside still cancels a pending single click.
    clockLog.Clear();
    taskbarLog.Clear();
    SendNc(WM_NCLBUTTONDOWN, offClock);
    EXPECT_EQ(taskbarLog.Count(WM_NCLBUTTONDOWN), 1);
    SendNc(WM_NCLBUTTONDOWN, onClock);
    SendNc(WM_NCLBUTTONDBLCLK, offClock);
    EXPECT_EQ(taskbarLog.Count(WM_NCLBUTTONDBLCLK), 1);
    PumpMessages(dblTime + 200);
    EXPECT_EQ(AllCommands(), 0);

    // Without a double-click command the double click is the shell's.
    SetClickCommands(IDM_CALENDAR, 0);
    taskbarLog.Clear();
    SendNc(WM_NCLBUTTONDBLCLK, onClock);
    EXPECT_EQ(taskbarLog.Count(WM_NCLBUTTONDBLCLK), 1);
    PumpMessages(dblTime + 200);
    EXPECT_EQ(AllCommands(), 0);
}

TEST_F(ClockTaskbar, BeforeTheFirstBlockAPressIsSwallowedAndRunsNothing)
{
    const POINT onClock = ClockCentre();
    EXPECT_EQ(SendNc(WM_NCLBUTTONDOWN, onClock), 0);
    EXPECT_EQ(taskbarLog.Count(WM_NCLBUTTONDOWN), 0);
    taskbarLog.Clear();
    SendNc(WM_NCLBUTTONDBLCLK, onClock);
    EXPECT_EQ(taskbarLog.Count(WM_NCLBUTTONDBLCLK), 1);
    PumpMessages(GetDoubleClickTime() + 200);
    EXPECT_EQ(AllCommands(), 0);
}

TEST_F(ClockTaskbar, TheTooltipShowsAtMost79CharactersOfTheTooltipFormat)
{
    ClockSettings cs{};
    std::string format;
    for (int i = 0; i < 9; ++i)
        format += "0123456789";  // 90 bytes, none of them a token
    lstrcpyA(cs.szTooltipFormat, format.c_str());
    cs.bFlags2 = CSF2_CUSTOM_TOOLTIP;
    SendBlock(cs);

    NMTTDISPINFOA a{};
    a.hdr = {clockTip, reinterpret_cast<UINT_PTR>(clock), UINT(TTN_NEEDTEXTA)};
    taskbarLog.Clear();
    EXPECT_EQ(SendMessageA(taskbar, WM_NOTIFY, a.hdr.idFrom, reinterpret_cast<LPARAM>(&a)), 0);
    EXPECT_EQ(std::string(a.szText), format.substr(0, 79));
    NMTTDISPINFOW w{};
    w.hdr = {clockTip, reinterpret_cast<UINT_PTR>(clock), UINT(TTN_NEEDTEXTW)};
    SendMessageA(taskbar, WM_NOTIFY, w.hdr.idFrom, reinterpret_cast<LPARAM>(&w));
    EXPECT_EQ(std::wstring(w.szText), std::wstring(format.begin(), format.begin() + 79));
    EXPECT_EQ(taskbarLog.Count(WM_NOTIFY), 0);

    // Another tool's text is the shell's, and so is the clock's without the flag.
    NMTTDISPINFOA bar{};
    bar.hdr = {barTip, reinterpret_cast<UINT_PTR>(taskbar), UINT(TTN_NEEDTEXTA)};
    SendMessageA(taskbar, WM_NOTIFY, bar.hdr.idFrom, reinterpret_cast<LPARAM>(&bar));
    EXPECT_STREQ(bar.szText, "Taskbar");
    cs.bFlags2 = 0;
    SendBlock(cs);
    NMTTDISPINFOW shell{};
    shell.hdr = {clockTip, reinterpret_cast<UINT_PTR>(clock), UINT(TTN_NEEDTEXTW)};
    SendMessageA(taskbar, WM_NOTIFY, shell.hdr.idFrom, reinterpret_cast<LPARAM>(&shell));
    WCHAR longDate[80] = L"";
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, nullptr, nullptr, longDate, 80);
    EXPECT_EQ(std::wstring(shell.szText), longDate);
}

TEST_F(ClockTaskbar, AHeldTooltipIsOnlyReleasedByItsOwnPop)
{
    ClockSettings cs{};
    cs.bFlags2 = CSF2_HOLD_TOOLTIP;
    SendBlock(cs);
    struct Step {
        bool clockTip;
        UINT code;
        int held;  // after the step: 0 none, 1 the clock's tip, 2 the bar's
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"clock first, popped last",
         {{true, TTN_SHOW, 1}, {false, TTN_SHOW, 1}, {false, TTN_POP, 1}, {true, TTN_POP, 0}}},
        {"bar first, popped last",
         {{false, TTN_SHOW, 2}, {true, TTN_SHOW, 2}, {true, TTN_POP, 2}, {false, TTN_POP, 0}}},
        {"one after the other",
         {{true, TTN_SHOW, 1}, {true, TTN_SHOW, 1}, {true, TTN_POP, 0}, {false, TTN_SHOW, 2}, {false, TTN_POP, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Step& s : c.steps) {
            Notify(s.clockTip ? clockTip : barTip, s.clockTip ? clock : taskbar, s.code);
            EXPECT_EQ(Timer4Reaches(clockTip, clockTipLog), s.held != 1);
            EXPECT_EQ(Timer4Reaches(barTip, barTipLog), s.held != 2);
        }
    }
    // Other timers always reach a held tooltip.
    Notify(clockTip, clock, TTN_SHOW);
    clockTipLog.Clear();
    SendMessageA(clockTip, WM_TIMER, 5, 0);
    EXPECT_EQ(clockTipLog.Count(WM_TIMER, 5), 1);
    Notify(clockTip, clock, TTN_POP);

    // Without the flag nothing is held.
    cs.bFlags2 = 0;
    SendBlock(cs);
    Notify(clockTip, clock, TTN_SHOW);
    EXPECT_TRUE(Timer4Reaches(clockTip, clockTipLog));
    Notify(clockTip, clock, TTN_POP);
}

TEST_F(ClockTaskbar, AHeldTooltipDestroyedWithoutPopFreesTheHold)
{
    ClockSettings cs{};
    cs.bFlags2 = CSF2_HOLD_TOOLTIP;
    SendBlock(cs);
    Notify(clockTip, clock, TTN_SHOW);
    ASSERT_FALSE(Timer4Reaches(clockTip, clockTipLog));
    DestroyWindow(clockTip);
    Notify(barTip, taskbar, TTN_SHOW);
    EXPECT_FALSE(Timer4Reaches(barTip, barTipLog));
    Notify(barTip, taskbar, TTN_POP);
    EXPECT_TRUE(Timer4Reaches(barTip, barTipLog));
}

TEST_F(ClockTaskbar, CopyTakesTheChosenFormat)
{
    struct Case {
        BYTE source;
        const char* expected;
    } cases[] = {
        {CSC_CLOCK_FORMAT | CSC_TOOLTIP_FORMAT, "clock: it's"},
        {CSC_TOOLTIP_FORMAT, "tip\r\nline 2"},
        {0, "copy"},
        {0x04, "copy"},
    };
    ClockSettings cs{};
    lstrcpyA(cs.szClockFormat, "'clock: it''s'");
    lstrcpyA(cs.szTooltipFormat, "'tip'|'line 2'");
    lstrcpyA(cs.szCopyFormat, "'copy'");
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.source));
        cs.bCopySource = c.source;
        SendBlock(cs);
        SendMessageA(clock, WM_COMMAND, IDM_COPY, 0);
        EXPECT_EQ(ClipboardText(), c.expected);
    }
    // A field without its NUL is read as its first 119 bytes.
    memset(cs.szCopyFormat, '7', sizeof cs.szCopyFormat);
    cs.bCopySource = 0;
    SendBlock(cs);
    SendMessageA(clock, WM_COMMAND, IDM_COPY, 0);
    EXPECT_EQ(ClipboardText(), std::string(119, '7'));
}

TEST_F(ClockTaskbar, TheBannerIsMeasuredNarrowAndDrawnNavyWithThePictureAtItsFoot)
{
    MEASUREITEMSTRUCT mis{ODT_MENU, 0, IDM_BANNER, 99, 99, 0};
    EXPECT_EQ(SendMessageA(taskbar, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis)), TRUE);
    EXPECT_EQ(int(mis.itemWidth), std::max(0, 22 - GetSystemMetrics(SM_CXMENUCHECK)));
    EXPECT_EQ(mis.itemHeight, 0u);

    const int cx = 24, cy = 200;
    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP hbm = CreateDIBSection(hdc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(hdc, hbm);
    DRAWITEMSTRUCT dis{ODT_MENU, 0, IDM_BANNER, ODA_DRAWENTIRE, 0, nullptr, hdc, {0, 0, cx, cy}, 0};
    EXPECT_EQ(SendMessageA(taskbar, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis)), TRUE);
    GdiFlush();
    auto at = [&](int x, int y) { return static_cast<const DWORD*>(bits)[y * cx + x] & 0xFFFFFF; };
    const DWORD navy = 0x000080, yellow = 0xFFFF00, white = 0xFFFFFF;  // 0xRRGGBB in the DIB
    int yellowAbove = 0, yellowBelow = 0, whiteBelow = 0;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            yellowAbove += y < cy - 120 && at(x, y) == yellow;
            yellowBelow += y >= cy - 120 && at(x, y) == yellow;
            whiteBelow += y >= cy - 30 && at(x, y) == white;
        }
    EXPECT_EQ(at(0, 0), navy);
    EXPECT_EQ(at(23, cy - 121), navy);
    EXPECT_EQ(yellowAbove, 0);
    EXPECT_GT(yellowBelow, 100);  // the name
    EXPECT_GT(whiteBelow, 50);    // the clock face at the foot
    SelectObject(hdc, old);
    DeleteObject(hbm);
    DeleteDC(hdc);

    // Check marks wider than the banner give it no width at all, not a wrapped one.
    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0));
    NONCLIENTMETRICSA tall = ncm;
    tall.iMenuHeight = 60;
    tall.lfMenuFont.lfHeight = -40;
    SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, tall.cbSize, &tall, 0);
    const int cxCheck = GetSystemMetrics(SM_CXMENUCHECK);
    MEASUREITEMSTRUCT wide{ODT_MENU, 0, IDM_BANNER, 99, 99, 0};
    SendMessageA(taskbar, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&wide));
    SystemParametersInfoA(SPI_SETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0);
    ASSERT_GT(cxCheck, 22) << "the check-mark width did not grow";
    EXPECT_EQ(wide.itemWidth, 0u);

    // Other owner-drawn items are the shell's.
    MEASUREITEMSTRUCT other{ODT_MENU, 0, 1234, 99, 99, 0};
    taskbarLog.Clear();
    SendMessageA(taskbar, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&other));
    EXPECT_EQ(taskbarLog.Count(WM_MEASUREITEM), 1);
}

TEST_F(ClockTaskbar, RemovalLeavesNoSubclassAndNoPendingClick)
{
    ClockSettings cs{};
    cs.bFlags2 = CSF2_HOLD_TOOLTIP;
    SendBlock(cs);
    SetClickCommands(IDM_CALENDAR, IDM_COPY);
    Notify(barTip, taskbar, TTN_SHOW);
    ASSERT_FALSE(Timer4Reaches(barTip, barTipLog));
    SendNc(WM_NCLBUTTONDOWN, ClockCentre());

    // Removed while the menu is open: the menu window gets its procedure back at once.
    bool menuWindowRestored = false;
    WithOpenMenu([&](HMENU) {
        Remove();
        HWND w = FindWindowA("#32768", nullptr);
        menuWindowRestored = w && !Subclassed(w);
        return true;
    });
    EXPECT_TRUE(menuWindowRestored);
    EXPECT_EQ(ProcOf(barTip), barTipLog.OwnProc());
    EXPECT_EQ(ProcOf(taskbar), taskbarLog.OwnProc());
    taskbarLog.Clear();
    clockLog.Clear();
    FreeLibrary(lib);
    lib = nullptr;
    PumpMessages(GetDoubleClickTime() + 200);
    EXPECT_EQ(taskbarLog.Count(WM_TIMER, kClickTimer), 0);
    EXPECT_EQ(AllCommands(), 0);
    EXPECT_TRUE(Timer4Reaches(barTip, barTipLog));
}

TEST_F(ClockTaskbar, TheClockHeightIsCappedAtTheScreenAndItsPaintStaysCheap)
{
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* name;
        LONG fontHeight;  // 0: the menu font
        int lines;
    } cases[] = {
        {"119 line breaks", 0, 120},
        {"a font of 2000 pixels", -2000, 1},
        {"a font of 30000 pixels and 119 line breaks", 30000, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClockSettings cs{};
        if (c.fontHeight) {
            cs.bFlags = CSF_CUSTOM_FONT;
            cs.lfFont.lfHeight = c.fontHeight;
            lstrcpyA(cs.lfFont.lfFaceName, "Tahoma");
        }
        std::string format = c.lines == 1 ? "'12:34'" : std::string(c.lines - 1, '|');
        lstrcpyA(cs.szClockFormat, format.c_str());
        DWORD start = GetTickCount();
        SendBlock(cs);
        LRESULT r = SendMessageA(clock, WM_CLOCK_SIZE, 0, 0);
        SendMessageA(clock, WM_CLOCK_REPAINT, 0, 0);
        DWORD elapsed = GetTickCount() - start;
        EXPECT_LE(int(HIWORD(r)), cyScreen);
        EXPECT_GE(int(HIWORD(r)), c.lines > 1 ? cyScreen : 1);
        EXPECT_LT(elapsed, 1000u);
        RECT rc;
        GetWindowRect(clock, &rc);
        EXPECT_LE(rc.bottom - rc.top, cyScreen);
    }
}

TEST_F(ClockTaskbar, AnAngleFarOutsideOneTurnStaysCheap)
{
    ClockSettings cs{};
    cs.bFlags = CSF_CUSTOM_FONT;
    cs.lfFont.lfHeight = -40;
    lstrcpyA(cs.lfFont.lfFaceName, "Tahoma");
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += char('A' + i % 26);
    lstrcpyA(cs.szClockFormat, ("'" + text + "'").c_str());
    // The same angle as -756, in tenths of a degree: Wine spent about 200 ms
    // on the first measure of this text at the raw value.
    cs.lfFont.lfEscapement = cs.lfFont.lfOrientation = -1096913556;
    DWORD start = GetTickCount();
    SendBlock(cs);
    SendMessageA(clock, WM_CLOCK_SIZE, 0, 0);
    SendMessageA(clock, WM_CLOCK_REPAINT, 0, 0);
    EXPECT_LT(GetTickCount() - start, 120u);
}

// The menu as Wine shows it, which never asks its owner to draw an item of
// height 0: the screen still shows the banner column at the left while the
// menu is open. The capture is kept beside the test as "taskbar-menu.bmp".
TEST_F(ClockTaskbar, TheOpenMenuShowsTheBannerColumnAtTheLeft)
{
    ClockSettings cs{};
    cs.bFlags2 = CSF2_MENU_BANNER;
    cs.dwDblClickCommand = IDM_COPY;
    SendBlock(cs);
    BannerColumn col;
    RECT rcMenu{}, rcBanner{};
    Pixels shot;
    WithOpenMenu([&](HMENU m) {
        HWND menuWindow = FindWindowA("#32768", nullptr);
        GetWindowRect(menuWindow, &rcMenu);
        GetMenuItemRect(nullptr, m, 0, &rcBanner);
        col = ReadBannerColumn(menuWindow);
        shot = CaptureScreen(rcMenu);
        return true;
    });
    SaveBitmap(shot, ProgramFolder() + "taskbar-menu.bmp");
    // The column is the banner item's, navy from the top down to the picture,
    // with the picture's yellow name and white clock face at the foot.
    ASSERT_GE(col.left, 0) << "no navy at the top of the menu";
    EXPECT_EQ(col.left, rcBanner.left - rcMenu.left);
    EXPECT_EQ(col.right, rcBanner.right - rcMenu.left);
    EXPECT_GT(col.rows, 0);
    EXPECT_EQ(col.navyRows, col.rows);
    EXPECT_GT(col.yellow, 30);
    EXPECT_GT(col.white, 20);
    // The other items stand right of the column, on the menu's own background.
    EXPECT_NE(shot.At(col.right + 10, shot.cy / 2), RGB(0, 0, 128));
}

// A system that asks for the banner (here: Wine, once the item is one pixel
// high) gets it drawn from its own WM_DRAWITEM and nothing more: the library
// adds no drawing of its own after the menu's paint.
WNDPROC pfnBelowTest;
int bannerAsks;
bool bannerNavyWhenAsked;
constexpr COLORREF kMarker = RGB(255, 0, 255);

LRESULT CALLBACK AskingShellProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT r = CallWindowProcA(pfnBelowTest, hwnd, msg, wParam, lParam);
    if (msg == WM_MEASUREITEM && reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemID == IDM_BANNER)
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 1;
    if (msg == WM_DRAWITEM && reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->itemID == IDM_BANNER) {
        // The library has drawn its banner; the marker then covers it.
        const DRAWITEMSTRUCT* pdis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        ++bannerAsks;
        bannerNavyWhenAsked = GetPixel(pdis->hDC, pdis->rcItem.left + 2, pdis->rcItem.top) == RGB(0, 0, 128);
        RECT rc = pdis->rcItem;
        rc.bottom = 1000;
        HBRUSH hbr = CreateSolidBrush(kMarker);
        FillRect(pdis->hDC, &rc, hbr);
        DeleteObject(hbr);
    }
    return r;
}

TEST_F(ClockTaskbar, AMenuThatAsksForTheBannerGetsItOnlyFromItsAsk)
{
    ClockSettings cs{};
    cs.bFlags2 = CSF2_MENU_BANNER;
    SendBlock(cs);
    bannerAsks = 0;
    bannerNavyWhenAsked = false;
    pfnBelowTest = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(taskbar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AskingShellProc)));
    COLORREF top = 0, foot = 0;
    WithOpenMenu([&](HMENU m) {
        HWND menuWindow = FindWindowA("#32768", nullptr);
        // A repaint of the whole menu, as when a window over it goes away.
        RedrawWindow(menuWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RECT rcBanner;
        GetMenuItemRect(nullptr, m, 0, &rcBanner);
        RECT rcMenu;
        GetWindowRect(menuWindow, &rcMenu);
        HDC hdcScreen = GetDC(nullptr);
        top = GetPixel(hdcScreen, rcBanner.left + 2, rcBanner.top);
        foot = GetPixel(hdcScreen, rcBanner.left + 2, rcMenu.bottom - 20);
        ReleaseDC(nullptr, hdcScreen);
        return true;
    });
    SetWindowLongPtrA(taskbar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnBelowTest));
    EXPECT_GE(bannerAsks, 2);
    EXPECT_TRUE(bannerNavyWhenAsked);
    EXPECT_EQ(top, kMarker);
    EXPECT_EQ(foot, kMarker);
}

}  // namespace
