// The options and the tray form's state against the real settings store:
// what creation reads, what closing writes, and hand-edited values.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <RegIniFile.h>

#include <fstream>
#include <string>
#include <vector>

#include "BoxWatcher.h"
#include "desktops/DeskGeometry.h"
#include "desktops/GoToDesktop.h"
#include "PagerForms.h"
#include "SkinFiles.h"
#include "StoreGuard.h"

namespace {

// A single instance at namespace scope, outside any fixture, so whatever it does on construction
// and destruction brackets every test in this file; each test still clears the store itself in
// SetUp and TearDown.
StoreGuard storeGuard;

// Flattens a check list into one string per row: the item text, then + when checked or - when not,
// in the list's own order. Rows Alpha (checked) and beta (unchecked) give {"Alpha+", "beta-"}, so
// one comparison covers text, order and marks together.
std::vector<std::string> Entries(const TCheckListBox* List) {
    std::vector<std::string> entries;
    for (int i = 0; i < List->Count(); ++i) entries.push_back(List->Items(i) + (List->Checked(i) ? "+" : "-"));
    return entries;
}

// Writes a REG_DWORD value straight into the store's Section key, not through the text writer, so
// a test can plant a value of the wrong type; the result code is not checked.
void PutDword(const std::string& Section, const std::string& Name, DWORD Value) {
    RegSetKeyValueA(HKEY_CURRENT_USER, (std::string(StoreGuard::kStore) + "\\" + Section).c_str(), Name.c_str(),
                    REG_DWORD, &Value, sizeof Value);
}

// Sets the mark on the index Add returns rather than on the last row, so it lands on the new row
// wherever the list places it.
void AddEntry(TCheckListBox* List, const std::string& Text, bool Checked) { List->SetChecked(List->Add(Text), Checked); }

// Gives the monitor's grid a known shape before a load, so a test can tell whether loading changed
// it.
void SetGridCounts(int Cols, int Rows) {
    OlvMonitor->DrawGrid1->SetColCount(Cols);
    OlvMonitor->DrawGrid1->SetRowCount(Rows);
}

// True when the store key opens for reading; the handle is closed at once because only the key's
// existence matters.
bool StoreExists() {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, StoreGuard::kStore, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// The forms run in a scratch working folder whose skins directory holds the
// stored skin, so creation finds it.
class OptionsStore : public ::testing::Test {
protected:
    // Runs once before the suite. The folder name carries the process id, so concurrent runs do
    // not share it. The BoxWatcher is local to this call, so it counts only boxes shown while the
    // forms are first created.
    static void SetUpTestSuite() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // GetTempPathA returns a path that ends in a backslash, so the name is appended directly.
        folder_ = std::string(temp) + "tolvex-options-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder_.c_str(), nullptr);
        CreateDirectoryA((folder_ + "\\skins").c_str(), nullptr);
        // A minimal skin description: one section naming a picture that sits beside it in the same
        // folder.
        std::ofstream(folder_ + "\\skins\\silver.olv") << "[Background Image]\nFilename=silver.bmp\n";
        // A 160 by 120 picture; the per-pixel callback returns the same grey for every position.
        WriteBitmapFile(folder_ + "\\skins\\silver.bmp", 160, 120, [](int, int) { return RGB(192, 192, 192); });
        // Must come before CreatePagerForms, because creation looks for the skins directory
        // relative to the current directory.
        SetCurrentDirectoryA(folder_.c_str());
        BoxWatcher boxes;
        CreatePagerForms();
        EXPECT_EQ(boxes.Texts().size(), 0u) << "a message box showed";
    }
    // Leaves the scratch folder first, because Windows cannot remove a directory that is some
    // process's current directory.
    static void TearDownTestSuite() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        SetCurrentDirectoryA(temp);
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder_ + "\\skins\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            // The search also yields . and ..; both removal attempts fail on them and the failures
            // are ignored.
            do RemoveFileOrFolder(folder_ + "\\skins\\" + found.cFileName);
            while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA((folder_ + "\\skins").c_str());
        RemoveDirectoryA(folder_.c_str());
    }
    // Tries the path as a file and, if that fails, as an empty folder. Both results are ignored,
    // so a folder that still has content stays.
    static void RemoveFileOrFolder(const std::string& Path) {
        if (!DeleteFileA(Path.c_str())) RemoveDirectoryA(Path.c_str());
    }
    void SetUp() override {
        // Every test starts with an empty store. ShowMainForm is reset because
        // EmptyStoreGivesTheDefaults expects it still true after a load.
        StoreGuard::Clear();
        Application->ShowMainForm = true;
    }
    void TearDown() override {
        // This checks the fixture's own watcher, so a box shown at any point in the test body
        // fails the test here.
        EXPECT_EQ(boxes_.Texts().size(), 0u) << "a message box showed";
        // The forms are shared across tests, so the dialog is hidden before the next test starts.
        OptionsDlg->Hide();
        StoreGuard::Clear();
    }

