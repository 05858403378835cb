// The tray form's face in the notification area: the main icon, the four
// arrow icons and the tray menu they all open.
#include "tray/Olv.h"

#include "monitor/MiniWindows.h"
#include "monitor/OlvMonitor.h"
#include "options/OptionsDlg.h"
#include "app/Startup.h"

namespace {

// Makes one notification-area icon owned by the form, loading the named icon resource from the
// running module at 32 by 32 pixels. Every icon gets PopupMenu1 as its menu, so PopupMenu1 must
// already exist when this is called.
TTrayIcon* NewTrayIcon(TOlv* Owner, const char* IconName) {
    auto* icon = new TTrayIcon(Owner);
    // A missing picture leaves an empty icon; the tray still answers clicks.
    icon->Icon()->SetHandle(
        static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), IconName, IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR)));
    icon->SetToolTip("Tolvex");
    icon->PopupMenu = Owner->PopupMenu1;
    return icon;
}

// Makes a menu item owned by the form in the given group. Group 2 holds the first two items, group
// 3 the rest of the top level, and group 7 the six radio items of the Icon Desktops submenu.
TMenuItem* NewItem(TOlv* Owner, const char* Caption, int GroupIndex) {
    auto* item = new TMenuItem(Owner, Caption);
    item->GroupIndex = GroupIndex;
    return item;
}

// Showing the dialog when it is already shown only brings it forward.
void ShowOptionsPage(TTabSheet* Page) {
    OptionsDlg->Show();
    // HWND_TOP with no move and no size only raises the dialog in the Z order.
    SetWindowPos(OptionsDlg->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    OptionsDlg->PageControl1->SetActivePage(Page);
}

void ShowMonitor() {
    // Read from the options dialog at each showing, so a change made there takes effect the next
    // time the monitor opens.
    AutoHideOnShow = OptionsDlg->CheckBox1->Checked();
    OlvMonitor->Show();
}

}  // namespace

// Builds the menu before the icons, because NewTrayIcon hands PopupMenu1 to each icon. The items
// are stored in the form's fields first; the list given to PopupMenu1 sets the order the menu
// shows.
void TOlv::CreateTrayComponents() {
    PopupMenu1 = new TPopupMenu(this);
    ShowDesktop1 = NewItem(this, "Show Desktop Monitor", 2);
    ShowDesktop1->Default = true;
    Closewhenselected1 = NewItem(this, "Close when selected", 2);
    ShowTrayArrows1 = NewItem(this, "Show Tray Arrows", 3);
    IconDesktops1 = NewItem(this, "Icon Desktops", 3);
    // Numbers the captions 1 to 6, in step with the six fields in the list.
    int n = 1;
    for (TMenuItem** item : {&IconDesktop11, &IconDesktop21, &IconDesktop31, &IconDesktop41, &IconDesktop51, &IconDesktop61}) {
        *item = NewItem(this, ("Icon Desktop " + std::to_string(n++)).c_str(), 7);
        (*item)->RadioItem = true;
        IconDesktops1->Add(*item);
    }
    // Desktop 1 starts checked; FormCreate later checks the stored desktop when it lies between 1
    // and 6.
    IconDesktop11->SetChecked(true);
    setstickywindows1 = NewItem(this, "Set sticky windows...", 3);
    Desktopsize1 = NewItem(this, "Options...", 3);
    About1 = NewItem(this, "About...", 3);
    Help1 = NewItem(this, "Help", 3);
    CloseDesktopMonitor1 = NewItem(this, "Close Desktop Monitor", 3);
    close1 = NewItem(this, "Exit Tolvex", 3);
    PopupMenu1->Items = {ShowDesktop1, Closewhenselected1, ShowTrayArrows1, IconDesktops1, setstickywindows1,
                         Desktopsize1, About1, Help1, CloseDesktopMonitor1, close1};

    // Only the main icon is switched on here; the four arrows wait for SetTrayArrowsActive.
    TrayIcon1 = NewTrayIcon(this, "MAINICON");
    trayUp = NewTrayIcon(this, "TRAYUP");
    traydown = NewTrayIcon(this, "TRAYDOWN");
    TrayLeft = NewTrayIcon(this, "TRAYLEFT");
    TrayRight = NewTrayIcon(this, "TRAYRIGHT");
    TrayIcon1->SetActive(true);

    TrayIcon1->OnClick = [this](TObject* s) { TrayIcon1Click(s); };
    trayUp->OnClick = [this](TObject* s) { LabelEffect6Click(s); };
    traydown->OnClick = [this](TObject* s) { LabelEffect3Click(s); };
    TrayLeft->OnClick = [this](TObject* s) { LabelEffect4Click(s); };
    TrayRight->OnClick = [this](TObject* s) { LabelEffect5Click(s); };
    ShowDesktop1->OnClick = [this](TObject* s) { ShowDesktop1Click(s); };
    Closewhenselected1->OnClick = [this](TObject* s) { Closewhenselected1Click(s); };
    ShowTrayArrows1->OnClick = [this](TObject* s) { ShowTrayArrows1Click(s); };
    setstickywindows1->OnClick = [this](TObject* s) { setstickywindows1Click(s); };
    // The "Options..." item opens the dialog's first tab through test1Click.
    Desktopsize1->OnClick = [this](TObject* s) { test1Click(s); };
    About1->OnClick = [this](TObject* s) { About1Click(s); };
    Help1->OnClick = [this](TObject* s) { Help1Click(s); };
    CloseDesktopMonitor1->OnClick = [this](TObject* s) { CloseDesktopMonitor1Click(s); };
    close1->OnClick = [this](TObject* s) { close1Click(s); };
    IconDesktop11->OnClick = [this](TObject* s) { IconDesktop11Click(s); };
    IconDesktop21->OnClick = [this](TObject* s) { IconDesktop21Click(s); };
    IconDesktop31->OnClick = [this](TObject* s) { IconDesktop31Click(s); };
    IconDesktop41->OnClick = [this](TObject* s) { IconDesktop41Click(s); };
    IconDesktop51->OnClick = [this](TObject* s) { IconDesktop51Click(s); };
    IconDesktop61->OnClick = [this](TObject* s) { IconDesktop61Click(s); };
}

