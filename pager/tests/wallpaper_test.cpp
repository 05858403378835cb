// Desktop wallpapers: what a switch writes and sets, failures, the list's buttons and dialog.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <thread>

#include "BoxWatcher.h"
#include "PagerForms.h"
#include "ScratchDesktop.h"

namespace {

// The per-user desktop settings key under HKEY_CURRENT_USER; the guard and both value helpers
// address it by this relative path, and one test deletes it outright.
const char kDesktopKey[] = "Control Panel\\Desktop";

// Keeps the profile's desktop settings as they were before the test program.
class DesktopKeyGuard {
public:
    // Drops any backup left under the same process id first, because RegCopyTreeA copies into the
    // existing target and stale values there would come back at exit; then copies every value and
    // subkey of the desktop key into the fresh backup.
    DesktopKeyGuard() {
        RegDeleteTreeA(HKEY_CURRENT_USER, backup_.c_str());
        HKEY key, backup;
        RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        RegCreateKeyExA(HKEY_CURRENT_USER, backup_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &backup, nullptr);
        RegCopyTreeA(key, nullptr, backup);
        RegCloseKey(backup);
        RegCloseKey(key);
    }
    // Deletes the desktop key before restoring it, so values a test added that the backup lacks do
    // not survive; the key is recreated even if a test deleted it, and the backup is removed only
    // after its copy is done.
    ~DesktopKeyGuard() {
        RegDeleteTreeA(HKEY_CURRENT_USER, kDesktopKey);
        HKEY key, backup;
        RegOpenKeyExA(HKEY_CURRENT_USER, backup_.c_str(), 0, KEY_READ, &backup);
        RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
        RegCopyTreeA(backup, nullptr, key);
        RegCloseKey(key);
        RegCloseKey(backup);
        RegDeleteTreeA(HKEY_CURRENT_USER, backup_.c_str());
    }

private:
    // The process id keeps two test programs running at once from sharing one backup; as an
    // in-class initializer it is set before the constructor body uses it.
    const std::string backup_ = "Control Panel\\Desktop.tolvex-backup-" + std::to_string(GetCurrentProcessId());
};

// A namespace-scope object: built before any test runs and destroyed after all of them, so the
// whole run's changes to the desktop key are undone once, at program exit.
DesktopKeyGuard desktopKeyGuard;

// A missing value, a non-string type or a value longer than the 1024-byte buffer all make
// RegGetValueA fail, and each reads back as "<missing>".
std::string DesktopValue(const char* Name) {
    char data[1024] = {};
    DWORD size = sizeof data;
    if (RegGetValueA(HKEY_CURRENT_USER, kDesktopKey, Name, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
        return "<missing>";
    return data;
}

void PutDesktopValue(const char* Name, const std::string& Text) {
    // The size counts the terminating null, e.g. "1" is stored as 2 bytes.
    RegSetKeyValueA(HKEY_CURRENT_USER, kDesktopKey, Name, REG_SZ, Text.c_str(), static_cast<DWORD>(Text.size() + 1));
}

// The wallpaper as this process sees it, which a switch changes even when nothing is written to
// the profile.
std::string OwnWallpaper() {
    char path[MAX_PATH] = {};
    SystemParametersInfoA(SPI_GETDESKWALLPAPER, sizeof path, path, 0);
    return path;
}

// What a process started now reads; Wine keeps the setting per process.
std::string FreshWallpaper() {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string command = exe;
    // Keeps the test program's folder with its trailing backslash and quotes the probe's path so a
    // folder with spaces stays one argument; with no backslash, npos + 1 wraps to 0 and only the
    // bare name remains.
    command = "\"" + command.substr(0, command.find_last_of('\\') + 1) + "tolvex_wallpaper_probe.exe\"";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd, writeEnd;
    CreatePipe(&readEnd, &writeEnd, &inherit, 0);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    // No picture path equals "<no probe>", so a probe that cannot start makes the comparing check
    // fail with a readable value.
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) return "<no probe>";
    // With this copy of the write end closed, the probe holds the only one, so ReadFile fails and
    // ends the loop once the probe exits; left open, the loop would block forever.
    CloseHandle(writeEnd);
    std::string out;
    char buffer[512];
    DWORD got;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got) out.append(buffer, got);
    // Output is read to its end first; the text comes back untrimmed, so only a probe printing the
    // bare path matches.
    WaitForSingleObject(pi.hProcess, 10000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    CloseHandle(readEnd);
    return out;
}

// Each entry's text with "+" when checked and "-" when not, e.g. a checked "a" gives "a+", so a
// whole list compares as one vector.
std::vector<std::string> Entries(const TCheckListBox* List) {
    std::vector<std::string> entries;
    for (int i = 0; i < List->Count(); ++i) entries.push_back(List->Items(i) + (List->Checked(i) ? "+" : "-"));
    return entries;
}

class Wallpapers : public PagerTest {
protected:
    void SetUp() override {
        PagerTest::SetUp();
        TickByHandOn3x3();
        OptionsDlg->WallpaperList->Clear();
        OptionsDlg->EnableWallpapers->SetChecked(true);
        OptionsDlg->WUpdateProfile->SetChecked(false);
        // Profile values that no switch produces show afterwards whether a switch wrote to the
        // profile at all.
        PutDesktopValue("Wallpaper", "C:\\before.bmp");
        PutDesktopValue("TileWallPaper", "X");
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // GetTempPathA returns the path with a trailing backslash, so the folder name is appended
        // directly.
        folder_ = std::string(temp) + "tolvex-walls-" + std::to_string(GetCurrentProcessId());
        CreateDirectoryA(folder_.c_str(), nullptr);
    }
    void TearDown() override {
        OptionsDlg->EnableWallpapers->SetChecked(false);
        OptionsDlg->WallpaperList->Clear();
        RemoveTree(folder_);
        PagerTest::TearDown();
    }
    // The switch tests never create these files; only the entries' paths matter to them.
    std::string Picture(const std::string& Name) const { return folder_ + "\\" + Name; }
    // Each pair's bool becomes the entry's check mark, which a switch writes as the tile mark: "1"
    // when checked, "0" when not.
    void SetWallpapers(const std::vector<std::pair<std::string, bool>>& List) {
        OptionsDlg->WallpaperList->Clear();
        for (const auto& [name, tile] : List) AddEntry(OptionsDlg->WallpaperList, Picture(name), tile);
    }
    // Sets the dialog's size fields and the grid together so both agree on the column count that
    // maps a cell to a list index.
    void SetColumns(int Cols, int Rows) {
        OptionsDlg->SizeX->SetText(std::to_string(Cols));
        OptionsDlg->SizeY->SetText(std::to_string(Rows));
        SetGrid(Cols, Rows);
    }
    std::string folder_;
};

TEST_F(Wallpapers, SwitchSetsTheNewDesktopsEntryAndItsTileMark) {
    // Both rounds re-seed the profile because the round before changed it.
    for (bool update : {false, true}) {
        SCOPED_TRACE(update ? "profile updated" : "screen only");
        PutDesktopValue("Wallpaper", "C:\\before.bmp");
        PutDesktopValue("TileWallPaper", "X");
        OptionsDlg->WUpdateProfile->SetChecked(update);
        SetWallpapers({{"p0.bmp", false}, {"p1.bmp", true}, {"p2.bmp", false}});
        const std::string profileBefore = "C:\\before.bmp";

        GoTo(1, 0);
        // On the 3-by-3 grid cell (1,0) is index 0*3+1 = 1, p1.bmp, whose check gives "1"; the
        // tile mark reaches the profile in both rounds.
        EXPECT_EQ(DesktopValue("TileWallPaper"), "1");
        EXPECT_EQ(OwnWallpaper(), Picture("p1.bmp"));
        // Unwritten to the profile, the wallpaper still holds for the session.
        EXPECT_EQ(DesktopValue("Wallpaper"), update ? Picture("p1.bmp") : profileBefore);
        EXPECT_EQ(FreshWallpaper(), Picture("p1.bmp"));

        GoTo(0, 1);  // index 3: beyond the list, the last wallpaper stays
        EXPECT_EQ(DesktopValue("TileWallPaper"), "1");
        EXPECT_EQ(OwnWallpaper(), Picture("p1.bmp"));

        GoTo(2, 0);
        // Cell (2,0) is index 2, p2.bmp, unchecked, so the mark becomes "0".
        EXPECT_EQ(DesktopValue("TileWallPaper"), "0");
        EXPECT_EQ(OwnWallpaper(), Picture("p2.bmp"));
        EXPECT_EQ(DesktopValue("Wallpaper"), update ? Picture("p2.bmp") : profileBefore);
        EXPECT_EQ(FreshWallpaper(), Picture("p2.bmp"));

        // With wallpapers off a switch leaves picture and tile mark alone; they are turned on
        // again so the next round starts like the first.
        OptionsDlg->EnableWallpapers->SetChecked(false);
        GoTo(0, 0);
        EXPECT_EQ(OwnWallpaper(), Picture("p2.bmp"));
        EXPECT_EQ(DesktopValue("TileWallPaper"), "0");
        OptionsDlg->EnableWallpapers->SetChecked(true);
    }
}

// Index = row * columns + column: on 2 by 2, cell (1,1) is 1*2+1 = 3, q3.bmp.
TEST_F(Wallpapers, TheGridsColumnCountMapsDesktopsToEntries) {
    SetColumns(2, 2);
    SetWallpapers({{"q0.bmp", false}, {"q1.bmp", false}, {"q2.bmp", false}, {"q3.bmp", true}});
    GoTo(1, 1);
    EXPECT_EQ(OwnWallpaper(), Picture("q3.bmp"));
    EXPECT_EQ(DesktopValue("TileWallPaper"), "1");
    GoTo(0, 0);
    EXPECT_EQ(OwnWallpaper(), Picture("q0.bmp"));
    SetColumns(3, 2);
    // On 3 by 2, cell (0,1) gives 1*3+0 = 3, the same entry from another cell.
    GoTo(0, 1);
    EXPECT_EQ(OwnWallpaper(), Picture("q3.bmp"));
    GoTo(1, 1);  // index 4
    EXPECT_EQ(OwnWallpaper(), Picture("q3.bmp"));
    // Back to 3 by 3, the grid the other tests here count indexes by.
    SetColumns(3, 3);
}

TEST_F(Wallpapers, PathTooLongForTheSystemsBufferIsSkipped) {
    // 264 characters before the folder is even added, more than a MAX_PATH buffer of 260 holds.
    const std::string longName = std::string(260, 'w') + ".bmp";
    SetWallpapers({{"short.bmp", false}, {longName, true}});
    GoTo(0, 0);
    // Switching to the long path changes neither picture nor tile mark: short.bmp and its "0"
    // remain.
    GoTo(1, 0);
    EXPECT_EQ(OwnWallpaper(), Picture("short.bmp"));
    EXPECT_EQ(DesktopValue("TileWallPaper"), "0");
}

// Without the profile's desktop key the tile mark can't be written: every
// step of the switch still runs, and the error shows once afterwards.
TEST_F(Wallpapers, MissingDesktopKeyReportsOnceAfterTheSwitch) {
    SetWallpapers({{"r0.bmp", false}, {"r1.bmp", false}, {"r2.bmp", false}});
    GoTo(0, 0);
    ASSERT_EQ(OwnWallpaper(), Picture("r0.bmp"));
    RegDeleteTreeA(HKEY_CURRENT_USER, kDesktopKey);
    // With closing on selection set and the monitor shown, the later checks see that the monitor's
    // part of the switch still ran.
    Olv->Closewhenselected1->Checked = true;
    OlvMonitor->Show();
    std::vector<std::string> duringSwitch;
    {
        // Collects every message box shown while it exists; none may appear during the two
        // switches.
        BoxWatcher watcher;
        GoTo(1, 0);
        GoTo(2, 0);
        duringSwitch = watcher.Texts();
    }
    EXPECT_TRUE(duringSwitch.empty());
    EXPECT_EQ(CurDeskX, 2);
    EXPECT_EQ(OlvMonitor->Label2->Caption(), "(2,0)");
    EXPECT_FALSE(OlvMonitor->Visible());
    EXPECT_EQ(OwnWallpaper(), Picture("r0.bmp"));

    BoxWatcher watcher;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    EXPECT_EQ(watcher.Texts(), (std::vector<std::string>{"Failed to set data for 'TileWallPaper'"}));
    EXPECT_EQ(watcher.Captions(), (std::vector<std::string>{"Tolvex"}));
    HKEY key;
    // Recreates an empty desktop key for the tests that follow; the guard restores its values at
    // exit.
    RegCreateKeyA(HKEY_CURRENT_USER, kDesktopKey, &key);
    RegCloseKey(key);
}

TEST_F(Wallpapers, ListButtonsFollowTheSelection) {
    TOptionsDlg* d = OptionsDlg;
    // One case: the button as a pointer to the dialog's member, the selection before the click,
    // and the entries and selection expected after it.
    const struct {
        const char* name;
        TButton* TOptionsDlg::*button;
        int selected;
        std::vector<std::string> entries;
        int selectedAfter;
    } kCases[] = {
        {"delete the second", &TOptionsDlg::DeleteWallpaperBtn, 1, {"a-", "c+"}, 0},
        {"delete without selection", &TOptionsDlg::DeleteWallpaperBtn, -1, {"a-", "b-", "c+"}, -1},
        {"up", &TOptionsDlg::MoveWallpUpBtn, 2, {"a-", "c+", "b-"}, 1},
        {"up on the first", &TOptionsDlg::MoveWallpUpBtn, 0, {"a-", "b-", "c+"}, 0},
        {"up without selection", &TOptionsDlg::MoveWallpUpBtn, -1, {"a-", "b-", "c+"}, -1},
        {"down", &TOptionsDlg::MoveWallpDownBtn, 1, {"a-", "c+", "b-"}, 2},
        {"down on the last", &TOptionsDlg::MoveWallpDownBtn, 2, {"a-", "b-", "c+"}, 2},
        {"down without selection", &TOptionsDlg::MoveWallpDownBtn, -1, {"a-", "b-", "c+"}, -1},
    };
    for (const auto& c : kCases) {
        d->WallpaperList->Clear();
        // Each case starts from a-, b-, c+, so the check mark shows that it moves with its entry.
        for (const char* name : {"a", "b", "c"}) AddEntry(d->WallpaperList, name, name[0] == 'c');
        d->WallpaperList->SetItemIndex(c.selected);
        TButton* button = d->*c.button;
        // Calls the handler directly with the button as Sender. For "up" on index 2, c+ and b-
        // trade places and the selection follows c to 1; deleting index 1 leaves a-, c+ with the
        // entry before it selected.
        button->OnClick(button);
        EXPECT_EQ(Entries(d->WallpaperList), c.entries) << c.name;
        EXPECT_EQ(d->WallpaperList->ItemIndex(), c.selectedAfter) << c.name;
    }
    d->WallpaperList->Clear();
    AddEntry(d->WallpaperList, "only", true);
    d->WallpaperList->SetItemIndex(0);
    d->DeleteWallpaperBtn->OnClick(d->DeleteWallpaperBtn);
    EXPECT_EQ(d->WallpaperList->Count(), 0);
    EXPECT_EQ(d->WallpaperList->ItemIndex(), -1);
}

// Fills the open dialog's file name field and confirms it, as a user does.
void ChooseInFileDialog(const std::string& Names) {
    HWND dialog = nullptr;
    // The modal dialog blocks the test thread, so this runs on a helper thread and polls up to
    // five seconds for a visible window of the standard dialog class.
    WaitUntil([&] {
        dialog = FindWindowA("#32770", nullptr);
        return dialog && IsWindowVisible(dialog);
    }, 5000);
    HWND field = GetDlgItem(dialog, 0x47c);  // cmb13: the file name box
    if (!field) field = GetDlgItem(dialog, 0x480);  // edt1
    SetWindowTextA(field, Names.c_str());
    // Posted rather than sent, so this thread does not wait while the dialog's thread handles the
    // confirmation.
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

// The dialog opens where the user last was; typing a folder's name goes into it.
void ChooseInFolder(const std::string& Folder, const std::string& Names) {
    ChooseInFileDialog(Folder);
    // Gives the dialog time to enter the folder before the file names are typed.
    Sleep(300);
    ChooseInFileDialog(Names);
}

TEST_F(Wallpapers, AddAppendsTheChosenFilesUnchecked) {
    for (const char* name : {"one.bmp", "two.bmp", "three.bmp"}) PutFile(Picture(name), "BM");
    AddEntry(OptionsDlg->WallpaperList, "C:\\kept.bmp", true);
    // Quoted names select several files at once; they come back in the typed order, unchecked,
    // after the checked entry already there.
    std::thread user(ChooseInFolder, folder_, "\"two.bmp\" \"one.bmp\" \"three.bmp\"");
    OptionsDlg->AddWallpaperBtn->OnClick(OptionsDlg->AddWallpaperBtn);
    user.join();
    EXPECT_EQ(Entries(OptionsDlg->WallpaperList),
              (std::vector<std::string>{"C:\\kept.bmp+", Picture("two.bmp") + "-", Picture("one.bmp") + "-",
                                        Picture("three.bmp") + "-"}));
}

// Browsing to another folder in "Add..." leaves the program's current folder
// where it was: the skin directory and the sound file are relative to it.
TEST_F(Wallpapers, AddLeavesTheCurrentFolderWhereItWas) {
    PutFile(Picture("far.bmp"), "BM");
    char before[MAX_PATH], after[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, before);
    // The scratch folder must differ from the current one, or the test would pass without any
    // folder change to undo.
    ASSERT_NE(std::string(before), folder_);
    std::thread user(ChooseInFolder, folder_, "far.bmp");
    OptionsDlg->AddWallpaperBtn->OnClick(OptionsDlg->AddWallpaperBtn);
    user.join();
    GetCurrentDirectoryA(MAX_PATH, after);
    EXPECT_EQ(Entries(OptionsDlg->WallpaperList), std::vector<std::string>{Picture("far.bmp") + "-"});
    EXPECT_EQ(std::string(after), std::string(before));
}

// A 24-bit bitmap file of one colour.
void PutBitmap(const std::string& Path, int Width, int Height, COLORREF Colour) {
    // Rows are padded to a multiple of four bytes: 300 pixels take 900 bytes, already a multiple,
    // while 5 pixels would take 15, rounded up to 16.
    const int stride = (Width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = Width;
    info.biHeight = Height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    file.bfType = 0x4D42;
    // A 24-bit bitmap has no colour table, so the pixels follow right after the two headers.
    file.bfOffBits = sizeof file + sizeof info;
    // For a 300-by-40 picture: 14 + 40 + 900*40 = 36054 bytes.
    file.bfSize = file.bfOffBits + stride * Height;
    std::string pixels(static_cast<size_t>(stride) * Height, '\0');
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            // Each pixel is stored blue, green, red; padding bytes stay zero.
            pixels[y * stride + x * 3] = static_cast<char>(GetBValue(Colour));
            pixels[y * stride + x * 3 + 1] = static_cast<char>(GetGValue(Colour));
            pixels[y * stride + x * 3 + 2] = static_cast<char>(GetRValue(Colour));
        }
    PutFile(Path, std::string(reinterpret_cast<const char*>(&file), sizeof file) +
                      std::string(reinterpret_cast<const char*>(&info), sizeof info) + pixels);
}

// Stops the enumeration at the first list-view child, storing its handle through the LPARAM.
BOOL CALLBACK FindFileList(HWND Wnd, LPARAM Found) {
    char cls[32] = {};
    GetClassNameA(Wnd, cls, sizeof cls);
    if (std::string(cls) != "SysListView32") return TRUE;
    *reinterpret_cast<HWND*>(Found) = Wnd;
    return FALSE;
}

// The colour in the middle of the preview box once the user picks Name in
// the dialog's list; the dialog is then cancelled.
COLORREF PreviewColourOf(const std::string& Folder, const std::string& Name) {
    ChooseInFileDialog(Folder);
    HWND dialog = nullptr, list = nullptr;
    LVFINDINFOA find{};
    // LVFI_PARTIAL matches items whose text starts with Name, so "red" finds red.bmp; starting
    // from -1 searches from the first item.
    find.flags = LVFI_PARTIAL;
    find.psz = Name.c_str();
    int index = -1;
    WaitUntil([&] {
        dialog = FindWindowA("#32770", nullptr);
        if (dialog) EnumChildWindows(dialog, FindFileList, reinterpret_cast<LPARAM>(&list));
        if (list) index = static_cast<int>(SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
        return index >= 0;
    }, 5000);
    ListView_SetItemState(list, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    HWND box = nullptr;
    HBITMAP shown = nullptr;
    WaitUntil([&] {
        // The preview sits in a nested dialog-class child; the wait ends once its control holds a
        // bitmap.
        HWND part = FindWindowExA(dialog, nullptr, "#32770", nullptr);
        box = part ? GetDlgItem(part, TOpenPictureDialog::kPreviewId) : nullptr;
        shown = box ? reinterpret_cast<HBITMAP>(SendMessageA(box, STM_GETIMAGE, IMAGE_BITMAP, 0)) : nullptr;
        return shown != nullptr;
    }, 5000);
    // Stays CLR_INVALID, failing the check, unless the preview was found, visible and wholly
    // inside the dialog.
    COLORREF colour = CLR_INVALID;
    RECT boxRect{}, dialogRect{}, common{};
    GetWindowRect(box, &boxRect);
    GetWindowRect(dialog, &dialogRect);
    // The user must see it: shown, and wholly inside the dialog.
    if (shown && IsWindowVisible(box) && IntersectRect(&common, &boxRect, &dialogRect) && EqualRect(&common, &boxRect)) {
        RECT r;
        GetClientRect(box, &r);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, shown);
        // Reads the bitmap itself rather than the screen, so windows on top cannot change the
        // sampled colour.
        colour = GetPixel(dc, r.right / 2, r.bottom / 2);
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return colour;
}

TEST_F(Wallpapers, PictureDialogPreviewsTheBitmapChosenInItsList) {
    PutBitmap(Picture("red.bmp"), 300, 40, RGB(255, 0, 0));
    COLORREF colour = CLR_INVALID;
    // The helper writes colour; it is read only after join, so the two threads never touch it at
    // once.
    std::thread user([&] { colour = PreviewColourOf(folder_, "red"); });
    OptionsDlg->AddWallpaperBtn->OnClick(OptionsDlg->AddWallpaperBtn);
    user.join();
    EXPECT_EQ(colour, RGB(255, 0, 0));
    EXPECT_EQ(OptionsDlg->WallpaperList->Count(), 0);  // cancelled: nothing added
}

}  // namespace