    // Fresh tray form and dialog, created and loaded as at start.
    static void Load() {
        // The old dialog is deleted and the global set to null before the tray form is replaced.
        // The tray form's FormCreate then runs before any dialog exists, which is the order at
        // start. OlvMonitor is not rebuilt, so its grid and buttons carry over from one load to
        // the next.
        delete OptionsDlg;
        OptionsDlg = nullptr;
        delete Olv;
        Olv = new TOlv(Application);
        Olv->FormCreate(Olv);
        OptionsDlg = new TOptionsDlg(Application);
        OptionsDlg->FormCreate(OptionsDlg);
    }
    // Full path of a file in the scratch skins directory.
    static std::string Skin(const std::string& Name) { return folder_ + "\\skins\\" + Name; }

    static inline std::string folder_;
    // No test here expects a message box. One that shows anyway (another run
    // changing the same store under us, say) is closed, so the test fails
    // instead of waiting for a user.
    BoxWatcher boxes_;
};

TEST_F(OptionsStore, EmptyStoreGivesTheDefaults) {
    // Switched off first, so the final check shows that loading did not switch it on.
    OlvMonitor->Timer2->SetEnabled(false);
    Load();
    TOptionsDlg* d = OptionsDlg;
    // The store was cleared in SetUp, so its key now exists because loading created it, even
    // though the load only read defaults.
    EXPECT_TRUE(StoreExists());
    EXPECT_EQ(d->SizeX->Text(), "3");
    EXPECT_EQ(d->SizeY->Text(), "3");
    EXPECT_EQ(OlvMonitor->DrawGrid1->ColCount(), 3);
    EXPECT_EQ(OlvMonitor->DrawGrid1->RowCount(), 3);
    EXPECT_FALSE(d->CheckBox1->Checked());
    EXPECT_TRUE(d->CheckBox2->Checked());
    EXPECT_TRUE(d->CheckBox3->Checked());
    EXPECT_TRUE(d->CheckBox4->Checked());
    EXPECT_FALSE(d->HideAllWC->Checked());
    EXPECT_EQ(d->Edit1->Text(), ".\\skins");
    for (THotKey* key : {d->HotKey1, d->HotKey2, d->HotKey3, d->HotKey4}) EXPECT_EQ(key->HotKey(), 0);
    for (TCheckBox* box : {d->CheckShift, d->CheckControl, d->CheckAlt, d->CheckWin, d->CheckBox5})
        EXPECT_FALSE(box->Checked());
    // The hot key fields start disabled while hot keys are off;
    // CreationRunsHandlersOnlyForRealChanges shows them enabled once HotKeys is 1.
    EXPECT_FALSE(IsWindowEnabled(d->HotKey1->Handle()));
    EXPECT_FALSE(IsWindowEnabled(d->Button3->Handle()));
    EXPECT_EQ(d->TrackBar1->Position(), 1000);
    EXPECT_TRUE(d->CheckBox6->Checked());
    // Only silver.olv is in the scratch skins folder, so it is both the only entry and the
    // selected one.
    EXPECT_EQ(d->ComboBox1->Count(), 1);
    EXPECT_EQ(d->ComboBox1->Text(), "silver.olv");
    EXPECT_EQ(d->StickyWList->Count() + d->StickyWCList->Count() + d->HiddenWCList->Count(), 0);
    EXPECT_EQ(d->WallpaperList->Count(), 0);
    EXPECT_FALSE(d->EnableWallpapers->Checked());
    EXPECT_FALSE(d->WUpdateProfile->Checked());
    EXPECT_TRUE(Application->ShowMainForm);
    EXPECT_FALSE(Olv->ShowDesktop1->Visible);
    EXPECT_TRUE(Olv->CloseDesktopMonitor1->Visible);
    EXPECT_EQ(OlvMonitor->Left(), 0);
    EXPECT_EQ(OlvMonitor->Top(), 0);
    EXPECT_EQ(Olv->Left(), 0);
    EXPECT_EQ(Olv->Top(), 224);
    EXPECT_FALSE(Olv->Closewhenselected1->Checked);
    EXPECT_EQ(SoundFileName, "");
    EXPECT_EQ(d->Edit2->Text(), "");
    EXPECT_EQ(CurIconDesktop, 1);
    EXPECT_TRUE(OlvMonitor->SpeedButton9->Down());
    EXPECT_TRUE(Olv->IconDesktop11->Checked);
    EXPECT_FALSE(Olv->TrayArrowsActive());
    EXPECT_FALSE(Olv->ShowTrayArrows1->Checked);
    EXPECT_FALSE(OlvMonitor->Timer2->Enabled());
    EXPECT_FALSE(d->Visible());
}

