// TStretchHandle: marks sibling controls as selected and moves or resizes them with the mouse and the arrow keys.
#include "Handles.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Side of the handle while nothing is attached, and of the fixed box shown while designing; Detach
// and the design branch of SetBounds shrink the window back to this size.
const int kDetachedSize = 24;
// Side in pixels of each grab square; FillSquare's RECT has an exclusive right and bottom, so
// exactly kSquare by kSquare pixels are filled.
const int kSquare = 5;

// Corners on the same diagonal share a cursor, as do opposite edges; dmMove falls to crDefault,
// which ShowCursorNow turns into the arrow.
TCursor CursorOf(TDragMode Mode) {
    switch (Mode) {
    case dmTopLeft:
    case dmBottomRight: return crSizeNWSE;
    case dmTopRight:
    case dmBottomLeft: return crSizeNESW;
    case dmTopEdge:
    case dmBottomEdge: return crSizeNS;
    case dmLeftEdge:
    case dmRightEdge: return crSizeWE;
    default: return crDefault;
    }
}

void FillSquare(HDC DC, HBRUSH Brush, int Left, int Top) {
    RECT r{Left, Top, Left + kSquare, Top + kSquare};
    FillRect(DC, &r, Brush);
}

// Paints a windowed control at once, before returning.
void RepaintNow(TWinControl* Control) {
    Control->Invalidate();
    UpdateWindow(Control->Handle());
}

}  // namespace

// Static and called before the window exists, so the styles are fixed at creation and nothing here
// depends on the instance.
void TStretchHandle::CreateParams(DWORD& Style, DWORD& ExStyle) {
    Style = WS_CHILD | WS_CLIPSIBLINGS;
    // The selected controls show through wherever no square is drawn.
    ExStyle = WS_EX_TRANSPARENT;
}

// The window is built at the detached size, disabled and hidden; only Attach shows and enables it,
// so a fresh handle takes no input.
TStretchHandle::TStretchHandle(TComponent* Owner, TWinControl* Parent) : TWinControl(Owner, Parent) {
    DWORD style, exStyle;
    CreateParams(style, exStyle);
    // Without a parent the window waits among the message-only windows.
    CreateOwnWindow("TStretchHandle", exStyle, style, Parent ? Parent->Handle() : HWND_MESSAGE);
    Place({0, 0, kDetachedSize, kDetachedSize});
    SetColor(clBlack);
    SetEnabled(false);
    SetVisible(false);
}

TStretchHandle::~TStretchHandle() = default;

// Returning early on the same parent keeps Attach of a further control from reparenting; otherwise
// the Win32 parent follows the framework parent, with nullptr meaning the message-only windows.
void TStretchHandle::SetParent(TWinControl* Value) {
    if (Value == Parent()) return;
    TControl::SetParent(Value);
    ::SetParent(Handle(), Value ? Value->Handle() : HWND_MESSAGE);
}

// The form check runs first, and dynamic_cast of nullptr gives nullptr, so Attach(nullptr) passes
// it and returns at the next line; a duplicate is also ignored. For the first control the handle
// is placed 2 pixels out on the left and top and 3 on the right and bottom: control (40, 40, 30,
// 20) gives handle (38, 38, 35, 25).
void TStretchHandle::Attach(TControl* Control) {
    if (dynamic_cast<TForm*>(Control)) throw EBadChild("Handles can not be attached to a Form!");
    if (!Control || IndexOf(Control) >= 0) return;
    // Detaching here empties the list, so the control of another parent takes the first-control
    // branch below and starts a new selection.
    if (!children_.empty() && Control->Parent() != Parent()) Detach();
    const TBoundsRect control{Control->Left(), Control->Top(), Control->Width(), Control->Height()};
    if (children_.empty()) {
        SetParent(Control->Parent());
        // Clearing the preview keeps DrawDragRect from drawing a stale frame again, which would
        // put it back on the screen instead of erasing it.
        preview_ = {0, 0, 0, 0};
        SetEnabled(true);
        SetVisible(true);
        Place(HandleAround(control));
    } else {
        // Grows the current bounds to also cover the new control; the controls themselves never
        // move.
        Place(HandleGrownBy(Bounds(), control));
    }
    children_.push_back(Control);
    // Any zone chosen for an earlier selection is dropped; MouseMove picks the zone again before a
    // drag.
    dragMode_ = dmMove;
    Invalidate();
    // In the designer the handle neither comes to the front nor takes capture or focus.
    if (Designing()) return;
    // A press that is still held goes on as a drag of the new selection.
    BringToFront();
    // With the capture, the moves of a press still held reach this window, and MouseMove starts
    // the drag on the first move that has the left button down.
    SetCapture(Handle());
    TakeFocus();
}

