// TTopMostWindow, the component that keeps its owner form top-most or not.
#pragma once

#include <Classes.h>
#include <Forms.h>

// TTopMostWindow: puts its owner form's window into the top-most band or takes
// it out, with an event before and after each change. The owner must be a
// form; its window is taken once, at construction.
class TTopMostWindow : public TComponent {
public:
    explicit TTopMostWindow(TComponent* Owner);

    bool AlwaysOnTop() const { return alwaysOnTop_; }
    void SetAlwaysOnTop(bool Value);

    TNotifyEvent OnBeforeChange;
    TNotifyEvent OnAfterChange;

protected:
    virtual void ApplyTopMost();
    void DoBeforeChange();
    void DoAfterChange();

private:
    TForm* form_;
    HWND wnd_;
    bool alwaysOnTop_ = false;
};