TEST_F(OptionsStore, CountAboveTheStoredEntriesFillsInError) {
    // The count says three entries, but only StickyW1 is stored. Entries 2 and 3 therefore read as
    // the text Error, and after sorting the list holds Error, Error, Zeta, all checked.
    PutStoreText("Sticky", "NbrOfStickyW", "3");
    PutStoreText("Sticky", "StickyW1", "Zeta");
    Load();
    EXPECT_EQ(Entries(OptionsDlg->StickyWList), (std::vector<std::string>{"Error+", "Error+", "Zeta+"}));
}

TEST_F(OptionsStore, EntriesLandSortedAndAllChecked) {
    // The member pointers let one loop plant and check all three window lists in the same way.
    const struct {
        const char* section;
        const char* count;
        const char* entry;
        TCheckListBox* TOptionsDlg::*list;
    } kLists[] = {{"Sticky", "NbrOfStickyW", "StickyW", &TOptionsDlg::StickyWList},
                  {"Sticky", "NbrOfStickyWC", "StickyWC", &TOptionsDlg::StickyWCList},
                  {"Hidden", "NbrOfHiddenWC", "HiddenWC", &TOptionsDlg::HiddenWCList}};
    for (const auto& c : kLists) {
        PutStoreText(c.section, c.count, "3");
        PutStoreText(c.section, std::string(c.entry) + "1", "beta");
        PutStoreText(c.section, std::string(c.entry) + "2", "Alpha");
        PutStoreText(c.section, std::string(c.entry) + "3", "gamma");
    }
    Load();
    for (const auto& c : kLists)
        EXPECT_EQ(Entries(OptionsDlg->*c.list), (std::vector<std::string>{"Alpha+", "beta+", "gamma+"})) << c.count;
}

// StickyW3 is planted before the load. Saving deletes it, so no stale entry is left. Only checked
// rows are written, numbered from 1 in list order (A, then C); the unchecked B is dropped. The
// empty class list still writes its count of 0.
TEST_F(OptionsStore, StickySaveKeepsOnlyCheckedEntriesWithoutGaps) {
    PutStoreText("Sticky", "StickyW3", "older");
    Load();
    AddEntry(OptionsDlg->StickyWList, "C", true);
    AddEntry(OptionsDlg->StickyWList, "A", true);
    AddEntry(OptionsDlg->StickyWList, "B", false);
    OptionsDlg->FormClose(OptionsDlg);
    EXPECT_EQ(StoreText("Sticky", "StickyW1"), "A");
    EXPECT_EQ(StoreText("Sticky", "StickyW2"), "C");
    EXPECT_EQ(StoreText("Sticky", "NbrOfStickyW"), "2");
    EXPECT_EQ(StoreText("Sticky", "StickyW3"), "<missing>");
    EXPECT_EQ(StoreText("Sticky", "NbrOfStickyWC"), "0");
}

