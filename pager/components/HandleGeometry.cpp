// The stretch handle's arithmetic: its margins round the controls, hover zones, pointer limits and drag rectangles.
#include "HandleGeometry.h"

#include <cstdlib>

namespace {

const int kMarginBefore = 2;  // left and above the controls
const int kMarginAfter = 3;   // right and below
const int kMinSize = 5;

}  // namespace

int MinOf(int A, int B) { return A < B ? A : B; }

int MaxOf(int A, int B) { return A > B ? A : B; }

// Clamps a grid to 1 through 32, so 0 becomes 1 and 200 becomes 32; SnapTo therefore never divides
// by zero.
unsigned char GridValue(int Value) { return static_cast<unsigned char>(MinOf(MaxOf(Value, 1), 32)); }

int SnapTo(int Value, unsigned char Grid) {
    const int step = GridValue(Grid);
    // Division truncates toward zero: SnapTo(13, 4) is 12, but SnapTo(-5, 4) is -4.
    return step * (Value / step);
}

// The margins are uneven, so control (10, 20, 40, 15) gets the handle (8, 18, 45, 20).
TBoundsRect HandleAround(const TBoundsRect& Control) {
    return {Control.Left - kMarginBefore, Control.Top - kMarginBefore, Control.Width + kMarginBefore + kMarginAfter,
            Control.Height + kMarginBefore + kMarginAfter};
}

// Keeps the old handle's area and adds the control with its margins. The handle's right and bottom
// edges are first brought back to where a control's would be, then compared.
TBoundsRect HandleGrownBy(const TBoundsRect& Handle, const TBoundsRect& Control) {
    const int left = MinOf(Handle.Left, Control.Left - kMarginBefore);
    const int top = MinOf(Handle.Top, Control.Top - kMarginBefore);
    const int right = MaxOf(Handle.Left + Handle.Width - kMarginAfter, Control.Left + Control.Width);
    const int bottom = MaxOf(Handle.Top + Handle.Height - kMarginAfter, Control.Top + Control.Height);
    return {left, top, right - left + kMarginAfter, bottom - top + kMarginAfter};
}

TDragMode HoverZone(int X, int Y, int W, int H) {
    // The edge zones centre on the exact half size; doubling keeps it whole.
    const bool left = std::abs(X) < 5, right = std::abs(X - W) < 5;
    const bool top = std::abs(Y) < 5, bottom = std::abs(Y - H) < 5;
    // The test |2X - W| < 6 means less than 3 px from the centre, so with W 20, X runs from 8 to
    // 12.
    const bool midX = std::abs(2 * X - W) < 6, midY = std::abs(2 * Y - H) < 6;
    const struct {
        bool Hit;
        TDragMode Mode;
    } zones[] = {{left && top, dmTopLeft},    {right && bottom, dmBottomRight}, {right && top, dmTopRight},
                 {left && bottom, dmBottomLeft}, {midX && top, dmTopEdge},        {midX && bottom, dmBottomEdge},
                 {midY && left, dmLeftEdge},  {midY && right, dmRightEdge}};
    TDragMode mode = dmMove;
    // On a narrow handle one point can hit several zones. With W 4, H 20, X 2 and Y 0 it hits
    // top-left, top-right and the top edge, and the top edge wins.
    for (const auto& zone : zones)
        if (zone.Hit) mode = zone.Mode;  // a later zone wins
    return mode;
}

TPointXY ClampPointer(TPointXY Pointer, const TBoundsRect& Handle, int ParentWidth, int ParentHeight) {
    // Keeps Handle.Left + X within 0 to ParentWidth, so Left 10 with X -15 gives X -10.
    if (Handle.Left + Pointer.X < 0) Pointer.X = -Handle.Left;
    if (Handle.Top + Pointer.Y < 0) Pointer.Y = -Handle.Top;
    if (Handle.Left + Pointer.X > ParentWidth) Pointer.X = ParentWidth - Handle.Left;
    if (Handle.Top + Pointer.Y > ParentHeight) Pointer.Y = ParentHeight - Handle.Top;
    return Pointer;
}

TBoundsRect CalcDragRect(const TBoundsRect& Handle, TDragMode Mode, int Dx, int Dy, unsigned char GridX,
                         unsigned char GridY) {
    // The handle's own edge is snapped, then the margin taken off.
    const int movedLeft = SnapTo(Handle.Left + Dx, GridX) - kMarginBefore;
    const int movedTop = SnapTo(Handle.Top + Dy, GridY) - kMarginBefore;
    // Width 45 with Dx 7 and GridX 4 snaps 52 to 52, and taking off the margin gives 49.
    const int stretchedWidth = SnapTo(Handle.Width + Dx, GridX) - kMarginAfter;
    const int stretchedHeight = SnapTo(Handle.Height + Dy, GridY) - kMarginAfter;
    TBoundsRect r = Handle;
    const bool movesLeft = Mode == dmMove || Mode == dmTopLeft || Mode == dmBottomLeft || Mode == dmLeftEdge;
    const bool movesTop = Mode == dmMove || Mode == dmTopLeft || Mode == dmTopRight || Mode == dmTopEdge;
    const bool stretchesRight = Mode == dmTopRight || Mode == dmBottomRight || Mode == dmRightEdge;
    const bool stretchesBottom = Mode == dmBottomLeft || Mode == dmBottomRight || Mode == dmBottomEdge;
    if (movesLeft) {
        r.Left = movedLeft;
        // The width changes by however far the left edge moved, so the right edge stays put;
        // dmMove keeps the size.
        if (Mode != dmMove) r.Width = Handle.Width - (r.Left - Handle.Left);
    }
    if (movesTop) {
        r.Top = movedTop;
        if (Mode != dmMove) r.Height = Handle.Height - (r.Top - Handle.Top);
    }
    if (stretchesRight) r.Width = stretchedWidth;
    if (stretchesBottom) r.Height = stretchedHeight;
    // Each side stays at least 5 px, however far the drag shrinks it.
    r.Width = MaxOf(r.Width, kMinSize);
    r.Height = MaxOf(r.Height, kMinSize);
    return r;
}
