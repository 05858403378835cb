#include "StdCtrls.h"

TLabel::TLabel(TComponent* Owner, TWinControl* Parent) : TWinControl(Owner, Parent) {
    CreateControl("STATIC", 0, SS_LEFT | SS_NOPREFIX);
}

TCheckBox::TCheckBox(TComponent* Owner, TWinControl* Parent) : TWinControl(Owner, Parent) {
    CreateControl("BUTTON", 0, BS_AUTOCHECKBOX | WS_TABSTOP);
}

bool TCheckBox::Checked() const { return SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetChecked(bool Value) {
    if (Value == Checked()) return;
    SendMessageA(Handle(), BM_SETCHECK, Value ? BST_CHECKED : BST_UNCHECKED, 0);
    if (OnClick) OnClick(this);
}

void TCheckBox::CommandNotify(WORD Code) {
    if (Code == BN_CLICKED && OnClick) OnClick(this);
}