// Unlike the sticky lists, this save leaves stale entries behind. The stale values do no harm
// because reading stops at the stored count, as the second load shows.
TEST_F(OptionsStore, ShorterClassListLeavesStaleEntriesUnread) {
    PutStoreText("Hidden", "NbrOfHiddenWC", "5");
    for (int k = 1; k <= 5; ++k) PutStoreText("Hidden", "HiddenWC" + std::to_string(k), "Class" + std::to_string(k));
    Load();
    ASSERT_EQ(OptionsDlg->HiddenWCList->Count(), 5);
    // These indexes are 0-based, so Class2, Class4 and Class5 are unchecked; Class1 and Class3
    // remain.
    for (int i : {1, 3, 4}) OptionsDlg->HiddenWCList->SetChecked(i, false);
    OptionsDlg->FormClose(OptionsDlg);
    EXPECT_EQ(StoreText("Hidden", "NbrOfHiddenWC"), "2");
    EXPECT_EQ(StoreText("Hidden", "HiddenWC1"), "Class1");
    EXPECT_EQ(StoreText("Hidden", "HiddenWC2"), "Class3");
    // HiddenWC2 was overwritten with Class3, while HiddenWC3 to HiddenWC5 still hold the values
    // from before the save.
    for (int k = 3; k <= 5; ++k) EXPECT_EQ(StoreText("Hidden", "HiddenWC" + std::to_string(k)), "Class" + std::to_string(k));
    Load();
    EXPECT_EQ(Entries(OptionsDlg->HiddenWCList), (std::vector<std::string>{"Class1+", "Class3+"}));
}

// Wallpapers are not sorted, and the check mark does not decide whether a row is saved. It is
// stored as TileN, 1 or 0, next to FileNameN. The stale FileName7 is removed on save.
TEST_F(OptionsStore, WallpapersKeepTheirOrderAndTileMarks) {
    PutStoreText("Wallpapers", "FileName7", "stale.bmp");
    Load();
    AddEntry(OptionsDlg->WallpaperList, "c:\\z.bmp", false);
    AddEntry(OptionsDlg->WallpaperList, "c:\\a.bmp", true);
    AddEntry(OptionsDlg->WallpaperList, "c:\\m.bmp", false);
    OptionsDlg->EnableWallpapers->SetChecked(true);
    OptionsDlg->FormClose(OptionsDlg);
    const std::vector<std::pair<std::string, std::string>> kExpected = {
        {"Tile1", "0"}, {"FileName1", "c:\\z.bmp"}, {"Tile2", "1"}, {"FileName2", "c:\\a.bmp"}, {"Tile3", "0"},
        {"FileName3", "c:\\m.bmp"}, {"NbrOfWallpapers", "3"}, {"Enabled", "1"}, {"UpdateProfile", "0"}, {"FileName7", "<missing>"}};
    for (const auto& [name, text] : kExpected) EXPECT_EQ(StoreText("Wallpapers", name), text) << name;
    Load();
    EXPECT_EQ(Entries(OptionsDlg->WallpaperList), (std::vector<std::string>{"c:\\z.bmp-", "c:\\a.bmp+", "c:\\m.bmp-"}));
    EXPECT_TRUE(OptionsDlg->EnableWallpapers->Checked());
}

