// The options dialog's window lists against windows of another process, hung ones too.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>

#include "PagerForms.h"
#include "monitor/OKBottomDlg.h"
#include "monitor/Olv2.h"
#include "options/WindowLists.h"

namespace {

// The same text-plus-mark form as in the wallpaper tests: "x+" for a checked x, "x-" otherwise.
std::vector<std::string> Entries(const TCheckListBox* List) {
    std::vector<std::string> entries;
    for (int i = 0; i < List->Count(); ++i) entries.push_back(List->Items(i) + (List->Checked(i) ? "+" : "-"));
    return entries;
}

// The entries whose text starts with Prefix (other programs' windows share the desktop).
std::vector<std::string> Ours(const TCheckListBox* List, const std::string& Prefix) {
    // Compares only the first Prefix.size() characters of each entry with the whole prefix,
    // ignoring case: "Wl" keeps "WlClassA+" and "wlclassa+" alike.
    std::vector<std::string> ours;
    for (const std::string& entry : Entries(List))
        if (CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, entry.c_str(), static_cast<int>(Prefix.size()),
                           Prefix.c_str(), -1) == CSTR_EQUAL)
            ours.push_back(entry);
    return ours;
}

using Texts = std::vector<std::string>;

// The timer callback takes no user data, so what it reads comes back through this global.
Texts menuSeen;

// Runs inside the menu's own loop: reads the open menu's captions and closes it.
void CALLBACK ReadAndCloseMenu(HWND, UINT, UINT_PTR, DWORD) {
    // Each 50 ms tick does nothing until a popup menu window is visible.
    HWND menuWnd = FindWindowA("#32768", nullptr);
    if (!menuWnd || !IsWindowVisible(menuWnd)) return;
    // An item without text, such as a separator, adds an empty string.
    auto menu = reinterpret_cast<HMENU>(SendMessageA(menuWnd, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        menuSeen.push_back(text);
    }
    // Closing the menu ends its loop, so the call that opened it returns.
    EndMenu();
}

// The captions of the popup menu that opens while Action runs; the menu is
// closed again at once.
Texts MenuOpenedBy(const std::function<void()>& Action) {
    // A thread timer's callback runs only while this thread dispatches messages, as the menu's own
    // loop does; if no menu opens, the result stays empty.
    menuSeen.clear();
    UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadAndCloseMenu);
    Action();
    // Killed once Action returns, so no later tick closes another test's menu.
    KillTimer(nullptr, timer);
    return menuSeen;
}

class WindowLists : public PagerTest {
protected:
    void SetUp() override {
        PagerTest::SetUp();
        OptionsDlg->PageControl1->SetActivePage(OptionsDlg->TabSheet2);
    }
    void TearDown() override {
        OptionsDlg->Hide();
        PagerTest::TearDown();
    }
    static void Press(TCheckListBox* List, UINT Down, UINT Up, int X, int Y) {
        // The list follows a press until the release, which is already waiting.
        PostMessageA(List->Handle(), Up, 0, MAKELPARAM(X, Y));
        // Posting the release after this send would come too late: SendMessageA returns only once
        // the list has seen the release.
        SendMessageA(List->Handle(), Down, Down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, MAKELPARAM(X, Y));
    }
    // A right click: the press, then the popup menu that the release opens.
    static Texts RightClick(TCheckListBox* List, int Y) {
        return MenuOpenedBy([&] { Press(List, WM_RBUTTONDOWN, WM_RBUTTONUP, 120, Y); });
    }
    static int RowY(const TCheckListBox* List, int Index) {
        RECT row{};
        ListView_GetItemRect(List->Handle(), Index, &row, LVIR_BOUNDS);
        // The middle of row Index in list coordinates, e.g. top 34 and bottom 51 give 42.
        return (row.top + row.bottom) / 2;
    }
    FixtureClient fixture;
};

