// The tray form's icons and menu: what reaches the shell, the shell's
// callbacks posted to the icons' windows as the shell posts them, and the
// menu as the user sees it.
#include "PagerForms.h"

#include <algorithm>
#include <memory>

#include "StoreGuard.h"
#include "TrayIcon.h"

namespace {

// One recorded call to the shell. The tip is copied into a std::string because the notify data is
// read only during the call.
struct ShellCall {
    DWORD message;
    HWND wnd;
    HICON icon;
    std::string tip;
};

// A global because RecordShellCall is a plain function pointer with no room for context.
std::vector<ShellCall> calls;

// Stands in for ShellNotify. It logs every call and reports success, so the tray code carries on
// as if the shell had accepted it.
BOOL WINAPI RecordShellCall(DWORD Message, PNOTIFYICONDATAA Data) {
    calls.push_back({Message, Data->hWnd, Data->hIcon, Data->szTip});
    return TRUE;
}

// Drains this thread's queue without blocking. Posted tray callbacks and other posted work
// therefore run before the next check.
void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// One entry of a Win32 menu as the user sees it.
struct Shown {
    // The defaulted == compares every field, including the nested submenu. EXPECT_EQ therefore
    // checks a whole menu tree at once.
    std::string caption;
    bool checked = false;
    bool bold = false;
    bool radio = false;
    std::vector<Shown> submenu;
    bool operator==(const Shown&) const = default;
};

// Lets gtest print a Shown in failure messages. A submenu is printed through PrintToString, which
// calls back here for each entry.
void PrintTo(const Shown& Item, std::ostream* Out) {
    *Out << '"' << Item.caption << '"' << (Item.checked ? " checked" : "") << (Item.bold ? " bold" : "")
         << (Item.radio ? " radio" : "");
    if (!Item.submenu.empty()) *Out << " with " << ::testing::PrintToString(Item.submenu);
}

// Reads each position's caption, check and default marks, radio type and submenu, then recurses
// into submenus. Captions longer than 127 characters would be cut to fit the 128-byte buffer.
std::vector<Shown> Read(HMENU Menu) {
    std::vector<Shown> items;
    for (int i = 0; i < GetMenuItemCount(Menu); ++i) {
        char text[128] = {};
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = sizeof text;
        GetMenuItemInfoA(Menu, static_cast<UINT>(i), TRUE, &info);
        Shown item{text, (info.fState & MFS_CHECKED) != 0, (info.fState & MFS_DEFAULT) != 0,
                   (info.fType & MFT_RADIOCHECK) != 0, {}};
        if (info.hSubMenu) item.submenu = Read(info.hSubMenu);
        items.push_back(item);
    }
    return items;
}

// Builds a fresh HMENU from PopupMenu1, reads it into Shown values and destroys it. The command
// list that BuildMenu fills is not used.
std::vector<Shown> TrayMenuShown() {
    std::vector<TMenuItem*> commands;
    HMENU menu = Olv->PopupMenu1->BuildMenu(commands);
    std::vector<Shown> items = Read(menu);
    DestroyMenu(menu);
    return items;
}

// The captions alone, in menu order.
std::vector<std::string> Captions(const std::vector<Shown>& Items) {
    std::vector<std::string> captions;
    for (const Shown& item : Items) captions.push_back(item.caption);
    return captions;
}

// Swaps the shell call for the recorder, with the original saved for TearDown. It starts with the
// arrows off, pumps away what setup posted, and clears the log so each test sees only its own
// calls.
class TrayMenu : public PagerTest {
protected:
    void SetUp() override {
        PagerTest::SetUp();
        TickByHandOn3x3();
        savedShell_ = TTrayIcon::ShellNotify;
        TTrayIcon::ShellNotify = RecordShellCall;
        Olv->SetTrayArrowsActive(false);
        Olv->ShowTrayArrows1->Checked = false;
        // Shown and hidden once, so its handlers set the menu for a hidden monitor.
        OlvMonitor->Show();
        OlvMonitor->Hide();
        OptionsDlg->Hide();
        Pump();
        calls.clear();
    }
    // Hides the forms before the real shell call comes back, so anything they send during hiding
    // is still recorded.
    void TearDown() override {
        OlvMonitor->Hide();
        OptionsDlg->Hide();
        TTrayIcon::ShellNotify = savedShell_;
        PagerTest::TearDown();
    }
    TTrayIcon::TShellNotify savedShell_ = nullptr;
    // Names an icon by its window handle for logs and messages. A handle that belongs to none of
    // the five icons gives "?".
    static std::string NameOf(HWND Wnd) {
        const std::pair<TTrayIcon*, const char*> kIcons[] = {
            {Olv->TrayIcon1, "main"}, {Olv->trayUp, "up"}, {Olv->traydown, "down"}, {Olv->TrayLeft, "left"}, {Olv->TrayRight, "right"}};
        for (const auto& [icon, name] : kIcons)
            if (icon->Handle() == Wnd) return name;
        return "?";
    }
    // Any message other than NIM_ADD or NIM_DELETE is logged as "modify".
    static std::vector<std::string> CallLog() {
        std::vector<std::string> log;
        for (const ShellCall& c : calls)
            log.push_back((c.message == NIM_ADD ? "add " : c.message == NIM_DELETE ? "delete " : "modify ") + NameOf(c.wnd));
        return log;
    }
    // A mouse action on an icon, delivered as the shell delivers it.
    static void ShellReports(TTrayIcon* Icon, std::initializer_list<UINT> MouseMessages) {
        // The mouse message goes in lParam with wParam 0. The pump then delivers the whole
        // sequence in order before the test goes on.
        for (UINT m : MouseMessages) PostMessageA(Icon->Handle(), kTrayCallback, 0, m);
        Pump();
    }
};

// Builds a second TOlv of its own. Creating it must add only the main icon, with the tip "Tolvex".
// Destroying it must remove only that icon, with exactly one NIM_DELETE.
TEST_F(TrayMenu, TheFormStartsWithTheMainIconOnlyAndTakesItAlongAtItsEnd) {
    auto form = std::make_unique<TOlv>(nullptr);
    EXPECT_EQ(form->Caption(), "Pager");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(calls[0].wnd, form->TrayIcon1->Handle());
    EXPECT_EQ(calls[0].tip, "Tolvex");
    EXPECT_NE(calls[0].icon, nullptr);
    std::vector<HICON> pictures;
    for (TTrayIcon* icon : {form->TrayIcon1, form->trayUp, form->traydown, form->TrayLeft, form->TrayRight}) {
        EXPECT_EQ(icon->ToolTip(), "Tolvex");
        EXPECT_EQ(icon->PopupMenu, form->PopupMenu1);
        EXPECT_EQ(icon->Active(), icon == form->TrayIcon1);
        // GetIconInfo hands back bitmaps the caller owns, so both are deleted below. hbmColor can
        // be null for a monochrome icon.
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon->Icon()->Handle(), &info));
        BITMAP bitmap{};
        GetObjectA(info.hbmMask, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, 32);
        DeleteObject(info.hbmMask);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        pictures.push_back(icon->Icon()->Handle());
    }
    // After sorting, unique returns end only when no two neighbours match. The five icons
    // therefore have five distinct pictures.
    std::sort(pictures.begin(), pictures.end());
    EXPECT_EQ(std::unique(pictures.begin(), pictures.end()), pictures.end());
    calls.clear();
    HWND mainWnd = form->TrayIcon1->Handle();
    form.reset();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, static_cast<DWORD>(NIM_DELETE));
    EXPECT_EQ(calls[0].wnd, mainWnd);
}

