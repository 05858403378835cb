#pragma once

#include "Classes.h"

// TMenuItem: one menu command with its caption and check mark.
class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* Owner, const std::string& ACaption = "") : TComponent(Owner), Caption(ACaption) {}

    void Click() {
        if (OnClick) OnClick(this);
    }

    std::string Caption;
    bool Checked = false;
    TNotifyEvent OnClick;
};