TEST_F(WindowLists, RebuildKeepsCheckedEntriesAndDropsStaleOffers) {
    fixture.New("v", 10, 10, 120, 80, "WlClassA", "WL Alpha");
    fixture.New("v", 30, 30, 120, 80, "WlClassB", "WL Beta");
    // Stale entries: only the checked one may stay; "wl alpha" differs from the running window in
    // case alone.
    AddEntry(OptionsDlg->StickyWList, "WL Gone checked", true);
    AddEntry(OptionsDlg->StickyWList, "WL Gone unchecked", false);
    AddEntry(OptionsDlg->StickyWList, "wl alpha", true);
    // Each list keeps or drops WlGoneClass by its own check: unchecked here, checked in the hidden
    // list.
    AddEntry(OptionsDlg->StickyWCList, "wlclassa", true);
    AddEntry(OptionsDlg->StickyWCList, "WlGoneClass", false);
    AddEntry(OptionsDlg->HiddenWCList, "WlGoneClass", true);

    RefreshWindowLists();
    // A kept text takes the running window's letter case; one entry each.
    EXPECT_EQ(Ours(OptionsDlg->StickyWList, "WL "), (Texts{"WL Alpha+", "WL Beta-", "WL Gone checked+"}));
    EXPECT_EQ(Ours(OptionsDlg->StickyWCList, "Wl"), (Texts{"WlClassA+", "WlClassB-"}));
    EXPECT_EQ(Ours(OptionsDlg->HiddenWCList, "Wl"), (Texts{"WlClassA-", "WlClassB-", "WlGoneClass+"}));
    // The lists stay sorted.
    const Texts all = Entries(OptionsDlg->StickyWCList);
    // A strict case-ignoring order, as the lists sort.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const std::string& a, const std::string& b) {
        return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_LESS_THAN;
    }));
}

TEST_F(WindowLists, EqualCaptionsGiveAnEntryEachAndAClassGivesOne) {
    // Ten windows of one class: two captioned "WL Twin", eight "WL Single".
    for (int i = 0; i < 10; ++i) fixture.New("v", 10 + i, 10 + i, 100, 60, "WlMany", i < 2 ? "WL Twin" : "WL Single");
    AddEntry(OptionsDlg->StickyWList, "WL TWIN", true);
    RefreshWindowLists();
    const Texts captions = Ours(OptionsDlg->StickyWList, "WL ");
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "WL Single-"), 8);
    // Of two equal entries only the first comes back checked.
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "WL Twin+"), 1);
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "WL Twin-"), 1);
    EXPECT_EQ(captions.front(), "WL Single-");
    // All ten windows give one entry in each class list.
    EXPECT_EQ(Ours(OptionsDlg->StickyWCList, "WlMany"), (Texts{"WlMany-"}));
    EXPECT_EQ(Ours(OptionsDlg->HiddenWCList, "WlMany"), (Texts{"WlMany-"}));
}

TEST_F(WindowLists, OffersVisibleWindowsButNeverOurOwnForms) {
    // Off-screen and minimised windows are offered; the invisible one is not, and the captionless
    // one only by class.
    fixture.New("v", -5000, 10, 100, 60, "WlParked", "WL Parked");
    fixture.New("m", 10, 10, 100, 60, "WlMinimised", "WL Minimised");
    fixture.New("", 10, 10, 100, 60, "WlInvisible", "WL Invisible");
    fixture.New("v", 10, 10, 100, 60, "WlNoCaption", "");
    // Only our classes themselves are left out, not every name that starts alike.
    fixture.New("v", 10, 10, 100, 60, "TOlvMonitor2", "WL Alike");
    const std::vector<TForm*> ours = {Olv, Olv2, OlvMonitor, OptionsDlg, OKBottomDlg};
    // Our forms are shown without activation during the rebuild, so they are candidates it must
    // leave out.
    for (TForm* form : ours) ShowWindow(form->Handle(), SW_SHOWNOACTIVATE);
    RefreshWindowLists();
    for (TForm* form : ours) ShowWindow(form->Handle(), SW_HIDE);

    EXPECT_EQ(Ours(OptionsDlg->StickyWList, "WL "), (Texts{"WL Alike-", "WL Minimised-", "WL Parked-"}));
    EXPECT_EQ(Ours(OptionsDlg->StickyWCList, "Wl"), (Texts{"WlMinimised-", "WlNoCaption-", "WlParked-"}));
    EXPECT_NE(OptionsDlg->StickyWCList->IndexOf("TOlvMonitor2"), -1);
    for (const char* own : {"TOlv", "TOlv2", "TOlvMonitor", "TOptionsDlg", "TOKBottomDlg"})
        for (TCheckListBox* list : {OptionsDlg->StickyWCList, OptionsDlg->HiddenWCList})
            EXPECT_EQ(list->IndexOf(own), -1) << own;
    // Captions of our own forms are not offered either.
    EXPECT_EQ(OptionsDlg->StickyWList->IndexOf("Tolvex - [Options]"), -1);
}

