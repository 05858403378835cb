/*
 * Builds the options dialog, centred on the screen, with three check lists and two check boxes.
 * Only the hidden-class list and the hide-all box get handlers. Clearing either one's check shows
 * the hidden windows at once, while setting it waits for the next switch.
 */
#include "OptionsDlg.h"

#include "HiddenWindows.h"

TOptionsDlg* OptionsDlg = nullptr;

TOptionsDlg::TOptionsDlg(TComponent* Owner)
    : TForm(Owner, "TOptionsDlg", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME) {
    SetCaption("Tolvex - [Options]");
    // Client area 346 x 296, centred on the screen.
    RECT frame{0, 0, 346, 296};
    AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_DLGMODALFRAME);
    int w = frame.right - frame.left, h = frame.bottom - frame.top;
    // With a 1024-wide screen and a 352-wide frame, x is (1024 - 352) / 2 = 336.
    SetBounds((GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h);

    StickyWList = new TCheckListBox(this, this, true);
    StickyWList->Tag = 1;
    StickyWCList = new TCheckListBox(this, this, true);
    StickyWCList->Tag = 2;
    HiddenWCList = new TCheckListBox(this, this, true);
    HiddenWCList->Tag = 2;
    HideAllWC = new TCheckBox(this, this);
    HideAllWC->SetCaption("Hide invisible windows from taskbar");
    EnableWallpapers = new TCheckBox(this, this);
    EnableWallpapers->SetCaption("Enable");

    HiddenWCList->OnClickCheck = [this](TObject* s) { HiddenWCListClickCheck(s); };
    HideAllWC->OnClick = [this](TObject* s) { HideAllWCClick(s); };
}

void TOptionsDlg::HiddenWCListClickCheck(TObject* Sender) {
    (void)Sender;
    // The item acted on is the list's ItemIndex, and a negative one is ignored.
    int index = HiddenWCList->ItemIndex();
    if (index < 0 || HiddenWCList->Checked(index)) return;  // checking acts at the next switch
    ShowHiddenWindowsOfClass(HiddenWCList->Items(index));
}

void TOptionsDlg::HideAllWCClick(TObject* Sender) {
    (void)Sender;
    if (HideAllWC->Checked()) return;  // hiding starts at the next switch
    ShowAllHiddenWindows();
}