void TOlv::TrayIcon1Click(TObject* Sender) {
    (void)Sender;
    // Unlike the menu item, a click on the icon also brings the application forward, before the
    // monitor is refreshed.
    ShowMonitor();
    Application->BringToFront();
    RefreshMonitor();
}

void TOlv::ShowDesktop1Click(TObject* Sender) {
    (void)Sender;
    ShowMonitor();
    RefreshMonitor();
    // Once used, the "Show Desktop Monitor" item is hidden; this file never makes it visible
    // again.
    ShowDesktop1->Visible = false;
}

void TOlv::CloseDesktopMonitor1Click(TObject* Sender) {
    (void)Sender;
    // Only hides the monitor; ExitNow is what closes it.
    OlvMonitor->Hide();
}

void TOlv::Closewhenselected1Click(TObject* Sender) {
    (void)Sender;
    // The check mark alone holds this setting: ExitNow writes it and FormCreate reads it back.
    Closewhenselected1->Checked = !Closewhenselected1->Checked;
}

void TOlv::ShowTrayArrows1Click(TObject* Sender) {
    (void)Sender;
    // The check is flipped first so the icons follow its new state. TrayArrowsActive reads this
    // back from the down arrow when ExitNow saves it.
    ShowTrayArrows1->Checked = !ShowTrayArrows1->Checked;
    SetTrayArrowsActive(ShowTrayArrows1->Checked);
}

void TOlv::setstickywindows1Click(TObject* Sender) {
    (void)Sender;
    // Sticky windows live on the dialog's second tab.
    ShowOptionsPage(OptionsDlg->TabSheet2);
}

void TOlv::test1Click(TObject* Sender) {
    (void)Sender;
    ShowOptionsPage(OptionsDlg->TabSheet1);
}

void TOlv::About1Click(TObject* Sender) {
    (void)Sender;
    // About is the dialog's third tab.
    ShowOptionsPage(OptionsDlg->TabSheet3);
}

void TOlv::Help1Click(TObject* Sender) {
    (void)Sender;
    Application->HelpJump("");
}

void TOlv::FormShow(TObject* Sender) {
    (void)Sender;
    // Both showing and hiding call HideTaskBarButton, so the form is kept off the taskbar
    // whichever way its visibility changes.
    HideTaskBarButton();
}

void TOlv::FormHide(TObject* Sender) {
    (void)Sender;
    HideTaskBarButton();
}
