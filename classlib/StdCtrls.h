#pragma once

#include "Forms.h"

// TLabel: a static text.
class TLabel : public TWinControl {
public:
    TLabel(TComponent* Owner, TWinControl* Parent);
};

// TCheckBox: a two-state check box. OnClick runs when the user clicks it and
// whenever the program changes its state, as handlers expect.
class TCheckBox : public TWinControl {
public:
    TCheckBox(TComponent* Owner, TWinControl* Parent);

    bool Checked() const;
    void SetChecked(bool Value);

    TNotifyEvent OnClick;

protected:
    void CommandNotify(WORD Code) override;
};