// Hex values in 0x or $ form are read, so 0x10 gives 16 and $20 gives 32. A value that is not a
// number, or is empty, falls back to 1000. 99999 and -5 end at 3000 and 1, the ends of the track
// bar. For Autohide, any integer other than zero counts as true, including -1.
TEST_F(OptionsStore, NumbersAndBooleansAsHandEdited) {
    const struct {
        const char* key;
        const char* text;
        int position;    // track bar for MouseDelay
        bool autohide;
    } kCases[] = {
        {"MouseDelay", "0x10", 16, false},  {"MouseDelay", "$20", 32, false},  {"MouseDelay", "abc", 1000, false},
        {"MouseDelay", "99999", 3000, false}, {"MouseDelay", "-5", 1, false},   {"MouseDelay", "", 1000, false},
        {"Autohide", "2", 1000, true},      {"Autohide", "abc", 1000, false}, {"Autohide", "-1", 1000, true},
    };
    for (const auto& c : kCases) {
        // Cleared for each case, so a MouseDelay planted in an earlier case cannot reach the
        // Autohide cases, which expect the default 1000.
        StoreGuard::Clear();
        PutStoreText("Options", c.key, c.text);
        Load();
        EXPECT_EQ(OptionsDlg->TrackBar1->Position(), c.position) << c.key << "=" << c.text;
        EXPECT_EQ(OptionsDlg->CheckBox1->Checked(), c.autohide) << c.key << "=" << c.text;
    }
}

// Values are read as numbers that may be hex and are written back in decimal: 0x4042 returns as
// 16450. Junk reads as 0 and is then stored as 0.
TEST_F(OptionsStore, HotKeysRoundTripAsShortcuts) {
    PutStoreText("Options", "Hot1", "65");      // A
    PutStoreText("Options", "Hot2", "0x4042");  // Ctrl+B
    PutStoreText("Options", "Hot3", "40999");   // Alt+Shift+Right
    PutStoreText("Options", "Hot4", "junk");
    Load();
    EXPECT_EQ(OptionsDlg->HotKey1->HotKey(), 65);
    EXPECT_EQ(OptionsDlg->HotKey2->HotKey(), 0x4042);
    EXPECT_EQ(OptionsDlg->HotKey3->HotKey(), 40999);
    EXPECT_EQ(OptionsDlg->HotKey4->HotKey(), 0);
    OptionsDlg->FormClose(OptionsDlg);
    EXPECT_EQ(StoreText("Options", "Hot1"), "65");
    EXPECT_EQ(StoreText("Options", "Hot2"), "16450");
    EXPECT_EQ(StoreText("Options", "Hot3"), "40999");
    EXPECT_EQ(StoreText("Options", "Hot4"), "0");
}

TEST_F(OptionsStore, HostileCountsAndGridSizesNeitherHangNorSpread) {
    // These counts reach the load unchanged. The two huge counts stop at 4096 rows, and the
    // negative count gives an empty list.
    PutStoreText("Sticky", "NbrOfStickyW", "2000000000");
    PutStoreText("Sticky", "NbrOfStickyWC", "-3");
    PutStoreText("Wallpapers", "NbrOfWallpapers", "2147483647");
    PutStoreText("Hidden", "NbrOfHiddenWC", "1");
    PutStoreText("Hidden", "HiddenWC1", "Kept");
    DWORD start = GetTickCount();
    Load();
    // The subtraction is unsigned, so the elapsed time stays correct even if the tick count wraps
    // during the load.
    EXPECT_LT(GetTickCount() - start, 60000u);
    EXPECT_EQ(OptionsDlg->StickyWList->Count(), 4096);
    EXPECT_EQ(OptionsDlg->StickyWCList->Count(), 0);
    EXPECT_EQ(OptionsDlg->WallpaperList->Count(), 4096);
    // The hidden-classes section is read after the hostile counts, which shows the load carried on
    // past them.
    EXPECT_EQ(Entries(OptionsDlg->HiddenWCList), std::vector<std::string>{"Kept+"});

    // A size that is no number raises the conversion's error instead (monitor test).
    for (const char* size : {"0", "40", "-2"}) {
        StoreGuard::Clear();
        PutStoreText("Options", "SizeX", size);
        // A shape that a default 3 by 3 load could not produce, so any change made by the load
        // would show.
        SetGridCounts(4, 2);
        Load();
        EXPECT_EQ(OptionsDlg->SizeX->Text(), size);
        // An unusable size leaves the grid as it was; the rest still loads.
        EXPECT_EQ(OlvMonitor->DrawGrid1->ColCount(), 4) << size;
        EXPECT_EQ(OlvMonitor->DrawGrid1->RowCount(), 2) << size;
        EXPECT_TRUE(OptionsDlg->CheckBox6->Checked());
        OptionsDlg->FormClose(OptionsDlg);
        EXPECT_EQ(StoreText("Options", "SizeX"), size);  // written back as it stands
    }
}