// The first click adds the four arrows in the order up, down, left, right. The second removes them
// in the same order and leaves the main icon active.
TEST_F(TrayMenu, ShowTrayArrowsAddsUpDownLeftRightThenTakesThemAway) {
    Olv->ShowTrayArrows1->Click();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"add up", "add down", "add left", "add right"}));
    EXPECT_TRUE(Olv->ShowTrayArrows1->Checked);
    EXPECT_TRUE(Olv->TrayArrowsActive());
    for (const ShellCall& c : calls) EXPECT_NE(c.icon, nullptr);
    calls.clear();
    Olv->ShowTrayArrows1->Click();
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"delete up", "delete down", "delete left", "delete right"}));
    EXPECT_FALSE(Olv->ShowTrayArrows1->Checked);
    EXPECT_FALSE(Olv->TrayArrowsActive());
    EXPECT_TRUE(Olv->TrayIcon1->Active());  // the main icon stays
}

// StoreGuard puts back the store afterwards. With Tray/Arrows set to "1", FormCreate adds the
// arrows and checks the item. TrayArrowsActive follows the down icon alone: down inactive gives
// false, even while up is active, and up inactive with down active gives true.
TEST_F(TrayMenu, TheDownArrowSpeaksForTheArrowsAndTheStoreBringsThemBack) {
    StoreGuard guard;
    PutStoreText("Tray", "Arrows", "1");
    Olv->FormCreate(nullptr);
    EXPECT_EQ(CallLog(), (std::vector<std::string>{"add up", "add down", "add left", "add right"}));
    EXPECT_TRUE(Olv->ShowTrayArrows1->Checked);
    Olv->traydown->SetActive(false);
    EXPECT_FALSE(Olv->TrayArrowsActive());
    Olv->traydown->SetActive(true);
    Olv->trayUp->SetActive(false);
    EXPECT_TRUE(Olv->TrayArrowsActive());
}

