// TOlv, the never-shown tray form with the input-loop timer, tray menu and directional switches.
#pragma once

#include <windows.h>

#include <Dialogs.h>
#include <ExtCtrls.h>
#include <Forms.h>
#include <Menus.h>

#include "TrayIcon.h"

// The tray form: never shown; it carries the input-loop timer, the tray menu
// and the directional switches.
class TOlv : public TForm {
public:
    explicit TOlv(TComponent* Owner);

    TTimer* Timer2;                  // the 50 ms input loop
    TPopupMenu* PopupMenu1;          // the tray menu
    TTrayIcon* TrayIcon1;            // the main icon, always in the notification area
    // The arrow icons, in the notification area while "Show Tray Arrows" is checked.
    TTrayIcon* trayUp;
    TTrayIcon* traydown;
    TTrayIcon* TrayLeft;
    TTrayIcon* TrayRight;
    TMenuItem* Closewhenselected1;   // "Close when selected"
    TMenuItem* ShowTrayArrows1;      // "Show Tray Arrows"
    TMenuItem* ShowDesktop1;         // "Show Desktop Monitor"
    TMenuItem* CloseDesktopMonitor1; // "Close Desktop Monitor"
    TMenuItem* IconDesktops1;        // "Icon Desktops", the submenu of the six below
    TMenuItem* setstickywindows1;    // "Set sticky windows..."
    TMenuItem* Desktopsize1;         // "Options..."
    TMenuItem* About1;               // "About..."
    TMenuItem* Help1;                // "Help"
    TMenuItem* close1;               // "Exit Tolvex"
    // "Icon Desktop 1" to "Icon Desktop 6", one radio group.
    TMenuItem* IconDesktop11;
    TMenuItem* IconDesktop21;
    TMenuItem* IconDesktop31;
    TMenuItem* IconDesktop41;
    TMenuItem* IconDesktop51;
    TMenuItem* IconDesktop61;
    TOpenDialog* OpenDialog1;        // picks the switch sound

    // Restores the tray form's state from the settings store (TrayStore.cpp).
    void FormCreate(TObject* Sender);
    // The exit path: gathers the windows, saves and ends the program
    // (TrayStore.cpp). Asked for during a switch, it runs once the switch has ended.
    void close1Click(TObject* Sender);
    void ExitNow();
    void SwitchEnded();
    void FormClose(TObject* Sender);
    // The input loop: mouse scroll and auto switch (InputLoop.cpp).
    void Timer2Timer(TObject* Sender);
    void MouseScroll();

    // The tray icons and menu (TrayMenu.cpp).
    void TrayIcon1Click(TObject* Sender);
    void ShowDesktop1Click(TObject* Sender);
    void CloseDesktopMonitor1Click(TObject* Sender);
    void Closewhenselected1Click(TObject* Sender);
    void ShowTrayArrows1Click(TObject* Sender);
    void setstickywindows1Click(TObject* Sender);
    void test1Click(TObject* Sender);
    void About1Click(TObject* Sender);
    void Help1Click(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);

    // Icon desktops 1 to 6 through the monitor's buttons (IconDesktops.cpp).
    void IconDesktop11Click(TObject* Sender);
    void IconDesktop21Click(TObject* Sender);
    void IconDesktop31Click(TObject* Sender);
    void IconDesktop41Click(TObject* Sender);
    void IconDesktop51Click(TObject* Sender);
    void IconDesktop61Click(TObject* Sender);

    // Lays the monitor's grid out for the dialog's desktop size.
    void Desktopsize1Click(TObject* Sender);

    // The four arrow icons in the notification area, shown or not; the down
    // arrow speaks for all four.
    bool TrayArrowsActive() const { return traydown->Active(); }
    void SetTrayArrowsActive(bool Value);

    void LabelEffect3Click(TObject* Sender);  // down
    void LabelEffect4Click(TObject* Sender);  // left
    void LabelEffect5Click(TObject* Sender);  // right
    void LabelEffect6Click(TObject* Sender);  // up

    // Called by a mover from its own thread as it ends, possibly after the
    // forms are gone: it touches the mover list only.
    static void DelThread(HWND Wnd);

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
    void CreateTrayComponents();
};

// Posted to the tray form for an exit that waited for a switch.
constexpr UINT kExitAfterSwitch = WM_APP + 1;

extern TOlv* Olv;
// The icon desktop whose entries lie in the desktop folder, normally 1 to 6.
extern int CurIconDesktop;
// Milliseconds the cursor has rested on an edge of the screen.
extern int EdgeTime;