TEST_F(OptionsStore, WronglyTypedValueRaisesTheStoresErrorAndStopsTheLoad) {
    // The store reader expects text here. A DWORD makes it throw ERegistryException with the
    // value's name, and the load ends at that point.
    PutDword("Options", "MouseDelay", 5);
    PutStoreText("Options", "ShowWndNames", "0");
    // Only the dialog is rebuilt; the tray form keeps the state it already has.
    delete OptionsDlg;
    OptionsDlg = new TOptionsDlg(Application);
    try {
        OptionsDlg->FormCreate(OptionsDlg);
        // FAIL returns from the test body instead of throwing, so it is never caught by the
        // handler below.
        FAIL() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_STREQ(e.what(), "Invalid data type for 'MouseDelay'");
    }
    EXPECT_FALSE(OptionsDlg->CheckBox6->Checked());  // read after it: never reached
    // The skin list is filled only by a load that finishes, so an empty list confirms the load
    // stopped at MouseDelay.
    EXPECT_EQ(OptionsDlg->ComboBox1->Count(), 0);
}

TEST_F(OptionsStore, CreationRunsHandlersOnlyForRealChanges) {
    PutStoreText("Options", "Autohide", "1");
    PutStoreText("Options", "AllwaysOnTop", "0");
    PutStoreText("Options", "HotKeys", "1");
    // Keys nobody else holds, so registering them at creation raises no conflict.
    for (int k = 1; k <= 4; ++k) PutStoreText("Options", "Hot" + std::to_string(k), std::to_string(VK_F13 + k));
    for (const char* modifier : {"Shift", "Control", "Alt"}) PutStoreText("Options", modifier, "1");
    PutStoreText("Olv", "SoundFile", "C:\\ding.wav");
    OlvMonitor->Timer2->SetEnabled(false);
    // Set opposite to the stored AllwaysOnTop=0, so a real change happens at creation and its
    // handler has to clear the topmost style.
    OlvMonitor->TopMostWindow1->SetAlwaysOnTop(true);
    Load();
    // Checked from the start: the auto-hide timer is not switched on.
    EXPECT_TRUE(OptionsDlg->CheckBox1->Checked());
    EXPECT_FALSE(OlvMonitor->Timer2->Enabled());
    EXPECT_FALSE(GetWindowLongA(OlvMonitor->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowEnabled(OptionsDlg->HotKey1->Handle()));
    EXPECT_EQ(SoundFileName, "C:\\ding.wav");
    EXPECT_EQ(OptionsDlg->Edit2->Text(), "C:\\ding.wav");
    // A user's change runs the same handlers.
    OptionsDlg->CheckBox1->SetChecked(false);
    // Unchecking and then checking again is a real change, so the auto-hide handler switches the
    // timer on.
    OptionsDlg->CheckBox1->SetChecked(true);
    EXPECT_TRUE(OlvMonitor->Timer2->Enabled());
    // Switched off again so the running timer does not reach later tests.
    OlvMonitor->Timer2->SetEnabled(false);
}

TEST_F(OptionsStore, TrayFormStateComesFirstAndOutOfRangeDesktopChangesNothing) {
    const struct {
        const char* desktop;
        int expected;
        int pressed;  // 0-based icon-desktop button that ends up down
    } kCases[] = {{"4", 4, 3}, {"7", 7, 0}, {"0", 0, 0}, {"x", 1, 0}};
    for (const auto& c : kCases) {
        StoreGuard::Clear();
        // Presetting the first button down shows that an out-of-range desktop leaves the buttons
        // as they were.
        OlvMonitor->SpeedButton9->SetDown(true);
        PutStoreText("OlvMonitor", "CurrentDesktop", c.desktop);
        PutStoreText("Tray", "Arrows", "1");
        PutStoreText("Olv", "CloseWhenSelected", "1");
        Load();
        EXPECT_EQ(CurIconDesktop, c.expected) << c.desktop;
        TSpeedButton* const buttons[] = {OlvMonitor->SpeedButton9,  OlvMonitor->SpeedButton10, OlvMonitor->SpeedButton11,
                                         OlvMonitor->SpeedButton12, OlvMonitor->SpeedButton13, OlvMonitor->SpeedButton14};
        TMenuItem* const items[] = {Olv->IconDesktop11, Olv->IconDesktop21, Olv->IconDesktop31,
                                    Olv->IconDesktop41, Olv->IconDesktop51, Olv->IconDesktop61};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(buttons[i]->Down(), i == c.pressed) << c.desktop << " button " << i;
            EXPECT_EQ(items[i]->Checked, i == c.pressed) << c.desktop << " item " << i;
        }
        EXPECT_TRUE(Olv->TrayArrowsActive());
        EXPECT_TRUE(Olv->ShowTrayArrows1->Checked);
        EXPECT_TRUE(Olv->Closewhenselected1->Checked);
    }
}

