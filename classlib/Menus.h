// TMenuItem and TPopupMenu.
#pragma once

#include "Classes.h"

// TMenuItem: one menu command with its caption and check mark, or a submenu
// of Items. Radio items of one GroupIndex in the same submenu check one at a
// time.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* Owner, const std::string& ACaption = "") : TComponent(Owner), Caption(ACaption) {}

    void Click() {
        if (OnClick) OnClick(this);
    }
    // Checking a radio item unchecks the other radio items of its group.
    void SetChecked(bool Value);
    // Appends Item to this item's submenu.
    void Add(TMenuItem* Item);
    TMenuItem* Parent() const { return parent_; }

    std::string Caption;
    bool Checked = false;
    bool Visible = true;
    bool Default = false;  // drawn bold, the item a double click would choose
    bool RadioItem = false;
    int GroupIndex = 0;
    std::vector<TMenuItem*> Items;
    TNotifyEvent OnClick;

private:
    TMenuItem* parent_ = nullptr;
};

// TPopupMenu: a shortcut menu of Items, opened at a screen point. A hidden
// window of its own owns the menu while it shows; a caller that opens it from
// a notification icon brings that window to the foreground first, or the menu
// would not close when the user clicks elsewhere.
class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* Owner);
    ~TPopupMenu() override;

    HWND Handle() const { return wnd_; }
    // Shows the menu and returns once it has closed, after the chosen item's
    // OnClick.
    void Popup(int X, int Y);
    // The Win32 menu of the visible items as they stand now; Commands receives
    // the item of each command id less one. The caller destroys the menu.
    HMENU BuildMenu(std::vector<TMenuItem*>& Commands) const;

    std::vector<TMenuItem*> Items;

private:
    HWND wnd_;
};