// Only the list is cleared; the controls stay where they are. Left and Top are kept while the size
// shrinks back, and the preview is forgotten without being erased.
void TStretchHandle::Detach() {
    children_.clear();
    Locked = false;
    Place({Left(), Top(), kDetachedSize, kDetachedSize});
    SetEnabled(false);
    SetVisible(false);
    SetParent(nullptr);
    preview_ = {0, 0, 0, 0};
}

int TStretchHandle::IndexOf(TControl* Control) const {
    auto found = std::find(children_.begin(), children_.end(), Control);
    return found == children_.end() ? -1 : static_cast<int>(found - children_.begin());
}

// An empty selection or a negative index gives nullptr, but an index past the end of a non-empty
// selection throws.
TControl* TStretchHandle::GetChild(int Index) const {
    if (children_.empty() || Index < 0) return nullptr;
    if (Index >= GetChildCount()) throw Exception("List index out of bounds (" + std::to_string(Index) + ")");
    return children_[Index];
}

void TStretchHandle::SetSecondaryColor(TColor Value) {
    secondaryColor_ = Value;
    Invalidate();
}

// Either axis above 1 makes IsSnapping true; false sets both axes back to the 1-pixel step.
void TStretchHandle::SnapToGrid(bool Value) {
    SetGridX(Value ? 8 : 1);
    SetGridY(Value ? 8 : 1);
}

// Each selected control is shifted and resized by the same four differences as the handle.
// Shrinking a 35 x 25 handle to 5 x 5 turns a 30 x 20 control into 0 x 0. While designing, only
// the fixed box is placed, and while Locked nothing moves.
void TStretchHandle::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (Designing()) {
        const bool wasVisible = Visible();
        SetVisible(false);
        Place({ALeft, ATop, kDetachedSize, kDetachedSize});
        if (wasVisible) SetVisible(true);
        return;
    }
    if (Locked) return;
    const bool wasVisible = Visible();
    // Read before the loop, because Place changes the bounds the differences are taken from.
    const TBoundsRect old = Bounds();
    for (TControl* control : children_)
        control->SetBounds(control->Left() + (ALeft - old.Left), control->Top() + (ATop - old.Top),
                           control->Width() + (AWidth - old.Width), control->Height() + (AHeight - old.Height));
    Place({ALeft, ATop, AWidth, AHeight});
    if (!Visible()) SetVisible(wasVisible);
}

// The number is kept for ShowCursorNow; the window's own cursor is set to the matching screen
// cursor.
void TStretchHandle::SetHandleCursor(TCursor Cursor) {
    cursorNumber_ = Cursor;
    SetCursor(ScreenCursor(Cursor));
}

// Applies the cursor at once rather than at the next WM_SETCURSOR, and falls back to the arrow
// when the screen cursor is null, as it is for crDefault.
void TStretchHandle::ShowCursorNow() {
    HCURSOR cursor = ScreenCursor(cursorNumber_);
    ::SetCursor(cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW));
}

// A hidden or disabled handle, as after Detach, never takes the focus.
void TStretchHandle::TakeFocus() {
    if (Visible() && Enabled()) ::SetFocus(Handle());
}

// Point is in the parent's coordinates. Each rectangle is grown by 2 so the squares count too:
// control (40, 40, 30, 20) covers (38, 38) up to but not including (72, 62).
bool TStretchHandle::IsOverChild(POINT Point) const {
    return std::any_of(children_.begin(), children_.end(), [&](TControl* control) {
        RECT r = control->BoundsRect();
        InflateRect(&r, 2, 2);
        return PtInRect(&r, Point) != FALSE;
    });
}

// Without a parent there is nothing to keep the pointer inside, so it passes through unchanged.
TPointXY TStretchHandle::Clamped(int X, int Y) const {
    return Parent() ? ClampPointer({X, Y}, Bounds(), Parent()->Width(), Parent()->Height()) : TPointXY{X, Y};
}

// The offset is taken from the point where the drag began, in handle coordinates, with the zone
// fixed when the drag started.
TBoundsRect TStretchHandle::CalcDragRect(TPointXY Pointer) const {
    return ::CalcDragRect(Bounds(), dragMode_, Pointer.X - dragStart_.X, Pointer.Y - dragStart_.Y, gridX_, gridY_);
}