TEST_F(OptionsStore, CloseButtonHidesWithoutWritingCloseBoxWrites) {
    Load();
    OptionsDlg->Show();
    OptionsDlg->CheckBox2->SetChecked(false);
    // The OK button only hides the dialog: MouseScroll is still missing from the store afterwards.
    SendMessageA(OptionsDlg->OKBtn->Handle(), BM_CLICK, 0, 0);
    EXPECT_FALSE(OptionsDlg->Visible());
    EXPECT_EQ(StoreText("Options", "MouseScroll"), "<missing>");
    OptionsDlg->Show();
    // A close request runs FormClose, which writes the options, so the unchecked box is stored as
    // 0.
    SendMessageA(OptionsDlg->Handle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(OptionsDlg->Visible());
    EXPECT_EQ(StoreText("Options", "MouseScroll"), "0");
    EXPECT_FALSE(OptionsDlg->CheckBox2->Checked());  // hidden, not destroyed: still live
}

TEST_F(OptionsStore, EnterPressesCloseWithoutWriting) {
    Load();
    OptionsDlg->Show();
    OptionsDlg->PageControl1->SetActivePage(OptionsDlg->TabSheet4);
    // Posted and then pumped, so the key goes through the message loop, where dialog keys are
    // handled.
    PostMessageA(OptionsDlg->CheckBox5->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    Application->ProcessMessages();
    EXPECT_FALSE(OptionsDlg->Visible());
    // Enter in a check box closes the dialog the way the OK button does: hidden, with nothing
    // written.
    EXPECT_EQ(StoreText("Options", "HotKeys"), "<missing>");
}

TEST_F(OptionsStore, FailedWriteKeepsTheDialogOpen) {
    Load();
    OptionsDlg->Show();
    // Sections cannot be added below a volatile store.
    StoreGuard::Clear();
    HKEY store;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, StoreGuard::kStore, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &store, nullptr), ERROR_SUCCESS);
    RegCloseKey(store);
    // The inner handler checks the message and then rethrows, so EXPECT_THROW still sees the
    // exception type.
    EXPECT_THROW(
        try { OptionsDlg->Close(); } catch (const ERegistryException& e) {
            EXPECT_STREQ(e.what(), "Failed to create key Options");
            throw;
        },
        ERegistryException);
    // The close was cut short by the exception, so the dialog stays shown.
    EXPECT_TRUE(OptionsDlg->Visible());
}

