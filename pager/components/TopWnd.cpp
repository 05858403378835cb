// TTopMostWindow: moving its owner form into and out of the top-most band, with events around each change.
#include "TopWnd.h"

TTopMostWindow::TTopMostWindow(TComponent* Owner) : TComponent(Owner), form_(dynamic_cast<TForm*>(Owner)) {
    if (!form_) throw Exception("Invalid class typecast");
    wnd_ = form_->Handle();
}

void TTopMostWindow::SetAlwaysOnTop(bool Value) {
    // Compared with the stored state only: the window's real band may differ.
    if (Value == alwaysOnTop_) return;
    // A form being designed never changes band.
    if (ComponentState() & csDesigning) {
        alwaysOnTop_ = Value;
        return;
    }
    DoBeforeChange();
    alwaysOnTop_ = Value;
    ApplyTopMost();
    DoAfterChange();
}

void TTopMostWindow::ApplyTopMost() {
    // A failure leaves the stored state as written; nothing is reported.
    (void)SetWindowPos(wnd_, alwaysOnTop_ ? HWND_TOPMOST : HWND_NOTOPMOST, form_->Left(), form_->Top(),
                       form_->Width(), form_->Height(), SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED);
}

void TTopMostWindow::DoBeforeChange() {
    if (OnBeforeChange) OnBeforeChange(this);
}

void TTopMostWindow::DoAfterChange() {
    if (OnAfterChange) OnAfterChange(this);
}
