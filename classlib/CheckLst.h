#pragma once

#include "Forms.h"

// TCheckListBox: a list of texts, each with a check box (a list view with
// check boxes). OnClickCheck runs when the user toggles a check box; the
// toggled entry becomes the selected one (ItemIndex) first.
class TCheckListBox : public TWinControl {
public:
    TCheckListBox(TComponent* Owner, TWinControl* Parent, bool Sorted);

    int Count() const;
    std::string Items(int Index) const;
    int Add(const std::string& Text);
    void Delete(int Index);
    void Clear();

    bool Checked(int Index) const;
    void SetChecked(int Index, bool Value);

    int ItemIndex() const;
    void SetItemIndex(int Index);

    TNotifyEvent OnClickCheck;

protected:
    LRESULT Notify(NMHDR* Header) override;

private:
    bool changing_ = false;  // the program, not the user, is changing a check box
};