TEST_F(OptionsStore, ShowingRefillsTheSkinListKeepingTheSelection) {
    // notes.txt has a different extension and is left out. The folder named folder.olv still shows
    // up as a skin.
    for (const char* name : {"b.olv", "A.OLV", "notes.txt"}) std::ofstream(Skin(name)) << "[Background Image]\nFilename=silver.bmp\n";
    CreateDirectoryA(Skin("folder.olv").c_str(), nullptr);
    PutStoreText("OlvMonitor", "Skin", "a.olv");
    Load();
    OptionsDlg->Show();
    std::vector<std::string> items;
    for (int i = 0; i < OptionsDlg->ComboBox1->Count(); ++i) items.push_back(OptionsDlg->ComboBox1->Items(i));
    EXPECT_EQ(items, (std::vector<std::string>{"A.OLV", "b.olv", "folder.olv", "silver.olv"}));
    // The stored name a.olv matches A.OLV, so the selection is found regardless of case.
    EXPECT_EQ(OptionsDlg->ComboBox1->Text(), "A.OLV");
    OptionsDlg->Hide();
    DeleteFileA(Skin("A.OLV").c_str());
    OptionsDlg->Show();
    // Showing the dialog refills the list; the selected file is gone, so nothing is selected.
    EXPECT_EQ(OptionsDlg->ComboBox1->ItemIndex(), -1);
    SendMessageA(OptionsDlg->Handle(), WM_CLOSE, 0, 0);
    // With nothing selected, closing stores an empty skin name.
    EXPECT_EQ(StoreText("OlvMonitor", "Skin"), "");
    for (const char* name : {"b.olv", "notes.txt"}) DeleteFileA(Skin(name).c_str());
    RemoveDirectoryA(Skin("folder.olv").c_str());
}

TEST_F(OptionsStore, DialogWindowPagesAndSpinEdits) {
    Load();
    HWND wnd = OptionsDlg->Handle();
    char name[64] = {};
    GetClassNameA(wnd, name, sizeof name);
    EXPECT_STREQ(name, "TOptionsDlg");
    EXPECT_EQ(OptionsDlg->Caption(), "Tolvex - [Options]");
    EXPECT_EQ(OptionsDlg->ClientWidth(), 346);
    EXPECT_EQ(OptionsDlg->ClientHeight(), 296);
    const char* const kTabs[] = {"General options", "Sticky windows",  "Sticky windowclasses", "Compatibility mode",
                                 "Shortcut keys ",  "Wallpapers",      "About"};
    HWND tabs = OptionsDlg->PageControl1->Handle();
    ASSERT_EQ(TabCtrl_GetItemCount(tabs), 7);
    for (int i = 0; i < 7; ++i) {
        char text[64] = {};
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(tabs, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(text, kTabs[i]);
    }
    // A fresh load leaves the second page active.
    EXPECT_EQ(OptionsDlg->PageControl1->ActivePage(), OptionsDlg->TabSheet2);

    // Typing into a spin edit is refused; its arrow keys step it and relay the grid.
    OptionsDlg->Show();
    OptionsDlg->PageControl1->SetActivePage(OptionsDlg->TabSheet1);
    SetFocus(OptionsDlg->SizeX->Handle());
    // The spin edit refuses typed characters, so its text stays at the default 3.
    SendMessageA(OptionsDlg->SizeX->Handle(), WM_CHAR, '7', 0);
    EXPECT_EQ(OptionsDlg->SizeX->Text(), "3");
    // Up steps the value by one and passes it on to the monitor's grid at once.
    SendMessageA(OptionsDlg->SizeX->Handle(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(OptionsDlg->SizeX->Text(), "4");
    EXPECT_EQ(OlvMonitor->DrawGrid1->ColCount(), 4);
    // Thirty further steps would reach 34, but the value stops at 19.
    for (int i = 0; i < 30; ++i) SendMessageA(OptionsDlg->SizeX->Handle(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(OptionsDlg->SizeX->Text(), "19");
}

}  // namespace