// DrawFocusRect inverts pixels, so drawing the same rectangle twice removes it; preview_ holds the
// one now on the screen, and all-zero means none. The old frame goes first, then a new one is
// drawn, or the parent and the handle are repainted at once to remove any traces.
void TStretchHandle::DrawDragRect(TPointXY Pointer, bool Show) {
    HDC dc = GetDC(nullptr);
    // Where a single control will lie: 2 pixels in from the left and top, 3 from the right and bottom.
    auto drawInner = [&](const TBoundsRect& r) {
        POINT topLeft = Parent()->ClientToScreen(POINT{r.Left + 2, r.Top + 2});
        // For a preview of (38, 38, 35, 25) the frame runs from (40, 40) to (70, 60), the
        // control's own rectangle.
        POINT bottomRight = Parent()->ClientToScreen(POINT{r.Left + r.Width - 3, r.Top + r.Height - 3});
        RECT screen{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
        DrawFocusRect(dc, &screen);  // drawing it again takes it away
    };
    if (preview_ != TBoundsRect{0, 0, 0, 0}) {
        drawInner(preview_);
        preview_ = {0, 0, 0, 0};
    }
    if (Show) {
        preview_ = CalcDragRect(Pointer);
        drawInner(preview_);
    } else {
        RepaintNow(Parent());
        RepaintNow(this);
    }
    ReleaseDC(nullptr, dc);
}

// Point is in the parent's coordinates. The first windowed sibling containing it, other than a
// stretch handle, gets the message in its own coordinates. wParam is 0, so no button or modifier
// flags go along. Row 0 holds releases and row 1 presses, and the column is the button's value.
void TStretchHandle::ForwardMouseMessage(bool Press, TMouseButton Button, TShiftState Shift, POINT Point) {
    (void)Shift;  // the receiver learns of no modifier keys
    if (!Parent()) return;
    static const UINT kMessages[2][3] = {{WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP},
                                         {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN}};
    const UINT msg = kMessages[Press ? 1 : 0][Button];
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* windowed = dynamic_cast<TWinControl*>(Parent()->Controls(i));
        if (!windowed || dynamic_cast<TStretchHandle*>(windowed)) continue;
        RECT r = windowed->BoundsRect();
        if (!PtInRect(&r, Point)) continue;
        SendMessageA(windowed->Handle(), msg, 0, MAKELPARAM(Point.x - windowed->Left(), Point.y - windowed->Top()));
        return;
    }
    // Graphic controls get it through the parent, which finds the one under the point.
    SendMessageA(Parent()->Handle(), msg, 0, MAKELPARAM(Point.x, Point.y));
}

// Presses beside every selected control go to whatever lies below and never reach the base class,
// so the handle's OnMouseDown does not fire for them; presses over a control with any button do
// reach it.
void TStretchHandle::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const POINT inParent{X + Left(), Y + Top()};
    if (!IsOverChild(inParent)) {
        SetHandleCursor(crDefault);
        ShowCursorNow();
        ForwardMouseMessage(true, Button, Shift, inParent);
        return;
    }
    if (Button == mbLeft && !Locked) {
        dragStart_ = {X, Y};
        dragging_ = true;
    }
    TWinControl::MouseDown(Button, Shift, X, Y);
}

// Hover zones exist only for a single selection; dragMode_ changes only between drags, so the zone
// under the press decides the whole drag.
void TStretchHandle::MouseMove(TShiftState Shift, int X, int Y) {
    const bool leftDown = (Shift & ssLeft) != 0;
    // A press made before Attach captured the mouse never reached MouseDown here, so the first
    // move with the button down becomes the drag's start point.
    if (leftDown && !dragging_ && !Locked) {
        // The press that attached the selection goes on as its drag.
        dragStart_ = {X, Y};
        dragging_ = true;
        TWinControl::MouseMove(Shift, X, Y);
        return;
    }
    // Drops the capture Attach took once the button is up, so hovering needs no capture.
    if (!leftDown) ReleaseCapture();
    SetHandleCursor(crDefault);
    TDragMode mode = dmMove;
    if (children_.size() == 1) {
        mode = HoverZone(X, Y, Width(), Height());
        SetHandleCursor(CursorOf(mode));
    }
    if (!dragging_) dragMode_ = mode;
    // Locked wins over any sizing cursor but still allows hovering.
    if (Locked) SetHandleCursor(crNoDrop);
    if (!dragging_) {
        TWinControl::MouseMove(Shift, X, Y);
        return;
    }
    // The preview and the base class both get the clamped pointer, so OnMouseMove never sees a
    // point outside the parent.
    const TPointXY pointer = Clamped(X, Y);
    DrawDragRect(pointer, true);
    if (dragMode_ == dmMove) SetHandleCursor(DragCursor);
    ShowCursorNow();
    TWinControl::MouseMove(Shift, pointer.X, pointer.Y);
}

