#pragma once

#include "Controls.h"

// TSpeedButton: a flat button drawn by its parent that can stay pressed.
// Buttons of one parent that share a non-zero GroupIndex act as one group:
// pressing one releases the others; with AllowAllUp a pressed one may be
// released by a click.
class TSpeedButton : public TGraphicControl {
public:
    TSpeedButton(TComponent* Owner, TWinControl* Parent);

    bool Down() const { return down_; }
    void SetDown(bool Value);

    int GroupIndex = 0;
    bool AllowAllUp = false;

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void CaptureLost() override;

protected:
    void Paint() override;

private:
    bool down_ = false;
    bool pressing_ = false;  // the left button went down here and is held
    bool over_ = false;      // the mouse is over it (pressing_: inside while held)
};
