// TToolBar: lining up buttons and other controls from the left.
#include "ToolWin.h"

#include "Buttons.h"

TToolBar::TToolBar(TComponent* Owner, TWinControl* Parent, int AHeight, int AButtonWidth, int AButtonHeight)
    : TPanel(Owner, Parent), ButtonWidth(AButtonWidth), ButtonHeight(AButtonHeight) {
    BevelRaised = false;
    SetHeight(AHeight);
    SetAlign(alTop);
}

void TToolBar::Place(TControl* Control, int Width) {
    const int w = Width > 0 ? Width : ButtonWidth;
    const bool button = dynamic_cast<TSpeedButton*>(Control) != nullptr;
    const int h = button ? ButtonHeight : Control->Height();
    // A drop-down list is taller than the strip: it keeps its top.
    Control->SetBounds(next_, h > Height() ? 0 : (Height() - h) / 2, w, h);
    if (button) Control->SetShowHint(true);
    next_ += w;
}
