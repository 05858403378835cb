// The stretch handle's arithmetic: its margins round the controls, hover zones, pointer limits and drag rectangles.
#pragma once

// What a drag does; also the zone under the pointer.
enum TDragMode : unsigned char {
    dmMove,
    dmTopLeft,
    dmTopRight,
    dmBottomLeft,
    dmBottomRight,
    dmTopEdge,
    dmLeftEdge,
    dmBottomEdge,
    dmRightEdge
};

// Left, Top, Width, Height in the parent's client coordinates.
struct TBoundsRect {
    int Left;
    int Top;
    int Width;
    int Height;
    bool operator==(const TBoundsRect&) const = default;
};

struct TPointXY {
    int X;
    int Y;
    bool operator==(const TPointXY&) const = default;
};

int MinOf(int A, int B);
int MaxOf(int A, int B);

// The snap steps are 1 to 32; anything else is brought into that range, so a
// snap never divides by zero.
unsigned char GridValue(int Value);
// Value snapped down (toward zero) to a multiple of Grid.
int SnapTo(int Value, unsigned char Grid);

// The handle round a first control, and grown by a further one: 2 pixels left
// and above, 3 right and below.
TBoundsRect HandleAround(const TBoundsRect& Control);
TBoundsRect HandleGrownBy(const TBoundsRect& Handle, const TBoundsRect& Control);

// The zone under the pointer (handle coordinates) of a handle W x H round one control.
TDragMode HoverZone(int X, int Y, int W, int H);

// The pointer (handle coordinates) kept within a ParentWidth x ParentHeight parent.
TPointXY ClampPointer(TPointXY Pointer, const TBoundsRect& Handle, int ParentWidth, int ParentHeight);

// The handle's new rectangle for a pointer moved by (Dx, Dy) in Mode; never
// narrower or lower than 5 pixels.
TBoundsRect CalcDragRect(const TBoundsRect& Handle, TDragMode Mode, int Dx, int Dy, unsigned char GridX,
                         unsigned char GridY);