// From (1, 1) each arrow steps one desktop its way. From (0, 0), down, up, double-click, up on the
// right arrow counts as two steps and lands on column 2.
TEST_F(TrayMenu, ArrowClicksSwitchAndADoubleClickSwitchesTwice) {
    struct Case { TTrayIcon* icon; int col, row; } const kCases[] = {
        {Olv->trayUp, 1, 0}, {Olv->traydown, 1, 2}, {Olv->TrayLeft, 0, 1}, {Olv->TrayRight, 2, 1},
    };
    for (const auto& c : kCases) {
        ASSERT_TRUE(GoTo(1, 1));
        ShellReports(c.icon, {WM_LBUTTONDOWN, WM_LBUTTONUP});
        EXPECT_EQ(CurDeskX, c.col) << NameOf(c.icon->Handle());
        EXPECT_EQ(CurDeskY, c.row) << NameOf(c.icon->Handle());
    }
    ASSERT_TRUE(GoTo(0, 0));
    ShellReports(Olv->TrayRight, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP});
    EXPECT_EQ(CurDeskX, 2);
    // A third step would leave the grid and is refused.
    ShellReports(Olv->TrayRight, {WM_LBUTTONDOWN, WM_LBUTTONUP});
    EXPECT_EQ(CurDeskX, 2);
}

// The menu's own loop runs timers: one reads the open menu and acts as the user.
std::vector<std::string> openMenu;
// Starts false so it holds only if the timer ran and saw PopupMenu1's window in front.
bool ownerInFront = false;

// A thread timer (no window), run by the menu's own message loop while the menu is open. It kills
// itself first so it acts once. It reads the open menu through the "#32768" menu window and
// MN_GETHMENU, then posts Down, Down, Enter: the first Down highlights the first item, the second
// highlights the second, and Enter chooses it.
void CALLBACK ChooseSecondItem(HWND, UINT, UINT_PTR Id, DWORD) {
    KillTimer(nullptr, Id);
    ownerInFront = GetForegroundWindow() == Olv->PopupMenu1->Handle();
    HWND menuWnd = FindWindowA("#32768", nullptr);
    if (auto menu = reinterpret_cast<HMENU>(SendMessageA(menuWnd, MN_GETHMENU, 0, 0))) openMenu = Captions(Read(menu));
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) PostMessageA(Olv->PopupMenu1->Handle(), WM_KEYDOWN, key, 0);
}

// Tried on the main icon and on an arrow. The chosen second item is "Close when selected", so its
// check mark must flip each time. That flip shows the menu really ran its command.
TEST_F(TrayMenu, ARightClickOnAnyIconOpensTheTrayMenu) {
    const std::vector<std::string> kExpected = {"Show Desktop Monitor", "Close when selected", "Show Tray Arrows",
                                                "Icon Desktops", "Set sticky windows...", "Options...", "About...",
                                                "Help", "Exit Tolvex"};
    for (TTrayIcon* icon : {Olv->TrayIcon1, Olv->TrayLeft}) {
        openMenu.clear();
        ownerInFront = false;
        const bool wasChecked = Olv->Closewhenselected1->Checked;
        SetCursorPos(300, 200);
        // The 100 ms timer fires inside the menu loop that the right-button release starts.
        SetTimer(nullptr, 0, 100, ChooseSecondItem);
        ShellReports(icon, {WM_RBUTTONDOWN, WM_RBUTTONUP});
        EXPECT_TRUE(ownerInFront) << NameOf(icon->Handle());
        EXPECT_EQ(openMenu, kExpected) << NameOf(icon->Handle());
        EXPECT_NE(Olv->Closewhenselected1->Checked, wasChecked) << NameOf(icon->Handle());
    }
}

