#include "CheckLst.h"

#include <commctrl.h>

TCheckListBox::TCheckListBox(TComponent* Owner, TWinControl* Parent, bool Sorted) : TWinControl(Owner, Parent) {
    CreateControl(WC_LISTVIEWA, WS_EX_CLIENTEDGE,
                  LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS | (Sorted ? LVS_SORTASCENDING : 0) | WS_TABSTOP);
    ListView_SetExtendedListViewStyle(Handle(), LVS_EX_CHECKBOXES);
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
    item.iItem = Count();
    item.pszText = const_cast<char*>(Text.c_str());
    changing_ = true;
    auto index = static_cast<int>(SendMessageA(Handle(), LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    changing_ = false;
    return index;
}

void TCheckListBox::Delete(int Index) { ListView_DeleteItem(Handle(), Index); }

void TCheckListBox::Clear() { ListView_DeleteAllItems(Handle()); }

bool TCheckListBox::Checked(int Index) const { return ListView_GetCheckState(Handle(), Index) != 0; }

void TCheckListBox::SetChecked(int Index, bool Value) {
    changing_ = true;
    ListView_SetCheckState(Handle(), Index, Value);
    changing_ = false;
}

int TCheckListBox::ItemIndex() const { return ListView_GetNextItem(Handle(), -1, LVNI_SELECTED); }

void TCheckListBox::SetItemIndex(int Index) {
    changing_ = true;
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
    SetItemIndex(change->iItem);
    if (OnClickCheck) OnClickCheck(this);
    return 0;
}
