// The stretch handle on real windows, driven by direct messages: selection, drags, snapping, arrows, forwarding, preview.
#include <gtest/gtest.h>

#include <ExtCtrls.h>
#include <Forms.h>

#include <string>
#include <vector>

#include "Handles.h"

namespace {

// Dispatches, without translating them, all messages waiting for this thread, so posted messages
// and pending paints are handled before a check.
void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// Reads what is actually on the screen, including the inverted preview frame, which is why the
// form is top-most.
COLORREF ScreenPixel(POINT Screen) {
    HDC dc = GetDC(nullptr);
    COLORREF color = GetPixel(dc, Screen.x, Screen.y);
    ReleaseDC(nullptr, dc);
    return color;
}

TBoundsRect BoundsOf(const TControl* Control) {
    return {Control->Left(), Control->Top(), Control->Width(), Control->Height()};
}

// A top-most form with a white 400 x 300 panel holding two shapes and, between
// them, a windowed panel; the handle is the panel's last child.
class StretchHandle : public ::testing::Test {
protected:
    // The creation order sets the sibling order: a, below and b, with the handle created last. The
    // handle starts detached even though panel is passed as its parent.
    void SetUp() override {
        Application->Initialize();
        form = new TForm(nullptr, "TStretchHandleTestForm", WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
        form->SetBounds(60, 60, 400, 300);
        panel = new TPanel(form, form);
        panel->BevelRaised = false;
        panel->SetColor(clWhite);
        panel->SetBounds(0, 0, 400, 300);
        a = Shape(40, 40, 30, 20, RGB(0, 0, 255));
        below = new TPanel(form, panel);
        below->BevelRaised = false;
        below->SetColor(RGB(0, 200, 0));
        below->SetBounds(90, 30, 40, 40);
        b = Shape(150, 40, 30, 20, RGB(255, 0, 0));
        handle = new TStretchHandle(form, panel);
        form->Show();
        // Everything is painted before any pixel is read.
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
    }
    void TearDown() override {
        // Attach takes the capture; it is released before the form, which owns every control here,
        // is deleted.
        ReleaseCapture();
        delete form;
        Pump();
    }

    // Pen and brush share the colour, so the whole rectangle reads as one colour.
    TShape* Shape(int X, int Y, int W, int H, COLORREF Color) {
        auto* shape = new TShape(form, panel);
        shape->SetBounds(X, Y, W, H);
        shape->Pen.Color = static_cast<TColor>(Color);
        shape->SetBrushColor(static_cast<TColor>(Color));
        return shape;
    }

    // Sent, so it is handled before Send returns; X and Y are handle coordinates and Keys become
    // the Shift state.
    void Send(UINT Msg, WPARAM Keys, int X, int Y) { SendMessageA(handle->Handle(), Msg, Keys, MAKELPARAM(X, Y)); }
    // Hover at From (handle coordinates), press there, drag to To and release.
    void Drag(POINT From, POINT To) {
        // The hover move picks the zone and drops the capture Attach took, so the press that
        // follows starts a real drag.
        Send(WM_MOUSEMOVE, 0, From.x, From.y);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, From.x, From.y);
        Send(WM_MOUSEMOVE, MK_LBUTTON, To.x, To.y);
        Send(WM_LBUTTONUP, 0, To.x, To.y);
        Pump();
    }

