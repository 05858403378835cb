// The options dialog's part of the settings store: every option read at
// creation, written back when the dialog is closed.
#include "options/OptionsDlg.h"

#include <RegIniFile.h>

#include <algorithm>
#include <cstdlib>

#include "desktops/GoToDesktop.h"
#include "tray/Olv.h"
#include "monitor/OlvMonitor.h"
#include "options/SettingsStore.h"
#include "monitor/Skins.h"
#include "app/Startup.h"

namespace {

// A hand-edited count can be anything; no list of ours comes near this size,
// and reading two billion "Error" entries would never finish.
constexpr int kMaxStoredEntries = 4096;

// Worked numbers: a stored count of 100000 reads as 4096. A negative count passes through
// unchanged, and every caller's loop then runs zero times because it counts from 1.
int StoredCount(TSettingsReader& Store, const char* Section, const char* CountKey) {
    return std::min(Store.ReadInteger(Section, CountKey, 0), kMaxStoredEntries);
}

// Entries are keyed as EntryKey plus a number from 1 to the count, such as StickyW1 and StickyW2.
// Each one is added checked. A missing entry is still added, with the text "Error".
void LoadWindowList(TSettingsReader& Store, const char* Section, const char* CountKey, const char* EntryKey,
                    TCheckListBox* List) {
    int count = StoredCount(Store, Section, CountKey);
    for (int k = 1; k <= count; ++k)
        List->SetChecked(List->Add(Store.ReadString(Section, EntryKey + std::to_string(k), "Error")), true);
}

// Only checked entries are written, renumbered from 1 with no gaps. With checks at indices 0 and
// 2, they go to keys 1 and 2 and the count is 2. The count is written last, after the entries.
void SaveWindowList(TRegIniFile& Store, const char* Section, const char* CountKey, const char* EntryKey,
                    const TCheckListBox* List) {
    int counter = 0;
    for (int i = 0; i < List->Count(); ++i)
        if (List->Checked(i)) Store.WriteString(Section, EntryKey + std::to_string(++counter), List->Items(i));
    Store.WriteInteger(Section, CountKey, counter);
}

// A grid size the grid cannot take (anything but a whole number from 1 to 19)
// loads as the default, so the grid and every reader of the dialog agree.
std::string GridSize(const std::string& Stored) {
    // strtol skips leading spaces, so " 5" passes and is kept as stored. "3x" stops the end
    // pointer at 'x'. An overflowing number clamps to LONG_MAX. The last two, and "", all give
    // "3".
    char* end = nullptr;
    long value = std::strtol(Stored.c_str(), &end, 10);
    return !Stored.empty() && *end == '\0' && value >= 1 && value <= 19 ? Stored : "3";
}

// The stored skin, loaded at start. A picture that fails is reported as a
// missing one is, and the rest of the start goes on.
bool StartSkinLoads() {
    // Only std::exception is caught here. Any other exception still ends the start.
    try {
        return LoadSkin(SkinFilePath(OptionsDlg->ComboBox1->Text()));
    } catch (const std::exception& e) {
        Application->ShowException(e);
        return false;
    }
}

}  // namespace