// Compares the whole menu tree. While the monitor is hidden, "Show Desktop Monitor" is the bold
// default item, and "Icon Desktops" holds six radio items with only the first checked.
TEST_F(TrayMenu, EveryItemWithItsMarksAndTheMonitorItemsFollowingTheMonitor) {
    auto item = [](const char* caption) {
        Shown shown;
        shown.caption = caption;
        return shown;
    };
    Shown showMonitor = item("Show Desktop Monitor");
    showMonitor.bold = true;
    Shown iconDesktops = item("Icon Desktops");
    for (int n = 1; n <= 6; ++n) {
        Shown radio = item(("Icon Desktop " + std::to_string(n)).c_str());
        radio.radio = true;
        radio.checked = n == 1;
        iconDesktops.submenu.push_back(radio);
    }
    const std::vector<Shown> kHidden = {showMonitor,
                                        item("Close when selected"),
                                        item("Show Tray Arrows"),
                                        iconDesktops,
                                        item("Set sticky windows..."),
                                        item("Options..."),
                                        item("About..."),
                                        item("Help"),
                                        item("Exit Tolvex")};
    EXPECT_EQ(TrayMenuShown(), kHidden);

    OlvMonitor->Show();
    // With the monitor shown, "Show Desktop Monitor" is gone. "Close Desktop Monitor" sits just
    // before "Exit Tolvex".
    std::vector<Shown> shown(kHidden.begin() + 1, kHidden.end());
    shown.insert(shown.end() - 1, item("Close Desktop Monitor"));
    EXPECT_EQ(TrayMenuShown(), shown);
    OlvMonitor->Hide();
    EXPECT_EQ(TrayMenuShown(), kHidden);

    Olv->Closewhenselected1->Click();
    Olv->ShowTrayArrows1->Click();
    // Entries 1 and 2 are "Close when selected" and "Show Tray Arrows". Clicking each item once
    // checks it, and clicking again clears it.
    std::vector<Shown> checked = kHidden;
    checked[1].checked = checked[2].checked = true;
    EXPECT_EQ(TrayMenuShown(), checked);
    Olv->Closewhenselected1->Click();
    Olv->ShowTrayArrows1->Click();
    EXPECT_EQ(TrayMenuShown(), kHidden);
}

// SetChecked(true) on one Icon Desktop item clears the other five. A Click on an item does not
// check that item: after the click on IconDesktop21 the marks stay ".....x".
TEST_F(TrayMenu, IconDesktopItemsCheckOneAtATimeAndNeverThemselves) {
    TMenuItem* const items[] = {Olv->IconDesktop11, Olv->IconDesktop21, Olv->IconDesktop31,
                                Olv->IconDesktop41, Olv->IconDesktop51, Olv->IconDesktop61};
    auto checkedOnes = [&] {
        std::string marks;
        for (TMenuItem* i : items) marks += i->Checked ? 'x' : '.';
        return marks;
    };
    Olv->IconDesktop31->SetChecked(true);
    EXPECT_EQ(checkedOnes(), "..x...");
    Olv->IconDesktop61->SetChecked(true);
    EXPECT_EQ(checkedOnes(), ".....x");
    Olv->IconDesktop21->Click();
    EXPECT_EQ(checkedOnes(), ".....x");
    // Other items of the menu keep their marks.
    Olv->Closewhenselected1->Checked = true;
    Olv->IconDesktop11->SetChecked(true);
    EXPECT_EQ(checkedOnes(), "x.....");
    EXPECT_TRUE(Olv->Closewhenselected1->Checked);
}

