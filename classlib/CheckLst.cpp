// TCheckListBox over a one-column list view with check boxes: items, checks, selection and toggle events.
#include "CheckLst.h"

#include <commctrl.h>

#include <windowsx.h>

// The list is a report-style list view with one headerless column and single selection. With
// Sorted, the control keeps the items in ascending order, so it chooses where Add's item goes.
TCheckListBox::TCheckListBox(TComponent* Owner, TWinControl* Parent, bool Sorted) : TWinControl(Owner, Parent) {
    CreateControl(WC_LISTVIEWA, WS_EX_CLIENTEDGE,
                  LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                      (Sorted ? LVS_SORTASCENDING : 0) | WS_TABSTOP);
    ListView_SetExtendedListViewStyle(Handle(), LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    // The column starts with zero width; ListProc widens it to the client width on each WM_SIZE.
    SendMessageA(Handle(), LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    // The list view's own procedure stays in charge; presses are seen first.
    listProc_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TCheckListBox::ListProc)));
}

TCheckListBox::~TCheckListBox() {
    // The old window procedure is put back only while the window still exists and still maps to
    // this object.
    if (IsWindow(Handle()) && FromHandle(Handle()) == this)
        SetWindowLongPtrA(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listProc_));
}

LRESULT CALLBACK TCheckListBox::ListProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    auto* self = static_cast<TCheckListBox*>(FromHandle(Wnd));
    static const struct {
        UINT message;
        TMouseButton button;
    } kPresses[] = {{WM_LBUTTONDOWN, mbLeft},   {WM_LBUTTONDBLCLK, mbLeft},   {WM_RBUTTONDOWN, mbRight},
                    {WM_RBUTTONDBLCLK, mbRight}, {WM_MBUTTONDOWN, mbMiddle}, {WM_MBUTTONDBLCLK, mbMiddle}};
    // Each press or double-click of any mouse button reaches OnMouseDown before the list view sees
    // it, with client coordinates. The message is then handled as usual, whatever the handler did.
    for (const auto& press : kPresses)
        if (Msg == press.message && self->OnMouseDown)
            self->OnMouseDown(self, press.button, static_cast<TShiftState>(WParam), GET_X_LPARAM(LParam),
                              GET_Y_LPARAM(LParam));
    LRESULT result = CallWindowProcA(self->listProc_, Wnd, Msg, WParam, LParam);
    // The one column spans the list, so a row is the whole width.
    if (Msg == WM_SIZE) ListView_SetColumnWidth(Wnd, 0, LVSCW_AUTOSIZE_USEHEADER);
    return result;
}

int TCheckListBox::Count() const { return ListView_GetItemCount(Handle()); }

std::string TCheckListBox::Items(int Index) const {
    // The list view tells no text's length: a text that fills the buffer may
    // have been cut, so it is asked again with twice the room.
    std::string text(1024, '\0');
    for (;;) {
        LVITEMA item{};
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        // The returned length leaves out the terminator. With 1024 bytes, a 1023-character result
        // fills the buffer, so the text is fetched again with 2048 bytes; a 1022-character result
        // passes 1022 + 1 < 1024 and is returned as it is.
        auto length = static_cast<size_t>(SendMessageA(Handle(), LVM_GETITEMTEXTA, Index, reinterpret_cast<LPARAM>(&item)));
        if (length + 1 < text.size()) {
            text.resize(length);
            return text;
        }
        text.assign(text.size() * 2, '\0');
    }
}

int TCheckListBox::Add(const std::string& Text) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    // The item is asked for at the end. In a sorted list the control places it itself, and the
    // returned index says where.
    item.iItem = Count();
    item.pszText = const_cast<char*>(Text.c_str());
    // changing_ marks the insert as the program's own, so Notify ignores the item-changed
    // notifications it raises.
    changing_ = true;
    auto index = static_cast<int>(SendMessageA(Handle(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    changing_ = false;
    return index;
}

void TCheckListBox::Delete(int Index) { ListView_DeleteItem(Handle(), Index); }

void TCheckListBox::Clear() { ListView_DeleteAllItems(Handle()); }

int TCheckListBox::IndexOf(const std::string& Text) const {
    // The scan fetches each text in turn and stops at the first match, so later duplicates are
    // never reported.
    for (int i = 0, n = Count(); i < n; ++i)
        if (CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, Items(i).c_str(), -1, Text.c_str(), -1) == CSTR_EQUAL)
            return i;
    return -1;
}

void TCheckListBox::SetItemText(int Index, const std::string& Text) {
    LVITEMA item{};
    item.pszText = const_cast<char*>(Text.c_str());
    SendMessageA(Handle(), LVM_SETITEMTEXTA, Index, reinterpret_cast<LPARAM>(&item));
}

void TCheckListBox::Exchange(int Index1, int Index2) {
    // Both texts and both marks are read before any write, since each write overwrites one of the
    // two entries.
    const std::string text1 = Items(Index1), text2 = Items(Index2);
    const bool checked1 = Checked(Index1), checked2 = Checked(Index2);
    SetItemText(Index1, text2);
    SetItemText(Index2, text1);
    SetChecked(Index1, checked2);
    SetChecked(Index2, checked1);
}

int TCheckListBox::ItemAtPos(int X, int Y) const {
    (void)X;  // rows span the whole width
    // Rows are walked from the first visible one downwards. The walk stops at the first row that
    // starts below Y, or when a row's rect cannot be had, so a point above the top row or below
    // the last row gives -1.
    for (int i = ListView_GetTopIndex(Handle()), n = Count(); i < n; ++i) {
        RECT row{};
        if (!ListView_GetItemRect(Handle(), i, &row, LVIR_BOUNDS) || row.top > Y) break;
        if (Y < row.bottom) return i;
    }
    return -1;
}

bool TCheckListBox::Checked(int Index) const { return ListView_GetCheckState(Handle(), Index) != 0; }

void TCheckListBox::SetChecked(int Index, bool Value) {
    changing_ = true;
    // Notify ignores this change, so OnClickCheck runs only for the user's toggles.
    ListView_SetCheckState(Handle(), Index, Value);
    changing_ = false;
}

int TCheckListBox::ItemIndex() const { return ListView_GetNextItem(Handle(), -1, LVNI_SELECTED); }

void TCheckListBox::SetItemIndex(int Index) {
    changing_ = true;
    // Index -1 applies the cleared state to every item, so a negative Index leaves nothing
    // selected.
    ListView_SetItemState(Handle(), -1, 0, LVIS_SELECTED);
    if (Index >= 0) ListView_SetItemState(Handle(), Index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    changing_ = false;
}

LRESULT TCheckListBox::Notify(NMHDR* Header) {
    if (Header->code != LVN_ITEMCHANGED || changing_) return 0;
    auto* change = reinterpret_cast<NMLISTVIEW*>(Header);
    // The check box is the item's state image; anything else is selection or focus.
    if (!(change->uChanged & LVIF_STATE) || change->iItem < 0 ||
        ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) == 0 ||
        (change->uOldState & LVIS_STATEIMAGEMASK) == 0)
        return 0;
    // Only a real toggle gets here: the state image changed from a non-zero one, so an item that
    // is just getting its first check box is skipped. The toggled item becomes the selection
    // before OnClickCheck runs, so the handler can read it through ItemIndex; the notifications
    // from SetItemIndex itself are ignored through changing_.
    SetItemIndex(change->iItem);
    if (OnClickCheck) OnClickCheck(this);
    return 0;
}