void TOptionsDlg::FormCreate(TObject* Sender) {
    (void)Sender;
    // The dialog is shown only at the very end, after the stored errors and pending messages have
    // been handled.
    bool showDialog = false;
    TSettingsReader store;
    {
        // Both sizes pass through GridSize, so a hand-edited value outside 1 to 19 never reaches
        // the spin edits.
        SizeX->SetText(GridSize(store.ReadString("Options", "SizeX", "3")));
        SizeY->SetText(GridSize(store.ReadString("Options", "SizeY", "3")));
        CheckBox1->SetChecked(store.ReadBool("Options", "Autohide", false));
        CheckBox2->SetChecked(store.ReadBool("Options", "MouseScroll", true));
        CheckBox3->SetChecked(store.ReadBool("Options", "TaskSwitch", true));
        CheckBox4->SetChecked(store.ReadBool("Options", "AllwaysOnTop", true));
        HideAllWC->SetChecked(store.ReadBool("Options", "HideAllWC", false));
        Edit1->SetText(store.ReadString("OlvMonitor", "SkinDir", ".\\skins"));
        THotKey* const hotKeys[] = {HotKey1, HotKey2, HotKey3, HotKey4};
        // Keys Hot1 to Hot4 fill HotKey1 to HotKey4 in order. Each stored integer is cut to a
        // WORD.
        for (int i = 0; i < 4; ++i)
            hotKeys[i]->SetHotKey(static_cast<WORD>(store.ReadInteger("Options", "Hot" + std::to_string(i + 1), 0)));
        CheckShift->SetChecked(store.ReadBool("Options", "Shift", false));
        CheckControl->SetChecked(store.ReadBool("Options", "Control", false));
        CheckAlt->SetChecked(store.ReadBool("Options", "Alt", false));
        CheckWin->SetChecked(store.ReadBool("Options", "Win", false));
        CheckBox5->SetChecked(store.ReadBool("Options", "HotKeys", false));
        // This comes after the hot keys and modifier boxes are filled, so either branch sees the
        // stored values rather than the form's initial ones.
        if (CheckBox5->Checked())
            Button3Click(this);
        else
            SwitchOffShortcutKeys();
        TrackBar1->SetPosition(store.ReadInteger("Options", "MouseDelay", 1000));
        CheckBox6->SetChecked(store.ReadBool("Options", "ShowWndNames", true));
        // The stored skin name is added before it is selected. This way IndexOf finds it and the
        // combo shows it, whatever the list held before.
        ComboBox1->Add(store.ReadString("OlvMonitor", "Skin", "silver.olv"));
        ComboBox1->SetItemIndex(ComboBox1->IndexOf(store.ReadString("OlvMonitor", "Skin", "silver.olv")));

        LoadWindowList(store, "Sticky", "NbrOfStickyW", "StickyW", StickyWList);
        LoadWindowList(store, "Sticky", "NbrOfStickyWC", "StickyWC", StickyWCList);
        LoadWindowList(store, "Hidden", "NbrOfHiddenWC", "HiddenWC", HiddenWCList);
        // The same 4096 cap applies here. FileNameN gives the entry and TileN gives its check, so
        // a missing TileN loads as not tiled.
        int wallpapers = StoredCount(store, "Wallpapers", "NbrOfWallpapers");
        for (int k = 1; k <= wallpapers; ++k) {
            int index = WallpaperList->Add(store.ReadString("Wallpapers", "FileName" + std::to_string(k), "Error"));
            WallpaperList->SetChecked(index, store.ReadBool("Wallpapers", "Tile" + std::to_string(k), false));
        }
        EnableWallpapers->SetChecked(store.ReadBool("Wallpapers", "Enabled", false));
        WUpdateProfile->SetChecked(store.ReadBool("Wallpapers", "UpdateProfile", false));

        // The grid follows the dialog even when the skin fails: the switch
        // and the input loop keep to it, shown monitor or not.
        Olv->Desktopsize1Click(this);
        KeptSkinChoice = ComboBox1->Text();
        // On success, the stored visibility decides which of the two menu items is hidden. A
        // visible monitor hides ShowDesktop1; a hidden one hides CloseDesktopMonitor1.
        if (StartSkinLoads()) {
            Application->ShowMainForm = store.ReadBool("OlvMonitor", "Visible", true);
            (Application->ShowMainForm ? Olv->ShowDesktop1 : Olv->CloseDesktopMonitor1)->Visible = false;
        } else {
            // On failure, the monitor is kept hidden and the dialog is set to open on TabSheet2.
            Application->ShowMainForm = false;
            Olv->ShowDesktop1->Visible = false;
            PageControl1->SetActivePage(TabSheet2);
            showDialog = true;
        }
        OlvMonitor->Panel2->Hide();
        OlvMonitor->Panel3->Hide();
        OlvMonitor->FormShaper1->SetActive(false);
        // Only the stored position is applied. Size, z-order and activation are left alone.
        SetWindowPos(OlvMonitor->Handle(), nullptr, store.ReadInteger("OlvMonitor", "Left", 0),
                     store.ReadInteger("OlvMonitor", "Top", 0), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Edit2->SetText(SoundFileName);
    }
    // Errors are shown only now, after every read. This way one unreadable value has not kept any
    // later setting from loading.
    store.ShowErrors();
    HideTaskBarButton();
    Application->ProcessMessages();
    // Nothing is shown while Application->ShowMainForm and the menus are still being settled.
    if (showDialog) Show();
}

void TOptionsDlg::FormClose(TObject* Sender) {
    (void)Sender;
    HideTaskBarButton();
    // Writing uses a plain TRegIniFile. Unlike the reads at creation, no error here is caught.
    TRegIniFile store(kSettingsStore);
    // Stale entries of the window-class list stay: its count keeps them unread.
    store.EraseSection("Sticky");
    // Erasing first removes FileNameN and TileN keys beyond the new count. The count would skip
    // them anyway, but they would otherwise stay in the store.
    store.EraseSection("Wallpapers");
    // The grid sizes are written as the spin edits' text. GridSize checks them again at the next
    // load.
    store.WriteString("Options", "SizeX", SizeX->Text());
    store.WriteString("Options", "SizeY", SizeY->Text());
    store.WriteBool("Options", "Autohide", CheckBox1->Checked());
    store.WriteBool("Options", "MouseScroll", CheckBox2->Checked());
    store.WriteBool("Options", "TaskSwitch", CheckBox3->Checked());
    store.WriteBool("Options", "AllwaysOnTop", CheckBox4->Checked());
    store.WriteBool("Options", "HideAllWC", HideAllWC->Checked());
    store.WriteInteger("Options", "Hot1", HotKey1->HotKey());
    store.WriteInteger("Options", "Hot2", HotKey2->HotKey());
    store.WriteInteger("Options", "Hot3", HotKey3->HotKey());
    store.WriteInteger("Options", "Hot4", HotKey4->HotKey());
    store.WriteBool("Options", "Shift", CheckShift->Checked());
    store.WriteBool("Options", "Control", CheckControl->Checked());
    store.WriteBool("Options", "Alt", CheckAlt->Checked());
    store.WriteBool("Options", "Win", CheckWin->Checked());
    store.WriteBool("Options", "HotKeys", CheckBox5->Checked());
    store.WriteInteger("Options", "MouseDelay", TrackBar1->Position());
    store.WriteBool("Options", "ShowWndNames", CheckBox6->Checked());
    store.WriteString("OlvMonitor", "Skin", ComboBox1->Text());
    // Both sticky lists write into the section erased above. The Hidden section is not erased, so
    // only its count and renumbered entries change.
    SaveWindowList(store, "Sticky", "NbrOfStickyW", "StickyW", StickyWList);
    SaveWindowList(store, "Sticky", "NbrOfStickyWC", "StickyWC", StickyWCList);
    SaveWindowList(store, "Hidden", "NbrOfHiddenWC", "HiddenWC", HiddenWCList);
    // Every wallpaper is written, checked or not, numbered from 1. The check is saved as TileN.
    for (int i = 0; i < WallpaperList->Count(); ++i) {
        store.WriteBool("Wallpapers", "Tile" + std::to_string(i + 1), WallpaperList->Checked(i));
        store.WriteString("Wallpapers", "FileName" + std::to_string(i + 1), WallpaperList->Items(i));
    }
    // The count is written after its entries, matching what FormCreate reads.
    store.WriteInteger("Wallpapers", "NbrOfWallpapers", WallpaperList->Count());
    store.WriteBool("Wallpapers", "Enabled", EnableWallpapers->Checked());
    store.WriteBool("Wallpapers", "UpdateProfile", WUpdateProfile->Checked());
}
