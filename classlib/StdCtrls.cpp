// TLabel, TCheckBox, TEdit, TButton, TGroupBox, TComboBox, TStaticText and TListBox over the standard controls.
#include "StdCtrls.h"

TLabel::TLabel(TComponent* Owner, TWinControl* Parent) : TGraphicControl(Owner, Parent) {}

// Draws straight onto the parent's canvas with a transparent background, so whatever the parent
// painted beneath shows between the letters. The previous font is selected back at the end because
// the canvas DC is shared with the parent's other drawing.
void TLabel::Paint() {
    HDC dc = Canvas()->Handle();
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    // A disabled label ignores its font colour and draws in the system grey-text colour, passed
    // through ColorToRGB like any other TColor.
    SetTextColor(dc, ColorToRGB(Enabled() ? Font()->Color() : static_cast<TColor>(0x80000000u | COLOR_GRAYTEXT)));
    RECT r{0, 0, Width(), Height()};
    // Length -1 measures up to the terminating NUL; DT_WORDBREAK wraps at the width held in r, and
    // DT_NOPREFIX prints '&' literally instead of underlining the next letter.
    DrawTextA(dc, Caption().c_str(), -1, &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
}

TCheckBox::TCheckBox(TComponent* Owner, TWinControl* Parent) : TWinControl(Owner, Parent) {
    // BS_AUTOCHECKBOX makes the control flip its own state on a click, so only the notification
    // needs forwarding.
    CreateControl("BUTTON", 0, BS_AUTOCHECKBOX | WS_TABSTOP);
}

bool TCheckBox::Checked() const { return SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetChecked(bool Value) {
    // Returning on an unchanged value keeps OnClick silent, e.g. SetChecked(true) on a checked box
    // raises nothing.
    if (Value == Checked()) return;
    SendMessageA(Handle(), BM_SETCHECK, Value ? BST_CHECKED : BST_UNCHECKED, 0);
    // BM_SETCHECK sends no BN_CLICKED, so the event is raised here by hand to match a user's
    // click.
    if (OnClick) OnClick(this);
}

// Reaches the control through its parent's WM_COMMAND; only BN_CLICKED is acted on.
void TCheckBox::CommandNotify(WORD Code) {
    if (Code == BN_CLICKED && OnClick) OnClick(this);
}

TEdit::TEdit(TComponent* Owner, TWinControl* Parent, DWORD Style) : TWinControl(Owner, Parent) {
    CreateControl("EDIT", WS_EX_CLIENTEDGE, Style | WS_TABSTOP);
}

void TEdit::SetText(const std::string& Value) {
    // Comparing first means writing the current text again never reaches the control and so raises
    // no OnChange.
    if (Value != Text()) SetCaption(Value);
}

void TEdit::CommandNotify(WORD Code) {
    if (Code == EN_CHANGE && OnChange) OnChange(this);
}

TButton::TButton(TComponent* Owner, TWinControl* Parent, bool Default) : TWinControl(Owner, Parent) {
    CreateControl("BUTTON", 0, (Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP);
}

// OnClick runs before the modal result is passed on, so a handler can still change ModalResult for
// this press.
void TButton::CommandNotify(WORD Code) {
    if (Code != BN_CLICKED) return;
    if (OnClick) OnClick(this);
    if (ModalResult == mrNone) return;
    // Walks up past panels and group boxes to the nearest TForm ancestor; with none, the result
    // goes nowhere.
    for (TWinControl* parent = Parent(); parent; parent = parent->Parent())
        if (auto* form = dynamic_cast<TForm*>(parent)) {
            form->ModalResult = ModalResult;
            return;
        }
}

TGroupBox::TGroupBox(TComponent* Owner, TWinControl* Parent) : TWinControl(Owner, Parent) {
    CreateControl("BUTTON", 0, BS_GROUPBOX);
}

TComboBox::TComboBox(TComponent* Owner, TWinControl* Parent) : TWinControl(Owner, Parent) {
    // CBS_SORT makes Add place each text in order and answer that position; CBS_DROPDOWNLIST
    // allows no typed text.
    CreateControl("COMBOBOX", 0, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP);
}

int TComboBox::Count() const { return static_cast<int>(SendMessageA(Handle(), CB_GETCOUNT, 0, 0)); }

std::string TComboBox::Items(int Index) const {
    auto length = SendMessageA(Handle(), CB_GETLBTEXTLEN, Index, 0);
    // CB_ERR (-1) for an index out of range gives an empty text.
    if (length < 0) return "";
    std::string text(static_cast<size_t>(length) + 1, '\0');
    // The buffer has room for the terminator, and resizing to the copied count drops it.
    text.resize(static_cast<size_t>(SendMessageA(Handle(), CB_GETLBTEXT, Index, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

int TComboBox::Add(const std::string& Text) {
    return static_cast<int>(SendMessageA(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Text.c_str())));
}

void TComboBox::Insert(int Index, const std::string& Text) {
    SendMessageA(Handle(), CB_INSERTSTRING, Index, reinterpret_cast<LPARAM>(Text.c_str()));
}

void TComboBox::Clear() { SendMessageA(Handle(), CB_RESETCONTENT, 0, 0); }

int TComboBox::IndexOf(const std::string& Text) const {
    // Count() is asked again on each pass, a linear scan using the user's locale for the
    // case-insensitive comparison.
    for (int i = 0; i < Count(); ++i)
        if (CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, Items(i).c_str(), -1, Text.c_str(), -1) == CSTR_EQUAL)
            return i;
    return -1;
}

int TComboBox::ItemIndex() const { return static_cast<int>(SendMessageA(Handle(), CB_GETCURSEL, 0, 0)); }

void TComboBox::SetItemIndex(int Index) { SendMessageA(Handle(), CB_SETCURSEL, Index, 0); }

std::string TComboBox::Text() const {
    int index = ItemIndex();
    // CB_GETCURSEL answers -1 with no selection, which gives an empty string instead of a failed
    // lookup.
    return index < 0 ? std::string() : Items(index);
}

void TComboBox::CommandNotify(WORD Code) {
    if (Code == CBN_SELCHANGE && OnChange) OnChange(this);
}

TStaticText::TStaticText(TComponent* Owner, TWinControl* Parent) : TWinControl(Owner, Parent) {
    // SS_NOTIFY is what makes the static control send STN_CLICKED at all; SS_NOPREFIX shows '&' as
    // typed.
    CreateControl("STATIC", 0, SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY);
}

void TStaticText::CommandNotify(WORD Code) {
    if (Code == STN_CLICKED && OnClick) OnClick(this);
}

HBRUSH TStaticText::CtlColor(HDC DC) {
    // A plain text keeps the standard colours by answering no brush.
    if (!Link) return nullptr;
    SetTextColor(DC, GetSysColor(COLOR_ACTIVECAPTION));
    SetBkColor(DC, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

// Only a link has a cursor of its own.
HCURSOR TStaticText::Cursor() const { return Link ? LoadCursor(nullptr, IDC_HAND) : nullptr; }
