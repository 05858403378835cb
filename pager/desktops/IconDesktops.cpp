// Icon desktops: entries moved between the desktop folder and the six sets' folders, and the swap.
#include "desktops/IconDesktops.h"

#include <windows.h>

#include <exception>

#include <RegIniFile.h>

#include "desktops/DesktopFolderCheck.h"
#include "monitor/OlvMonitor.h"
#include "options/SettingsStore.h"
#include "tray/Olv.h"

namespace {

const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// A stored number no button reaches would strand the desktop's entries in a
// folder no swap brings back: such a number counts as set 1.
int CurrentIconSet() { return CurIconDesktop >= 1 && CurIconDesktop <= 6 ? CurIconDesktop : 1; }

std::string SetFolderName(int N) { return "Icon Desktop " + std::to_string(N); }

void EnsureFolder(const std::string& Path) {
    DWORD attributes = GetFileAttributesA(Path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    if (!CreateDirectoryA(Path.c_str(), nullptr)) throw EInOutError(GetLastError());
}

// The menu agrees with the monitor: its item presses the set's button, then
// runs the button's handler.
void PressAndClick(TSpeedButton* Button, void (TOlvMonitor::*Handler)(TObject*), TObject* Sender) {
    Button->SetDown(true);
    (OlvMonitor->*Handler)(Sender);
}

}  // namespace

TSpeedButton* IconDesktopButton(int N) {
    TSpeedButton* const buttons[] = {OlvMonitor->SpeedButton9,  OlvMonitor->SpeedButton10, OlvMonitor->SpeedButton11,
                                     OlvMonitor->SpeedButton12, OlvMonitor->SpeedButton13, OlvMonitor->SpeedButton14};
    return buttons[N - 1];
}

TMenuItem* IconDesktopItem(int N) {
    TMenuItem* const items[] = {Olv->IconDesktop11, Olv->IconDesktop21, Olv->IconDesktop31,
                                Olv->IconDesktop41, Olv->IconDesktop51, Olv->IconDesktop61};
    return items[N - 1];
}

void MoveDesktopItems(const std::string& Source, const std::string& Target) {
    const std::string desk = ReadRegistryText(HKEY_CURRENT_USER, kShellFolders, "Desktop").value_or("");
    if (desk.empty()) return;
    const std::string reason = UnmovableDesktopReason(desk);
    if (!reason.empty())
        throw EUnsafeDesktop("Icon desktops are not swapped while the desktop folder is " + reason + ": \"" + desk +
                             "\". Nothing was moved.");
    const std::string root = desk + "\\Icon Desktops";
    EnsureFolder(root);
    EnsureFolder(root + "\\" + SetFolderName(CurrentIconSet()));
    const std::string from = Source == "Desk" ? desk : root + "\\" + Source;
    const std::string to = Target == "Desk" ? desk : root + "\\" + Target;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((from + "\\*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = found.cFileName;
        // "." and ".." name the folders themselves and their parents, never an entry.
        if (name == "." || name == "..") continue;
        // An entry that can't be moved (open, or its name taken) stays where it is.
        (void)MoveFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

void SwapIconDesktop(int N) {
    try {
        MoveDesktopItems("Desk", SetFolderName(CurrentIconSet()));
    } catch (const EUnsafeDesktop&) {
        // The click has pressed the new set's button, but the desktop still
        // holds the current set.
        IconDesktopButton(CurrentIconSet())->SetDown(true);
        throw;
    }
    // Stored once the desktop holds no entry of the old set, before set N's
    // come: wherever the program is ended from outside, the next swap empties
    // the desktop into the folder of the set whose entries lie there. The swap
    // goes on when the write fails, and the error is reported after it.
    std::exception_ptr storeError;
    try {
        TRegIniFile store(kSettingsStore);
        store.WriteInteger("OlvMonitor", "CurrentDesktop", N);
    } catch (const std::exception&) {
        storeError = std::current_exception();
    }
    MoveDesktopItems(SetFolderName(N), "Desk");
    CurIconDesktop = N;
    IconDesktopItem(N)->SetChecked(true);
    if (storeError) std::rethrow_exception(storeError);
}

void TOlvMonitor::SpeedButton9Click(TObject* Sender) { (void)Sender; SwapIconDesktop(1); }
void TOlvMonitor::SpeedButton10Click(TObject* Sender) { (void)Sender; SwapIconDesktop(2); }
void TOlvMonitor::SpeedButton11Click(TObject* Sender) { (void)Sender; SwapIconDesktop(3); }
void TOlvMonitor::SpeedButton12Click(TObject* Sender) { (void)Sender; SwapIconDesktop(4); }
void TOlvMonitor::SpeedButton13Click(TObject* Sender) { (void)Sender; SwapIconDesktop(5); }
void TOlvMonitor::SpeedButton14Click(TObject* Sender) { (void)Sender; SwapIconDesktop(6); }

void TOlv::IconDesktop11Click(TObject* Sender) {
    PressAndClick(OlvMonitor->SpeedButton9, &TOlvMonitor::SpeedButton9Click, Sender);
}
void TOlv::IconDesktop21Click(TObject* Sender) {
    PressAndClick(OlvMonitor->SpeedButton10, &TOlvMonitor::SpeedButton10Click, Sender);
}
void TOlv::IconDesktop31Click(TObject* Sender) {
    PressAndClick(OlvMonitor->SpeedButton11, &TOlvMonitor::SpeedButton11Click, Sender);
}
void TOlv::IconDesktop41Click(TObject* Sender) {
    PressAndClick(OlvMonitor->SpeedButton12, &TOlvMonitor::SpeedButton12Click, Sender);
}
void TOlv::IconDesktop51Click(TObject* Sender) {
    PressAndClick(OlvMonitor->SpeedButton13, &TOlvMonitor::SpeedButton13Click, Sender);
}
void TOlv::IconDesktop61Click(TObject* Sender) {
    PressAndClick(OlvMonitor->SpeedButton14, &TOlvMonitor::SpeedButton14Click, Sender);
}
