// TSpeedButton, the flat button that can stay pressed, alone or in a group.
#pragma once

#include "Controls.h"
#include "Graphics.h"

// TSpeedButton: a flat button drawn by its parent that can stay pressed.
// Buttons of one parent that share a non-zero GroupIndex act as one group:
// pressing one releases the others; with AllowAllUp a pressed one may be
// released by a click. A button with a glyph shows it instead of its caption:
// NumGlyphs pictures side by side, the first for the enabled button, the
// second for the disabled one; the glyph's bottom-left pixel colour is
// transparent.
class TSpeedButton : public TGraphicControl {
public:
    TSpeedButton(TComponent* Owner, TWinControl* Parent);

    bool Down() const { return down_; }
    void SetDown(bool Value);

    int GroupIndex = 0;
    bool AllowAllUp = false;
    TBitmap Glyph;
    int NumGlyphs = 1;

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void CaptureLost() override;

protected:
    void Paint() override;

private:
    void PaintGlyph(HDC DC, const RECT& Rect);
    bool down_ = false;
    bool pressing_ = false;  // the left button went down here and is held
    bool over_ = false;      // the mouse is over it (pressing_: inside while held)
};