// Both auto-hide states are tried, and each time AutoHideOnShow starts as the opposite. Showing
// the monitor must reset the flag to false and set Timer2 from CheckBox1 alone, whether it is
// opened from the main icon or from ShowDesktop1.
TEST_F(TrayMenu, MainIconAndShowDesktopMonitorOpenTheMonitor) {
    for (bool autoHide : {true, false}) {
        OptionsDlg->CheckBox1->SetChecked(autoHide);
        AutoHideOnShow = !autoHide;
        ShellReports(Olv->TrayIcon1, {WM_LBUTTONDOWN, WM_LBUTTONUP});
        EXPECT_TRUE(OlvMonitor->Visible());
        // The monitor's show consumes the flag: auto hide is armed or not.
        EXPECT_FALSE(AutoHideOnShow);
        EXPECT_EQ(OlvMonitor->Timer2->Enabled(), autoHide);
        // With the monitor shown, the show item is hidden. The menu's first entry is then "Close
        // when selected".
        EXPECT_EQ(TrayMenuShown()[0].caption, "Close when selected");
        Olv->CloseDesktopMonitor1->Click();
        EXPECT_FALSE(OlvMonitor->Visible());
        EXPECT_EQ(TrayMenuShown()[0].caption, "Show Desktop Monitor");

        AutoHideOnShow = !autoHide;
        Olv->ShowDesktop1->Click();
        EXPECT_TRUE(OlvMonitor->Visible());
        EXPECT_EQ(OlvMonitor->Timer2->Enabled(), autoHide);
        EXPECT_FALSE(Olv->ShowDesktop1->Visible);
        EXPECT_TRUE(Olv->CloseDesktopMonitor1->Visible);
        OlvMonitor->Hide();
    }
    // Leaves auto hide off for the tests that follow.
    OptionsDlg->CheckBox1->SetChecked(false);
}

TEST_F(TrayMenu, MainIconBringsAShownMonitorForward) {
    FixtureClient fixture;
    // Wine hands X focus changes to the other process a little later; each is
    // let land before the next click, or it takes the foreground back after it.
    auto settle = [] { WaitUntil([] { return false; }, 500); };
    HWND other = fixture.Visible(100, 100);
    settle();
    ShellReports(Olv->TrayIcon1, {WM_LBUTTONUP});
    ASSERT_TRUE(WaitUntil([] { return GetForegroundWindow() == OlvMonitor->Handle(); }, 2000));
    SetForegroundWindow(other);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == other; }, 2000));
    settle();
    // A click on the main icon while the monitor is already visible must not hide it. It must
    // bring the monitor back in front of the other process's window.
    ShellReports(Olv->TrayIcon1, {WM_LBUTTONUP});
    EXPECT_TRUE(OlvMonitor->Visible());
    EXPECT_TRUE(WaitUntil([] { return GetForegroundWindow() == OlvMonitor->Handle(); }, 2000));
}

// The dialog starts on TabSheet5, so the first item's page change can be seen. "Set sticky
// windows" comes twice, to show the dialog moves to its page again after another page was opened.
TEST_F(TrayMenu, OptionItemsOpenTheDialogOnTheirPage) {
    struct Case { TMenuItem* item; TTabSheet* page; } const kCases[] = {
        {Olv->setstickywindows1, OptionsDlg->TabSheet2},
        {Olv->Desktopsize1, OptionsDlg->TabSheet1},
        {Olv->About1, OptionsDlg->TabSheet3},
        {Olv->setstickywindows1, OptionsDlg->TabSheet2},
    };
    OptionsDlg->PageControl1->SetActivePage(OptionsDlg->TabSheet5);
    for (const auto& c : kCases) {
        c.item->Click();
        EXPECT_TRUE(OptionsDlg->Visible()) << c.item->Caption;
        EXPECT_EQ(OptionsDlg->PageControl1->ActivePage(), c.page) << c.item->Caption;
        EXPECT_TRUE(IsWindowVisible(c.page->Handle())) << c.item->Caption;
    }
}

// A global because RecordHelp is handed over as a plain function pointer.
std::vector<std::string> helpRequests;

// Writes each request as file, "contents" or "command" ("?" for any other command), and the macro
// when there is one.
void RecordHelp(HWND, const std::string& File, UINT Command, const std::string& Macro) {
    helpRequests.push_back(File + " " + (Command == HELP_CONTENTS ? "contents" : Command == HELP_COMMAND ? "command" : "?") +
                           (Macro.empty() ? "" : " " + Macro));
}

// The viewer is put back right after the click. The expected order is the contents first, then a
// command whose macro is JumpID with two empty arguments.
TEST_F(TrayMenu, HelpAsksForTheContentsThenJumpsToTheEmptyTopic) {
    TApplication::THelpViewer saved = TApplication::HelpViewer;
    TApplication::HelpViewer = RecordHelp;
    Application->HelpFile = "Tolvex.hlp";
    Olv->Help1->Click();
    TApplication::HelpViewer = saved;
    EXPECT_EQ(helpRequests,
              (std::vector<std::string>{"Tolvex.hlp contents", "Tolvex.hlp command JumpID(\"\",\"\")"}));
}

}  // namespace
