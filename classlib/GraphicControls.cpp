// The panel and the graphic controls of ExtCtrls.h: image, paint box, shape.
#include "ExtCtrls.h"

TPanel::TPanel(TComponent* Owner, TWinControl* Parent) : TWinControl(Owner, Parent) {
    // Set so that SetCaption repaints. WS_EX_CONTROLPARENT lets IsDialogMessageA tab into the
    // panel's children, and WS_CLIPCHILDREN keeps its paint off them.
    PaintsItself = true;
    CreateOwnWindow("TPanel", WS_EX_CONTROLPARENT, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                    Parent ? Parent->Handle() : nullptr);
}

void TPanel::SetBorderSingle(bool Value) {
    LONG style = GetWindowLongA(Handle(), GWL_STYLE);
    SetWindowLongA(Handle(), GWL_STYLE, Value ? (style | WS_BORDER) : (style & ~WS_BORDER));
    // A changed border style reaches the non-client area only after SWP_FRAMECHANGED recomputes
    // it.
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TPanel::PaintWindow(TCanvas& Canvas) {
    // The background colour comes first, then the bevel, then the caption centred on one line.
    // DT_NOPREFIX shows an ampersand as written, and the previous font is selected back.
    TWinControl::PaintWindow(Canvas);
    RECT client{0, 0, ClientWidth(), ClientHeight()};
    if (BevelRaised) DrawEdge(Canvas.Handle(), &client, BDR_RAISEDINNER, BF_RECT);
    std::string text = Caption();
    if (text.empty()) return;
    HGDIOBJ old = SelectObject(Canvas.Handle(), Font()->Handle());
    SetBkMode(Canvas.Handle(), TRANSPARENT);
    SetTextColor(Canvas.Handle(), ColorToRGB(Font()->Color()));
    DrawTextA(Canvas.Handle(), text.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(Canvas.Handle(), old);
}

void TImage::Paint() { Canvas()->Draw(0, 0, picture_); }

void TPaintBox::Paint() {
    if (OnPaint) OnPaint(this);
}

void TShape::SetBrushColor(TColor Value) {
    Brush.Color = Value;
    Invalidate();
}

void TShape::Paint() {
    // The shape's pen and brush are copied onto the canvas at each paint; the outline covers the
    // full Width by Height.
    Canvas()->Pen = Pen;
    Canvas()->Brush = Brush;
    Canvas()->Rectangle(0, 0, Width(), Height());
}

void TBevel::Paint() {
    RECT r{0, 0, Width(), Height()};
    DrawEdge(Canvas()->Handle(), &r, EDGE_ETCHED, BF_RECT);
}