TEST_F(WindowLists, RebuildRunsNoCheckHandler) {
    fixture.New("v", 10, 10, 100, 60, "WlCompat", "WL Compat");
    AddEntry(OptionsDlg->HiddenWCList, "WLCOMPAT", true);
    AddEntry(OptionsDlg->HiddenWCList, "WlStale", false);
    int checks = 0;
    const TNotifyEvent handler = OptionsDlg->HiddenWCList->OnClickCheck;
    // The counter replaces the dialog's handler only for the rebuild, then the handler is
    // restored.
    OptionsDlg->HiddenWCList->OnClickCheck = [&](TObject*) { ++checks; };
    RefreshWindowLists();
    OptionsDlg->HiddenWCList->OnClickCheck = handler;
    EXPECT_EQ(checks, 0);
    // "WLCOMPAT" keeps its check and takes the window's case; the unchecked stale class is gone.
    EXPECT_EQ(Ours(OptionsDlg->HiddenWCList, "WlCompat"), (Texts{"WlCompat+"}));
}

TEST_F(WindowLists, ShowingTheDialogRebuildsTheLists) {
    HWND wnd = fixture.New("v", 10, 10, 100, 60, "WlShown", "WL Shown");
    OptionsDlg->Show();
    EXPECT_EQ(Ours(OptionsDlg->StickyWList, "WL Shown"), (Texts{"WL Shown-"}));
    OptionsDlg->Hide();
    fixture.Close(wnd);
    // Showing again after the window closed drops its entry.
    OptionsDlg->Show();
    EXPECT_TRUE(Ours(OptionsDlg->StickyWList, "WL Shown").empty());
}

TEST_F(WindowLists, HungWindowIsOfferedWithoutHoldingTheDialog) {
    HWND hung = fixture.New("v", W + 100, 40, 100, 60, "WlHung", "WL Hung");
    fixture.Hang(hung);
    DWORD start = GetTickCount();
    RefreshWindowLists();
    // The rebuild stays under a second although the window answers no messages, and still offers
    // its caption.
    EXPECT_LT(GetTickCount() - start, 1000u);
    EXPECT_EQ(Ours(OptionsDlg->StickyWList, "WL Hung"), (Texts{"WL Hung-"}));

    // A frozen window is left where it is; the probe gives up within its time-out.
    OptionsDlg->StickyWList->SetItemIndex(OptionsDlg->StickyWList->IndexOf("WL Hung"));
    start = GetTickCount();
    OptionsDlg->BringAppToCurrentDesktop1->Click();
    EXPECT_LT(GetTickCount() - start, 2500u);
    EXPECT_EQ(WindowPos(hung).x, W + 100);
    fixture.Resume(hung);
}

TEST_F(WindowLists, BringAppMovesTheSelectedCaptionsWindowToTheScreensCorner) {
    // Two windows of one class: the move follows the selected caption, not the class.
    HWND distant = fixture.New("v", W + 150, H + 60, 130, 90, "WlFar", "WL Far");
    HWND other = fixture.New("v", W + 300, 70, 130, 90, "WlFar", "WL Other");
    RefreshWindowLists();
    OptionsDlg->StickyWList->SetItemIndex(-1);
    OptionsDlg->BringAppToCurrentDesktop1->Click();  // nothing selected: nothing moves
    EXPECT_EQ(WindowPos(distant).x, W + 150);

    OptionsDlg->StickyWList->SetItemIndex(OptionsDlg->StickyWList->IndexOf("WL Far"));
    OptionsDlg->BringAppToCurrentDesktop1->Click();
    // Moved to the screen's top-left corner with its 130-by-90 size unchanged.
    const RECT r = WindowRect(distant);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right - r.left, 130);
    EXPECT_EQ(r.bottom - r.top, 90);
    EXPECT_EQ(WindowPos(other).x, W + 300);

    fixture.Close(distant);  // a caption no window bears any more: nothing happens
    OptionsDlg->BringAppToCurrentDesktop1->Click();
    EXPECT_EQ(WindowPos(other).x, W + 300);
}

