// The start-up steps: symbol fonts, the current desktop, the skins directory and skin, the hidden task-bar button.
#include "app/Startup.h"

#include <windows.h>

#include <Forms.h>

#include "app/StartFolder.h"
#include "desktops/DeskGeometry.h"
#include "desktops/OlvMoveWnd.h"
#include "monitor/OlvMonitor.h"

namespace {

// Copied into a new skins directory in this order.
const char* const kShippedSkinFiles[] = {
    "silver.olv", "silver.bmp", "LCD.olv",  "LCD.bmp",         "Green.olv",       "Green.bmp", "LCDSmall.olv",
    "LCDSmall.bmp", "Blue.bmp", "Blue.olv", "SilverSmall.bmp", "SilverSmall.olv", "Brown.bmp", "Brown.olv"};

const char kSkinsDir[] = ".\\skins";

bool Exists(const char* Path) { return GetFileAttributesA(Path) != INVALID_FILE_ATTRIBUTES; }

bool IsDirectory(const char* Path) {
    DWORD attributes = GetFileAttributesA(Path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Overwrites the copy in the skins directory; a failed copy only means a skin
// fewer, which the mandatory-skin check or the skin list shows.
void CopyToSkins(const char* Name) {
    (void)CopyFileA(Name, (std::string(kSkinsDir) + "\\" + Name).c_str(), FALSE);
}

}  // namespace

bool testformInitialization() {
    // Dialogs may move the current folder later; the program's relative paths
    // stay those of the folder it was started in.
    RememberStartFolder();

    // The monitor's button symbols; a missing font only changes their look.
    (void)AddFontResourceA("Shapes1.ttf");
    (void)AddFontResourceA("Stars1.ttf");

    CurDeskX = 0;
    CurDeskY = 0;
    AutoHideOnShow = false;

    if (!IsDirectory(kSkinsDir)) {
        (void)CreateDirectoryA(kSkinsDir, nullptr);
        for (const char* name : kShippedSkinFiles) CopyToSkins(name);
    }

    if (!Exists(".\\skins\\silver.olv") || !Exists(".\\skins\\silver.bmp")) {
        if (Exists("silver.bmp") && Exists("silver.olv")) {
            CopyToSkins("silver.olv");
            CopyToSkins("silver.bmp");
        } else {
            MessageBoxA(nullptr,
                        "Can't find skin silver.olv! Check your installation of Tolvex and make sure the shortcut "
                        "Tolvex was started from points to the correct directory. The files silver.olv and silver.bmp "
                        "must be in your skins or Tolvex directory!",
                        "Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
            return false;
        }
    }

    HideTaskBarButton();
    Application->ProcessMessages();
    return true;
}

void Unit1Initialization() {
    TThreadList<TOlvMoveWnd*>::Locked lock(MoverList);
    MoverCount = 0;
    lock.List.reserve(16);
}

void HideTaskBarButton() { ShowWindow(Application->Handle(), SW_HIDE); }