    TForm* form;
    TPanel* panel;
    TPanel* below;
    TShape* a;
    TShape* b;
    TStretchHandle* handle;
};

// A detached handle is hidden and disabled at 24 x 24, and GetChild on an empty selection gives
// nullptr rather than throwing.
TEST_F(StretchHandle, StartsDetached) {
    EXPECT_FALSE(handle->Visible());
    EXPECT_FALSE(handle->Enabled());
    EXPECT_EQ(handle->Width(), 24);
    EXPECT_EQ(handle->Height(), 24);
    EXPECT_EQ(handle->GetChildCount(), 0);
    EXPECT_EQ(handle->GetChild(0), nullptr);
    EXPECT_EQ(handle->GridX(), 1);
    EXPECT_FALSE(handle->IsSnapping());
    EXPECT_TRUE(GetWindowLongA(handle->Handle(), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
}

TEST_F(StretchHandle, AttachesOneControlThenGrowsOverSeveral) {
    handle->Attach(a);
    // a at (40, 40) 30 x 20 gets a handle 2 pixels out left and above and 3 right and below.
    EXPECT_EQ(BoundsOf(handle), (TBoundsRect{38, 38, 35, 25}));
    EXPECT_TRUE(handle->Visible());
    EXPECT_TRUE(handle->Enabled());
    EXPECT_EQ(handle->Parent(), panel);
    EXPECT_EQ(panel->Controls(panel->ControlCount() - 1), handle) << "in front of its siblings";
    EXPECT_EQ(GetCapture(), handle->Handle());
    EXPECT_EQ(GetFocus(), handle->Handle());

    handle->Attach(b);
    // b ends at x 180, so the right margin puts the edge at 183, making the width 183 - 38 = 145.
    EXPECT_EQ(BoundsOf(handle), (TBoundsRect{38, 38, 145, 25}));
    handle->Attach(a);  // already selected: nothing changes
    EXPECT_EQ(handle->GetChildCount(), 2);
    EXPECT_EQ(handle->IndexOf(b), 1);
    EXPECT_EQ(handle->IndexOf(below), -1);
    EXPECT_EQ(handle->GetChild(1), b);
    EXPECT_THROW(handle->GetChild(2), Exception);
    // The controls themselves never moved.
    EXPECT_EQ(BoundsOf(a), (TBoundsRect{40, 40, 30, 20}));

    // A control of another parent starts a new selection.
    auto* inner = new TShape(form, below);
    inner->SetBounds(5, 5, 10, 10);
    handle->Attach(inner);
    EXPECT_EQ(handle->GetChildCount(), 1);
    EXPECT_EQ(handle->Parent(), below);
    // inner at (5, 5) 10 x 10 in below gives (3, 3, 15, 15) in below's coordinates.
    EXPECT_EQ(BoundsOf(handle), (TBoundsRect{3, 3, 15, 15}));

    handle->Detach();
    EXPECT_EQ(handle->GetChildCount(), 0);
    EXPECT_FALSE(handle->Visible());
    EXPECT_EQ(handle->Parent(), nullptr);
    EXPECT_EQ(handle->Width(), 24);
}

// The form is refused before anything else happens, so the selection and its rectangle stay as
// they were, and nullptr is ignored.
TEST_F(StretchHandle, AFormCannotBeAttached) {
    handle->Attach(a);
    try {
        handle->Attach(form);
        FAIL() << "no error";
    } catch (const EBadChild& e) {
        EXPECT_STREQ(e.what(), "Handles can not be attached to a Form!");
    }
    EXPECT_EQ(handle->GetChildCount(), 1);
    EXPECT_EQ(BoundsOf(handle), (TBoundsRect{38, 38, 35, 25}));
    handle->Attach(nullptr);
    EXPECT_EQ(handle->GetChildCount(), 1);
}

// Control a at (40, 40) 30 x 20 has a 35 x 25 handle at (38, 38); each drag
// starts in a handle's zone and moves the pointer by (10, 6).
TEST_F(StretchHandle, DragsEveryHandleAndMovesThroughMessages) {
    const struct {
        const char* Name;
        POINT From;
        TBoundsRect Control;
        bool Moved;
    } kCases[] = {
        {"move", {15, 12}, {48, 44, 30, 20}, true},
        {"top-left", {1, 1}, {48, 44, 22, 16}, false},
        {"top-right", {32, 1}, {40, 44, 37, 16}, false},
        {"bottom-left", {1, 22}, {48, 40, 22, 23}, false},
        {"bottom-right", {32, 22}, {40, 40, 37, 23}, false},
        {"top edge", {17, 1}, {40, 44, 30, 16}, false},
        {"left edge", {1, 12}, {48, 40, 22, 20}, false},
        {"bottom edge", {17, 22}, {40, 40, 30, 23}, false},
        {"right edge", {32, 12}, {40, 40, 37, 20}, false},
    };
    // Top-left, for example: the handle becomes (46, 42, 27, 21), so SetBounds moves a by (8, 4)
    // and shrinks it by as much, giving (48, 44, 22, 16). Only the move changes both left and top
    // while keeping the size, so only it counts as moved.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.Name);
        a->SetBounds(40, 40, 30, 20);
        handle->Detach();
        handle->Attach(a);
        int moved = 0;
        // Counts only calls that name the handle as sender.
        handle->OnMoved = [&](TObject* sender) { moved += sender == handle; };
        Drag(c.From, POINT{c.From.x + 10, c.From.y + 6});
        EXPECT_EQ(BoundsOf(a), c.Control);
        const TBoundsRect& r = c.Control;
        EXPECT_EQ(BoundsOf(handle), (TBoundsRect{r.Left - 2, r.Top - 2, r.Width + 5, r.Height + 5}));
        EXPECT_EQ(moved, c.Moved ? 1 : 0);
        // The release gives up the capture in every case.
        EXPECT_NE(GetCapture(), handle->Handle());
    }
}

TEST_F(StretchHandle, HoverZonesSetTheCursor) {
    const struct {
        POINT At;
        const char* Cursor;
    } kCases[] = {{{1, 1}, IDC_SIZENWSE}, {{32, 1}, IDC_SIZENESW}, {{17, 22}, IDC_SIZENS}, {{32, 12}, IDC_SIZEWE}};
    handle->Attach(a);
    for (const auto& c : kCases) {
        Send(WM_MOUSEMOVE, 0, c.At.x, c.At.y);
        EXPECT_EQ(handle->Cursor(), LoadCursorA(nullptr, c.Cursor)) << c.At.x << "," << c.At.y;
    }
    Send(WM_MOUSEMOVE, 0, 15, 12);
    // The middle is dmMove, whose crDefault maps to no cursor of its own.
    EXPECT_EQ(handle->Cursor(), nullptr) << "the window's own arrow over the middle";
    handle->Locked = true;
    Send(WM_MOUSEMOVE, 0, 1, 1);
    EXPECT_EQ(handle->Cursor(), LoadCursorA(nullptr, IDC_NO));
    handle->Locked = false;
    // With two controls there are no hover zones, so even a's corner shows no sizing cursor.
    handle->Attach(b);
    Send(WM_MOUSEMOVE, 0, 1, 1);
    EXPECT_EQ(handle->Cursor(), nullptr) << "several controls: no sizing";
}

// The editor attaches a control from its press handler; the held press drags it.
TEST_F(StretchHandle, APressThatAttachesGoesOnAsADrag) {
    // The press reaches a through the panel, and Attach takes the capture. The first move with the
    // button down becomes the start point (12, 12), and (22, 18) is then an offset of (10, 6),
    // which moves a by (8, 4).
    a->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { handle->Attach(a); };
    SendMessageA(panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    EXPECT_EQ(GetCapture(), handle->Handle());
    Send(WM_MOUSEMOVE, MK_LBUTTON, 12, 12);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 22, 18);
    Send(WM_LBUTTONUP, 0, 22, 18);
    Pump();
    EXPECT_EQ(BoundsOf(a), (TBoundsRect{48, 44, 30, 20}));
}

TEST_F(StretchHandle, MovesSeveralControlsTogether) {
    handle->Attach(a);
    handle->Attach(b);
    // Over a's bottom-right corner: with two controls every drag is a move.
    Drag(POINT{32, 22}, POINT{52, 32});
    EXPECT_EQ(BoundsOf(a), (TBoundsRect{58, 48, 30, 20}));
    EXPECT_EQ(BoundsOf(b), (TBoundsRect{168, 48, 30, 20}));
}

TEST_F(StretchHandle, SnapsToTheGridAndKeepsAMinimumSize) {
    handle->SnapToGrid(true);
    EXPECT_EQ(handle->GridX(), 8);
    EXPECT_TRUE(handle->IsSnapping());
    handle->Attach(a);
    Drag(POINT{15, 12}, POINT{26, 17});
    // With an 8-pixel step a lands at (48, 40).
    EXPECT_EQ(a->Left() % 8, 0);
    EXPECT_EQ(BoundsOf(a), (TBoundsRect{48, 40, 30, 20}));

    handle->SnapToGrid(false);
    // The handle stops at 5 x 5, and SetBounds takes the same 30 and 20 pixels off a, leaving it 0
    // x 0.
    Drag(POINT{32, 22}, POINT{-60, -60});  // the bottom-right corner far past the top-left
    EXPECT_EQ(BoundsOf(handle).Width, 5);
    EXPECT_EQ(BoundsOf(handle).Height, 5);
    EXPECT_EQ(a->Width(), 0);
    EXPECT_EQ(a->Height(), 0);
}

// A snap step outside 1 to 32 would divide by zero (0) or snap to nonsense.
TEST_F(StretchHandle, GridOutsideItsRangeIsBroughtIntoIt) {
    handle->SetGridX(0);
    handle->SetGridY(300);
    EXPECT_EQ(handle->GridX(), 1);
    EXPECT_EQ(handle->GridY(), 32);
    handle->Attach(a);
    // The x step of 1 lets a move by 8 pixels as usual, while the 32-pixel y step puts a's top at
    // 32.
    Drag(POINT{15, 12}, POINT{25, 18});
    EXPECT_EQ(BoundsOf(a), (TBoundsRect{48, 32, 30, 20}));
}

TEST_F(StretchHandle, ReleaseWhereTheDragBeganChangesNothing) {
    handle->Attach(a);
    int moved = 0;
    handle->OnMoved = [&](TObject*) { ++moved; };
    // Release at the start point: the pointer equals the drag start, so nothing is resized and
    // OnMoved stays silent.
    Drag(POINT{15, 12}, POINT{15, 12});
    EXPECT_EQ(BoundsOf(a), (TBoundsRect{40, 40, 30, 20}));
    EXPECT_EQ(moved, 0);
}

TEST_F(StretchHandle, ArrowKeysMoveByOnePixel) {
    handle->SnapToGrid(true);
    handle->Attach(a);
    int moved = 0;
    handle->OnMoved = [&](TObject*) { ++moved; };
    // Net (-1, -1) even though snapping is on; arrows ignore the grid.
    for (WPARAM key : {VK_LEFT, VK_LEFT, VK_DOWN, VK_RIGHT, VK_UP, VK_UP}) SendMessageA(handle->Handle(), WM_KEYDOWN, key, 0);
    EXPECT_EQ(BoundsOf(a), (TBoundsRect{39, 39, 30, 20}));
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(SendMessageA(handle->Handle(), WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);

    // Locked blocks both the arrow key and the drag, through SetBounds and through MouseDown
    // respectively.
    handle->Locked = true;
    SendMessageA(handle->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    Drag(POINT{15, 12}, POINT{40, 40});
    EXPECT_EQ(BoundsOf(a), (TBoundsRect{39, 39, 30, 20})) << "locked";
}

TEST_F(StretchHandle, ForwardsPressesBesideTheSelection) {
    std::vector<std::string> log;
    below->OnMouseDown = [&](TObject*, TMouseButton button, TShiftState shift, int x, int y) {
        log.push_back("below down " + std::to_string(button) + " " + std::to_string(shift) + " " + std::to_string(x) + "," +
                      std::to_string(y));
    };
    below->OnMouseUp = [&](TObject*, TMouseButton button, TShiftState, int x, int y) {
        log.push_back("below up " + std::to_string(button) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    panel->OnMouseDown = [&](TObject*, TMouseButton button, TShiftState, int x, int y) {
        log.push_back("panel down " + std::to_string(button) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    handle->OnMouseDown = [&](TObject*, TMouseButton button, TShiftState, int x, int y) {
        log.push_back("handle down " + std::to_string(button) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    handle->Attach(a);
    handle->Attach(b);  // the handle now spans (38, 38) to (183, 63), over the windowed panel
    // Handle (62, 2) is parent (100, 40): on the green panel at its (10, 10); Shift is not passed on.
    Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 62, 2);
    // The release is forwarded like the press, to the same point on below.
    Send(WM_LBUTTONUP, MK_SHIFT, 62, 2);
    // Handle (100, 20) is parent (138, 58): on no windowed control.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 100, 20);
    Send(WM_LBUTTONUP, 0, 100, 20);
    // A right press on a selected control stays with the handle; its release goes below.
    Send(WM_RBUTTONDOWN, MK_RBUTTON, 15, 12);
    Send(WM_RBUTTONUP, 0, 15, 12);
    // The right release at parent (53, 50) is forwarded to the panel and logs nothing, as no up
    // handler there is set; nothing moves.
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"below down 0 0 10,10", "below up 0 10,10", "panel down 0 138,58",
                                             "handle down 1 15,12"}));
    EXPECT_EQ(BoundsOf(a), (TBoundsRect{40, 40, 30, 20}));
}

TEST_F(StretchHandle, PaintsSquaresAndLetsTheControlShowThrough) {
    handle->Attach(a);
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    auto at = [&](int x, int y) { return ScreenPixel(panel->ClientToScreen(POINT{x, y})); };
    // Parent (70, 60) is handle (32, 22), inside the bottom-right square at 29 to 33 and 19 to 23.
    EXPECT_EQ(at(38, 38), RGB(0, 0, 0)) << "top-left square";
    EXPECT_EQ(at(70, 60), RGB(0, 0, 0)) << "bottom-right square";
    // Handle x 15 is where the top edge square begins.
    EXPECT_EQ(at(53, 38), RGB(0, 0, 0)) << "top edge square";
    EXPECT_EQ(at(55, 50), RGB(0, 0, 255)) << "the control through the handle";
    // Handle (8, 1) lies between the corner square, which ends at 4, and the edge square, which
    // starts at 15.
    EXPECT_EQ(at(46, 39), RGB(255, 255, 255)) << "the panel between squares";
    // The parent paints under the handle too, and the squares stay on top.
    a->SetBrushColor(static_cast<TColor>(RGB(255, 255, 0)));
    // Only the panel is repainted; the handle's squares must survive it.
    UpdateWindow(panel->Handle());
    Pump();
    EXPECT_EQ(at(55, 50), RGB(255, 255, 0)) << "a change under the handle shows";
    EXPECT_EQ(at(38, 38), RGB(0, 0, 0)) << "the square after the parent painted";

    handle->Attach(b);
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    // Two controls use the secondary colour, which defaults to clGray.
    EXPECT_EQ(at(38, 38), RGB(128, 128, 128)) << "several: the secondary colour";
    EXPECT_EQ(at(53, 38), RGB(255, 255, 255)) << "several: no edge squares";
}

TEST_F(StretchHandle, PreviewIsDrawnOnTheScreenAndErased) {
    handle->Attach(a);
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    // The preview of a move by (60, 100): a dotted frame round (98, 138)-(128, 158) on white.
    std::vector<POINT> edge;
    for (int x = 100; x < 126; ++x) edge.push_back(panel->ClientToScreen(POINT{x, 138}));
    auto changed = [&] {
        int n = 0;
        for (POINT p : edge) n += ScreenPixel(p) != RGB(255, 255, 255);
        return n;
    };
    ASSERT_EQ(changed(), 0);
    Send(WM_MOUSEMOVE, 0, 15, 12);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 15, 12);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 75, 112);
    EXPECT_GT(changed(), 5) << "preview drawn";
    // Moving back redraws the old frame, which removes it, and the new frame does not touch the
    // sampled row.
    Send(WM_MOUSEMOVE, MK_LBUTTON, 15, 12);
    EXPECT_EQ(changed(), 0) << "moved on: the old preview is gone";
    Send(WM_LBUTTONUP, 0, 15, 12);
    Pump();
    EXPECT_EQ(changed(), 0);
    EXPECT_EQ(BoundsOf(a), (TBoundsRect{40, 40, 30, 20}));
}

// While designing, SetBounds only places the fixed box, and Attach returns before taking the
// capture.
TEST_F(StretchHandle, DesignerShowsAFixedBoxAndMovesNoControl) {
    handle->SetDesigning(true);
    handle->Attach(a);
    handle->SetBounds(10, 12, 100, 100);
    EXPECT_EQ(BoundsOf(handle), (TBoundsRect{10, 12, 24, 24}));
    EXPECT_EQ(BoundsOf(a), (TBoundsRect{40, 40, 30, 20}));
    EXPECT_NE(GetCapture(), handle->Handle());
}

}  // namespace
