// The standard controls: TLabel, TCheckBox, TEdit, TButton, TGroupBox, TComboBox, TStaticText and TListBox.
#pragma once

#include "Forms.h"

// TLabel: a text drawn by its parent over whatever lies below it, wrapped
// at its width.
class TLabel : public TGraphicControl {
public:
    TLabel(TComponent* Owner, TWinControl* Parent);

protected:
    void Paint() override;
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

// TEdit: a one-line edit. OnChange runs on every change of the text, by the
// user or by the program; setting the text it already has changes nothing.
class TEdit : public TWinControl {
public:
    TEdit(TComponent* Owner, TWinControl* Parent, DWORD Style = ES_AUTOHSCROLL);

    std::string Text() const { return Caption(); }
    void SetText(const std::string& Value);

    TNotifyEvent OnChange;

protected:
    void CommandNotify(WORD Code) override;
};

// TButton: a push button; OnClick runs when it is pressed. A button with a
// modal result then ends its form's modal loop with it.
class TButton : public TWinControl {
public:
    TButton(TComponent* Owner, TWinControl* Parent, bool Default = false);

    TNotifyEvent OnClick;
    int ModalResult = mrNone;

protected:
    void CommandNotify(WORD Code) override;
};

// TGroupBox: a captioned frame around related controls. Its children are
// siblings of the frame, so their notifications go to the frame's parent.
class TGroupBox : public TWinControl {
public:
    TGroupBox(TComponent* Owner, TWinControl* Parent);
};

// TComboBox: a sorted drop-down list of texts. OnChange runs only when the
// user picks an entry; setting ItemIndex in code runs nothing.
class TComboBox : public TWinControl {
public:
    TComboBox(TComponent* Owner, TWinControl* Parent);

    int Count() const;
    std::string Items(int Index) const;
    int Add(const std::string& Text);
    // Puts Text at Index whatever the sorting.
    void Insert(int Index, const std::string& Text);
    void Clear();
    // The first entry equal to Text, compared without regard to case; -1 if none.
    int IndexOf(const std::string& Text) const;
    int ItemIndex() const;
    void SetItemIndex(int Index);
    // The selected entry's text, empty when none is selected.
    std::string Text() const;

    TNotifyEvent OnChange;

protected:
    void CommandNotify(WORD Code) override;
};

// TStaticText: a static text that reports clicks. A link is drawn in the
// active-caption colour under the hand cursor (its font supplies the underline).
class TStaticText : public TWinControl {
public:
    TStaticText(TComponent* Owner, TWinControl* Parent);

    bool Link = false;
    TNotifyEvent OnClick;

protected:
    void CommandNotify(WORD Code) override;
    HBRUSH CtlColor(HDC DC) override;
    HCURSOR Cursor() const override;
};

// TListBox: a list of texts, kept in alphabetical order when Sorted (fixed at
// creation), that raises the mouse events the system list box keeps to itself.
class TListBox : public TWinControl {
public:
    TListBox(TComponent* Owner, TWinControl* Parent, bool Sorted);
    ~TListBox() override;

    int Count() const;
    std::string Items(int Index) const;
    int Add(const std::string& Text);
    void Clear();
    int ItemHeight() const;
    void SetItemHeight(int Value);

protected:
    HBRUSH CtlColor(HDC DC) override;

private:
    static LRESULT CALLBACK ListProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
    WNDPROC systemProc_ = nullptr;
    HBRUSH brush_ = nullptr;
    COLORREF brushColor_ = 0;
};
