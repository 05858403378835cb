// The tray form's part of the settings store: its state read at start, and
// the exit path, which writes it with the monitor's place before the options.
#include "tray/Olv.h"

#include <RegIniFile.h>

#include "desktops/DeskGeometry.h"
#include "desktops/HiddenWindows.h"
#include "desktops/IconDesktops.h"
#include "desktops/GoToDesktop.h"
#include "monitor/OlvMonitor.h"
#include "options/OptionsDlg.h"
#include "options/SettingsStore.h"

void TOlv::FormCreate(TObject* Sender) {
    (void)Sender;
    TSettingsReader store;
    SetWindowPos(Handle(), nullptr, store.ReadInteger("Olv", "Left", 0), store.ReadInteger("Olv", "Top", 224), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Closewhenselected1->Checked = store.ReadBool("Olv", "CloseWhenSelected", false);
    SoundFileName = store.ReadString("Olv", "SoundFile", "");
    CurIconDesktop = store.ReadInteger("OlvMonitor", "CurrentDesktop", 1);
    // Any other number leaves the form's own choice (desktop 1) pressed.
    if (CurIconDesktop >= 1 && CurIconDesktop <= 6) {
        IconDesktopButton(CurIconDesktop)->SetDown(true);
        IconDesktopItem(CurIconDesktop)->SetChecked(true);
    }
    if (store.ReadBool("Tray", "Arrows", false)) {
        SetTrayArrowsActive(true);
        ShowTrayArrows1->Checked = true;
    }
    store.ShowErrors();
}

namespace {

// Asked for while a switch was under way: runs once the switch has ended.
bool exitAfterSwitch = false;

}  // namespace

void TOlv::close1Click(TObject* Sender) {
    (void)Sender;
    // The exit gathers every window onto the screen, and the rest of a switch
    // under way (its warning box lets the tray menu open) would park them again.
    if (SwitchUnderWay) {
        exitAfterSwitch = true;
        return;
    }
    ExitNow();
}

void TOlv::SwitchEnded() {
    if (!exitAfterSwitch) return;
    exitAfterSwitch = false;
    // Posted: the switch may end in a destructor, where the exit's errors cannot go.
    PostMessageA(Handle(), kExitAfterSwitch, 0, 0);
}

void TOlv::ExitNow() {
    OlvMonitor->Timer1->SetEnabled(false);
    OlvMonitor->Timer2->SetEnabled(false);
    EnumWindows(GatherWindowProc, 0);
    DropGoneHiddenWindows();
    while (THiddenWindow* record = HiddenWindows) {
        // Posted, not sent: a frozen window must not hold the exit up.
        ShowWindowAsync(record->Wnd, SW_SHOW);
        HiddenWindows = record->Next;
        delete record;
    }
    {
        // A failed write ends the exit here: the program keeps running, with
        // everything written so far kept.
        TRegIniFile store(kSettingsStore);
        store.WriteInteger("Olv", "Left", Left());
        store.WriteInteger("Olv", "Top", Top());
        store.WriteInteger("OlvMonitor", "Left", OlvMonitor->Left());
        store.WriteInteger("OlvMonitor", "Top", OlvMonitor->Top());
        store.WriteBool("OlvMonitor", "Visible", OlvMonitor->Visible());
        store.WriteBool("Tray", "Arrows", TrayArrowsActive());
        store.WriteBool("Olv", "CloseWhenSelected", Closewhenselected1->Checked);
        store.WriteString("Olv", "SoundFile", SoundFileName);
        store.WriteBool("Olv", "Visible", false);
        store.WriteInteger("OlvMonitor", "CurrentDesktop", CurIconDesktop);
    }
    OptionsDlg->Close();
    Close();
    OlvMonitor->Close();
}
