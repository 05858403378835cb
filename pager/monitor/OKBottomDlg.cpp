// The new-skin name prompt: its layout and the monitor's top-most hand-over.
#include "monitor/OKBottomDlg.h"

#include "monitor/OlvMonitor.h"

TOKBottomDlg* OKBottomDlg = nullptr;

namespace {

template <class T>
T* Place(T* Control, int X, int Y, int W, int H, const std::string& Caption = "") {
    Control->SetBounds(X, Y, W, H);
    if (!Caption.empty()) Control->SetCaption(Caption);
    return Control;
}

}  // namespace

TOKBottomDlg::TOKBottomDlg(TComponent* Owner)
    : TForm(Owner, "TOKBottomDlg", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT) {
    SetCaption("Create new skin from current");
    SetClientSize(313, 145);
    SetBounds((GetSystemMetrics(SM_CXSCREEN) - Width()) / 2, (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2, Width(), Height());
    Bevel1 = Place(new TBevel(this, this), 8, 8, 297, 97);
    Label1 = Place(new TLabel(this, this), 38, 32, 240, 13, "Type in a name for the new skin:");
    // Created in the tab order: OK, Cancel, the edit.
    OKBtn = Place(new TButton(this, this, true), 79, 114, 75, 25, "OK");
    OKBtn->ModalResult = mrOk;
    SetWindowLongPtrA(OKBtn->Handle(), GWLP_ID, IDOK);  // Enter presses it
    CancelBtn = Place(new TButton(this, this), 159, 114, 75, 25, "Cancel");
    CancelBtn->ModalResult = mrCancel;
    SetWindowLongPtrA(CancelBtn->Handle(), GWLP_ID, IDCANCEL);  // Esc presses it
    Edit1 = Place(new TEdit(this, this), 38, 62, 245, 21);
    font_ = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    for (TWinControl* control : std::initializer_list<TWinControl*>{OKBtn, CancelBtn, Edit1})
        SendMessageA(control->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnHide = [this](TObject* s) { FormHide(s); };
}

TOKBottomDlg::~TOKBottomDlg() { DeleteObject(font_); }

void TOKBottomDlg::FormShow(TObject* Sender) {
    (void)Sender;
    OlvMonitor->TopMostWindow1->SetAlwaysOnTop(false);
}

void TOKBottomDlg::FormHide(TObject* Sender) {
    (void)Sender;
    // Top-most again even when "Monitor Always On Top" is off: the editor
    // that asked for the name lives in the monitor.
    OlvMonitor->TopMostWindow1->SetAlwaysOnTop(true);
    ShowWindow(Application->Handle(), SW_HIDE);
    Application->ProcessMessages();
}
