// TControl's bounds, visibility, caption, font, colour, hints and repainting, and TGraphicControl.
#include "Controls.h"

#include "Forms.h"
#include "Graphics.h"
#include "Menus.h"

// The parent is stored before InsertControl runs, so the destructor and SetParent know which
// parent to leave.
TControl::TControl(TComponent* Owner, TWinControl* Parent) : TComponent(Owner) {
    if (Parent) {
        parent_ = Parent;
        Parent->InsertControl(this);
    }
}

TControl::~TControl() {
    // font_ exists only if Font() created it, so deleting a never-created font deletes nullptr.
    if (parent_) parent_->RemoveControl(this);
    delete font_;
}

void TControl::SetParent(TWinControl* Value) {
    if (Value == parent_) return;
    // Leaving the old parent before joining the new one keeps the control in only one parent's
    // list; the early return stops a repeat insert into the same parent.
    if (parent_) parent_->RemoveControl(this);
    parent_ = Value;
    if (parent_) parent_->InsertControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Negative sizes clamp to zero: SetBounds(10, 20, -5, 30) gives {10, 20, 10, 50}, a control 0
    // wide and 30 high.
    RECT next{ALeft, ATop, ALeft + (AWidth < 0 ? 0 : AWidth), ATop + (AHeight < 0 ? 0 : AHeight)};
    if (EqualRect(&next, &bounds_)) return;
    // Invalidating before and after the change repaints both the area it leaves and the area it
    // now covers.
    Invalidate();
    bounds_ = next;
    Invalidate();
    if (parent_) parent_->ControlChanged(this);
}

POINT TControl::ClientToScreen(POINT Point) const {
    if (!parent_) return Point;
    // Adds this control's offset in its parent and climbs parent by parent; without a parent the
    // point comes back unchanged.
    return parent_->ClientToScreen(POINT{Point.x + Left(), Point.y + Top()});
}

void TControl::SetVisible(bool Value) {
    if (Value == visible_) return;
    visible_ = Value;
    if (parent_) {
        // Invalidate() does nothing when visible_ is false, so hiding a control marks its old area
        // on the parent directly.
        parent_->InvalidateRect(BoundsRect());
        parent_->ControlChanged(this);
    }
}

void TControl::SetEnabled(bool Value) {
    if (Value == enabled_) return;
    enabled_ = Value;
    Invalidate();
}

void TControl::SetCaption(const std::string& Text) {
    if (Text == caption_) return;
    caption_ = Text;
    Invalidate();
}

TFont* TControl::Font() const {
    // With ParentFont, the parent's font is returned and this control's own font is neither
    // created nor used.
    if (ParentFont && parent_) return parent_->Font();
    if (!font_) {
        font_ = new TFont;
        // Created on first use. Any change to the font repaints the control; const_cast is needed
        // because Font() is const.
        font_->OnChange = [this](TObject*) { const_cast<TControl*>(this)->Invalidate(); };
    }
    return font_;
}

TColor TControl::Color() const { return ParentColor && parent_ ? parent_->Color() : color_; }

void TControl::SetColor(TColor Value) {
    if (Value == color_) return;
    color_ = Value;
    Invalidate();
}

void TControl::SetHint(const std::string& Value) {
    if (Value == hint_) return;
    hint_ = Value;
    if (parent_) parent_->ControlChanged(this);
}

void TControl::SetShowHint(bool Value) {
    if (Value == showHint_) return;
    showHint_ = Value;
    if (parent_) parent_->ControlChanged(this);
}

void TControl::SetAlign(TAlign Value) {
    // There is no equality check, so the parent realigns even when the value is unchanged.
    align_ = Value;
    if (parent_) parent_->Realign();
}

void TControl::BringToFront() {
    if (parent_) parent_->ControlToFront(this);
}

void TControl::Invalidate() {
    if (parent_ && visible_) parent_->InvalidateRect(BoundsRect());
}

void TControl::Repaint() {
    Invalidate();
    // UpdateWindow paints the parent's invalid region before returning, including the area just
    // marked.
    if (parent_) UpdateWindow(parent_->Handle());
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

TGraphicControl::TGraphicControl(TComponent* Owner, TWinControl* Parent)
    : TControl(Owner, Parent), canvas_(new TCanvas) {}

TGraphicControl::~TGraphicControl() { delete canvas_; }

void TGraphicControl::PaintOn(HDC DC) {
    int saved = SaveDC(DC);
    // The clip is set before the origin moves, so its rectangle is in the parent's coordinates.
    IntersectClipRect(DC, Left(), Top(), Left() + Width(), Top() + Height());
    POINT origin;
    // After this, Paint draws at (0, 0) for the control's top-left corner.
    OffsetViewportOrgEx(DC, Left(), Top(), &origin);
    canvas_->Font.Assign(*Font());
    canvas_->SetHandle(DC);
    try {
        Paint();
    } catch (...) {
        canvas_->SetHandle(nullptr);
        RestoreDC(DC, saved);
        throw;
    }
    canvas_->SetHandle(nullptr);
    RestoreDC(DC, saved);
}