// Right and middle releases and releases with no drag are forwarded. When the pointer returns to
// its start nothing is resized and OnMoved does not fire.
void TStretchHandle::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button != mbLeft || !dragging_) {
        ForwardMouseMessage(false, Button, Shift, POINT{X + Left(), Y + Top()});
        return;
    }
    const TPointXY pointer = Clamped(X, Y);
    if (pointer != dragStart_) {
        Invalidate();
        // Worked out before SetBounds, which changes the bounds that CalcDragRect reads.
        const TBoundsRect r = CalcDragRect(pointer);
        // Only a move of both the left and the top, with the size kept, counts as moved.
        const bool moved = r.Left != Left() && r.Width == Width() && r.Top != Top() && r.Height == Height();
        SetBounds(r.Left, r.Top, r.Width, r.Height);
        if (moved && OnMoved) OnMoved(this);
    }
    // Erases the last frame and repaints, whether or not anything moved.
    DrawDragRect(pointer, false);
    TakeFocus();
    dragging_ = false;
    SetHandleCursor(crDefault);
    ReleaseCapture();
    TWinControl::MouseUp(Button, Shift, pointer.X, pointer.Y);
}

// Arrows move by one pixel whatever the grid step, through SetBounds, so Locked blocks them and
// OnMoved never fires; OnKeyDown is called for every key, arrows included.
void TStretchHandle::KeyDown(WORD& Key, TShiftState Shift) {
    int dx = 0, dy = 0;
    switch (Key) {
    case VK_LEFT: dx = -1; break;
    case VK_UP: dy = -1; break;
    case VK_RIGHT: dx = 1; break;
    case VK_DOWN: dy = 1; break;
    }
    if (dx || dy) {
        Invalidate();
        SetBounds(Left() + dx, Top() + dy, Width(), Height());
    }
    if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

// In the designer only four corner squares of the 24 x 24 box are drawn, at 0 and 19.
void TStretchHandle::Paint(HDC DC) {
    if (Designing()) {
        HBRUSH brush = CreateSolidBrush(ColorToRGB(Color()));
        const int edge = kDetachedSize - kSquare;
        for (POINT corner : {POINT{0, 0}, POINT{edge, 0}, POINT{edge, edge}, POINT{0, edge}}) FillSquare(DC, brush, corner.x, corner.y);
        DeleteObject(brush);
        return;
    }
    const bool single = children_.size() == 1;
    HBRUSH brush = CreateSolidBrush(ColorToRGB(single ? Color() : secondaryColor_));
    for (TControl* control : children_) {
        // The control's rectangle in this window, grown by 2 pixels.
        const RECT g{control->Left() - Left() - 2, control->Top() - Top() - 2, control->Left() + control->Width() - Left() + 2,
                     control->Top() + control->Height() - Top() + 2};
        FillSquare(DC, brush, g.left, g.top);
        FillSquare(DC, brush, g.right - kSquare, g.top);
        FillSquare(DC, brush, g.right - kSquare, g.bottom - kSquare);
        FillSquare(DC, brush, g.left, g.bottom - kSquare);
        if (!single) continue;
        // Here mx is 17, and the top edge square covers 15 to 19.
        const int mx = g.left + (g.right - g.left) / 2, my = g.top + (g.bottom - g.top) / 2;
        FillSquare(DC, brush, mx - 2, g.top);
        FillSquare(DC, brush, mx - 2, g.bottom - kSquare);
        FillSquare(DC, brush, g.left, my - 2);
        FillSquare(DC, brush, g.right - kSquare, my - 2);
    }
    DeleteObject(brush);
}

LRESULT TStretchHandle::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    // Asking for the arrows keeps dialog navigation from taking them, so they reach WM_KEYDOWN.
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_ERASEBKGND:
        return 1;  // transparent: nothing of its own under the squares
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Handle(), &ps);
        Paint(dc);
        EndPaint(Handle(), &ps);
        return 0;
    }
    // A negative GetKeyState means the key is down; the Shift state is read at the time the
    // message is handled.
    case WM_KEYDOWN: {
        WORD key = static_cast<WORD>(WParam);
        TShiftState shift = 0;
        if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
        if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
        if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
        KeyDown(key, shift);
        return 0;
    }
    }
    return TWinControl::WndProc(Msg, WParam, LParam);
}
