// TSpeedButton: group pressing, click handling and drawing of the caption or glyph.
#include "Buttons.h"

#include "Forms.h"
#include "Graphics.h"

TSpeedButton::TSpeedButton(TComponent* Owner, TWinControl* Parent) : TGraphicControl(Owner, Parent) {}

void TSpeedButton::SetDown(bool Value) {
    // A button with GroupIndex 0 can never stay down, so every request for it becomes false and,
    // when it is already up, changes nothing.
    if (GroupIndex == 0) Value = false;
    if (Value == down_) return;
    down_ = Value;
    Invalidate();
    if (!Value || !Parent()) return;
    // Pressing releases every other speed button of the same parent with the same GroupIndex.
    // Their down_ is cleared directly instead of through SetDown, so no second walk of the group
    // starts. Releasing a button touches no other.
    for (int i = 0; i < Parent()->ControlCount(); ++i)
        if (auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i)); other && other != this && other->GroupIndex == GroupIndex) {
            other->down_ = false;
            other->Invalidate();
        }
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        // A left press makes the button paint sunken at once. The host captures the mouse for the
        // pressed control, so later moves and the release reach this button even when the mouse is
        // outside it.
        pressing_ = over_ = true;
        Invalidate();
    }
    TGraphicControl::MouseDown(Button, Shift, X, Y);
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
    if (pressing_) {
        // X and Y are relative to the button, so inside means 0..Width-1 and 0..Height-1. Only a
        // change of side repaints.
        bool inside = X >= 0 && Y >= 0 && X < Width() && Y < Height();
        if (inside != over_) {
            over_ = inside;
            Invalidate();
        }
    }
    TGraphicControl::MouseMove(Shift, X, Y);
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    bool clicked = false;
    if (Button == mbLeft && pressing_) {
        pressing_ = false;
        // Only a left release inside counts as a click. For example, a release at X equal to Width
        // is one pixel outside and clicks nothing.
        clicked = X >= 0 && Y >= 0 && X < Width() && Y < Height();
        over_ = clicked;
        Invalidate();
    }
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    if (!clicked) return;
    // In a group, a click presses a button that is up. A button that is down comes up only with
    // AllowAllUp; otherwise SetDown(true) sees no change and it stays down. Click runs after the
    // state change, and also for a button in no group.
    if (GroupIndex != 0) SetDown(down_ ? !AllowAllUp : true);
    Click();
}

void TSpeedButton::MouseEnter() {
    over_ = true;
    Invalidate();
}

void TSpeedButton::MouseLeave() {
    if (pressing_) return;  // the capture still brings the release here
    over_ = false;
    Invalidate();
}

void TSpeedButton::CaptureLost() {
    // The press ends without a click, so the button also drops its hover look.
    pressing_ = over_ = false;
    Invalidate();
}

void TSpeedButton::Paint() {
    HDC dc = Canvas()->Handle();
    RECT r{0, 0, Width(), Height()};
    // The button is sunken while it is held down, or while it is pressed with the mouse still
    // inside.
    bool sunken = down_ || (pressing_ && over_);
    // Flat: no frame until the mouse is over it or it is pressed.
    if (sunken || over_) DrawEdge(dc, &r, sunken ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    // Disabled text takes a colour built from COLOR_GRAYTEXT instead of the font's colour.
    SetTextColor(dc, ColorToRGB(Enabled() ? Font()->Color() : static_cast<TColor>(0x80000000u | COLOR_GRAYTEXT)));
    // The content shifts one pixel right and down when sunken, so it looks pushed in.
    if (sunken) OffsetRect(&r, 1, 1);
    if (!Glyph.Empty()) {
        // The old font goes back before the glyph path returns, since a glyph draws no text.
        SelectObject(dc, old);
        PaintGlyph(dc, r);
        return;
    }
    DrawTextA(dc, Caption().c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

void TSpeedButton::PaintGlyph(HDC DC, const RECT& Rect) {
    // A NumGlyphs of 0 or less counts as one picture. With a 64-pixel-wide glyph and NumGlyphs 2,
    // each picture is 32 wide: a disabled button uses the one at x 32, and any other button the
    // one at x 0.
    int count = NumGlyphs > 0 ? NumGlyphs : 1;
    int w = Glyph.Width() / count, h = Glyph.Height();
    int index = !Enabled() && count > 1 ? 1 : 0;
    HDC source = Glyph.Canvas()->Handle();
    COLORREF transparent = GetPixel(source, 0, h - 1);
    // The picture is centred in Rect, which is already shifted when sunken. For example, a 32-wide
    // picture in a 40-wide rect starts 4 pixels in.
    int x = Rect.left + (Rect.right - Rect.left - w) / 2, y = Rect.top + (Rect.bottom - Rect.top - h) / 2;
    TransparentBlt(DC, x, y, w, h, source, index * w, 0, w, h, transparent);
}
