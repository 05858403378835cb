// TCheckListBox, a list of texts each with a check box.
#pragma once

#include "Controls.h"
#include "Forms.h"

// TCheckListBox: a list of texts, each with a check box (a one-column list
// view with check boxes, drawn like a list box). OnClickCheck runs when the
// user toggles a check box; the toggled entry becomes the selected one
// (ItemIndex) first.
class TCheckListBox : public TWinControl {
public:
    TCheckListBox(TComponent* Owner, TWinControl* Parent, bool Sorted);
    ~TCheckListBox() override;

    int Count() const;
    std::string Items(int Index) const;
    int Add(const std::string& Text);
    void Delete(int Index);
    void Clear();
    // The first entry equal to Text in the user's locale, ignoring case; -1 if none.
    int IndexOf(const std::string& Text) const;
    // Swaps two entries of an unsorted list, each text with its check mark.
    void Exchange(int Index1, int Index2);
    // The entry whose row holds the client point (X, Y); -1 below the last one.
    int ItemAtPos(int X, int Y) const;

    bool Checked(int Index) const;
    void SetChecked(int Index, bool Value);

    int ItemIndex() const;
    void SetItemIndex(int Index);

    TNotifyEvent OnClickCheck;
    // Runs for a press of any mouse button before the list handles it; Shift
    // carries the message's MK_ bits.
    TMouseEvent OnMouseDown;

protected:
    LRESULT Notify(NMHDR* Header) override;

private:
    static LRESULT CALLBACK ListProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
    void SetItemText(int Index, const std::string& Text);
    WNDPROC listProc_ = nullptr;
    bool changing_ = false;  // the program, not the user, is changing a check box
};