TEST_F(WindowLists, PressSelectsTheRowOfTheChosenPagesList) {
    for (const char* text : {"WL p0", "WL p1", "WL p2"}) {
        AddEntry(OptionsDlg->StickyWList, text, false);
        AddEntry(OptionsDlg->StickyWCList, text, false);
        AddEntry(OptionsDlg->HiddenWCList, text, false);
    }
    OptionsDlg->Show();
    // The rebuild replaced the entries added before Show, so they are cleared and added again.
    OptionsDlg->StickyWList->Clear();  // the showing rebuilt the lists
    OptionsDlg->StickyWCList->Clear();
    OptionsDlg->HiddenWCList->Clear();
    for (const char* text : {"WL p0", "WL p1", "WL p2"}) {
        AddEntry(OptionsDlg->StickyWList, text, false);
        AddEntry(OptionsDlg->StickyWCList, text, false);
        AddEntry(OptionsDlg->HiddenWCList, text, false);
    }
    TCheckListBox* captions = OptionsDlg->StickyWList;
    OptionsDlg->PageControl1->SetActivePage(OptionsDlg->TabSheet2);
    // The entry is selected before the caption list's menu opens.
    EXPECT_EQ(RightClick(captions, RowY(captions, 2)), (Texts{"Bring App To Current Desktop"}));
    EXPECT_EQ(captions->ItemIndex(), 2);
    Press(captions, WM_LBUTTONDOWN, WM_LBUTTONUP, 120, RowY(captions, 1));
    EXPECT_EQ(captions->ItemIndex(), 1);
    EXPECT_EQ(Entries(captions), (Texts{"WL p0-", "WL p1-", "WL p2-"}));  // no check toggled
    // Two pixels above the bottom lies below the third entry, so the press clears the selection.
    RightClick(captions, captions->ClientHeight() - 2);
    EXPECT_EQ(captions->ItemIndex(), -1);  // below the last entry

    // On the compatibility page a press moves the sticky classes' selection.
    OptionsDlg->PageControl1->SetActivePage(OptionsDlg->TabSheet7);
    OptionsDlg->StickyWCList->SetItemIndex(-1);
    RightClick(OptionsDlg->HiddenWCList, RowY(OptionsDlg->HiddenWCList, 2));
    EXPECT_EQ(OptionsDlg->StickyWCList->ItemIndex(), 2);
}

TEST_F(WindowLists, RightClickOpensTheCaptionMenuOrTheTrayMenu) {
    OptionsDlg->Show();
    const Texts captionMenu = MenuOpenedBy([] {
        // Sent directly, with the list as the window and screen point (100,100), bypassing the
        // mouse.
        SendMessageA(OptionsDlg->StickyWList->Handle(), WM_CONTEXTMENU,
                     reinterpret_cast<WPARAM>(OptionsDlg->StickyWList->Handle()), MAKELPARAM(100, 100));
    });
    EXPECT_EQ(captionMenu, (Texts{"Bring App To Current Desktop"}));
    for (TCheckListBox* list : {OptionsDlg->StickyWCList, OptionsDlg->HiddenWCList}) {
        const Texts menu = MenuOpenedBy([list] {
            SendMessageA(list->Handle(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list->Handle()), MAKELPARAM(100, 100));
        });
        // Checked first, since back() on an empty vector is undefined.
        ASSERT_FALSE(menu.empty());
        EXPECT_EQ(menu.back(), "Exit Tolvex");
    }
}

}  // namespace
