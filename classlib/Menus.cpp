// TMenuItem and TPopupMenu: building the system menu from the items and running the chosen command.
#include "Menus.h"

namespace {

const char kPopupWindowClass[] = "TPopupMenuWindow";

// Adds the visible items to Menu in order, recursing into submenus; a hidden item is skipped along
// with its whole submenu. Each leaf gets as id its 1-based place in Commands, so the first leaf is
// id 1 and Commands[0]; id 0 stays free for "nothing chosen".
void AppendItems(HMENU Menu, const std::vector<TMenuItem*>& Items, std::vector<TMenuItem*>& Commands) {
    for (TMenuItem* item : Items) {
        if (!item->Visible) continue;
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STRING | MIIM_FTYPE | MIIM_STATE | MIIM_ID;
        info.fType = item->RadioItem ? MFT_RADIOCHECK : MFT_STRING;
        info.fState = (item->Checked ? MFS_CHECKED : MFS_UNCHECKED) | (item->Default ? MFS_DEFAULT : 0);
        info.dwTypeData = const_cast<char*>(item->Caption.c_str());
        if (item->Items.empty()) {
            Commands.push_back(item);
            info.wID = static_cast<UINT>(Commands.size());
        } else {
            info.fMask |= MIIM_SUBMENU;
            // The submenu is attached to its parent item, so DestroyMenu on the top menu frees it
            // too.
            info.hSubMenu = CreatePopupMenu();
            AppendItems(info.hSubMenu, item->Items, Commands);
        }
        // Inserting by position at the current count appends the item at the end.
        InsertMenuItemA(Menu, static_cast<UINT>(GetMenuItemCount(Menu)), TRUE, &info);
    }
}

}  // namespace

void TMenuItem::SetChecked(bool Value) {
    Checked = Value;
    // Only an item given a parent by Add unchecks its siblings; items placed straight in a
    // TPopupMenu's Items have none.
    if (!Value || !RadioItem || !parent_) return;
    for (TMenuItem* sibling : parent_->Items)
        if (sibling != this && sibling->RadioItem && sibling->GroupIndex == GroupIndex) sibling->Checked = false;
}

// Pushing onto Items directly leaves parent_ unset, so radio grouping depends on adding through
// here.
void TMenuItem::Add(TMenuItem* Item) {
    Item->parent_ = this;
    Items.push_back(Item);
}

TPopupMenu::TPopupMenu(TComponent* Owner) : TComponent(Owner) {
    wnd_ = AllocateHWnd(kPopupWindowClass, DefWindowProcA, this, nullptr, WS_POPUP, WS_EX_TOOLWINDOW);
    if (!wnd_) throw Exception("Cannot create a popup menu window");
}

TPopupMenu::~TPopupMenu() { DestroyWindow(wnd_); }

HMENU TPopupMenu::BuildMenu(std::vector<TMenuItem*>& Commands) const {
    HMENU menu = CreatePopupMenu();
    AppendItems(menu, Items, Commands);
    return menu;
}

void TPopupMenu::Popup(int X, int Y) {
    std::vector<TMenuItem*> commands;
    HMENU menu = BuildMenu(commands);
    // With TPM_RETURNCMD the chosen id comes back as the result, 0 when the menu was dismissed.
    auto chosen = static_cast<size_t>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, X, Y, 0, wnd_, nullptr));
    DestroyMenu(menu);
    // Without a message after the menu, the next one opened from a
    // notification icon closes at once.
    PostMessageA(wnd_, WM_NULL, 0, 0);
    // Id 3 maps to commands[2]. Click runs after the menu is destroyed.
    if (chosen > 0 && chosen <= commands.size()) commands[chosen - 1]->Click();
}
