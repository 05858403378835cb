// TStretchHandle: marks sibling controls as selected and moves or resizes them with the mouse and the arrow keys.
#pragma once

#include <Cursors.h>
#include <Forms.h>

#include <functional>
#include <vector>

#include "HandleGeometry.h"

class EBadChild : public Exception {
public:
    using Exception::Exception;
};

using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;

// A transparent child window of the selected controls' parent, over their
// joint rectangle: squares at their corners (and edge middles when one is
// selected), a dotted preview on the screen while dragging, and the controls
// moved or resized with it when the drag ends. Presses beside the selection go
// on to the control below. Color (of TControl) paints the squares of a single
// selection.
class TStretchHandle : public TWinControl {
public:
    TStretchHandle(TComponent* Owner, TWinControl* Parent);
    ~TStretchHandle() override;

    void Attach(TControl* Control);
    void Detach();
    int IndexOf(TControl* Control) const;
    int GetChildCount() const { return static_cast<int>(children_.size()); }
    TControl* GetChild(int Index) const;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void SetParent(TWinControl* Value) override;

    TColor SecondaryColor() const { return secondaryColor_; }
    void SetSecondaryColor(TColor Value);
    bool Locked = false;
    unsigned char GridX() const { return gridX_; }
    void SetGridX(int Value) { gridX_ = GridValue(Value); }
    unsigned char GridY() const { return gridY_; }
    void SetGridY(int Value) { gridY_ = GridValue(Value); }
    bool IsSnapping() const { return gridX_ > 1 || gridY_ > 1; }
    void SnapToGrid(bool Value);
    TCursor DragCursor = crDrag;

    TNotifyEvent OnMoved;
    TKeyEvent OnKeyDown;

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    virtual void KeyDown(WORD& Key, TShiftState Shift);

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
    virtual void Paint(HDC DC);

private:
    static void CreateParams(DWORD& Style, DWORD& ExStyle);
    bool Designing() const { return (ComponentState() & csDesigning) != 0; }
    TBoundsRect Bounds() const { return {Left(), Top(), Width(), Height()}; }
    // The window's own placement, which carries no control along.
    void Place(const TBoundsRect& Rect) { TWinControl::SetBounds(Rect.Left, Rect.Top, Rect.Width, Rect.Height); }
    void SetHandleCursor(TCursor Cursor);
    void ShowCursorNow();
    void TakeFocus();
    bool IsOverChild(POINT Point) const;
    TPointXY Clamped(int X, int Y) const;
    TBoundsRect CalcDragRect(TPointXY Pointer) const;
    void DrawDragRect(TPointXY Pointer, bool Show);
    void ForwardMouseMessage(bool Press, TMouseButton Button, TShiftState Shift, POINT Point);

    TPointXY dragStart_{0, 0};
    TDragMode dragMode_ = dmMove;
    bool dragging_ = false;
    TBoundsRect preview_{0, 0, 0, 0};
    TColor secondaryColor_ = clGray;
    unsigned char gridX_ = 1;
    unsigned char gridY_ = 1;
    TCursor cursorNumber_ = crDefault;
    std::vector<TControl*> children_;
};
