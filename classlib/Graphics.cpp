// Colours, TIcon, TFont, TCanvas drawing, and TBitmap with its loading from files.
#include "Graphics.h"

#include "Jpeg.h"
#include "PictureFiles.h"

#include <algorithm>

// A negative TColor names a system colour whose index is the low byte; for example a low byte of
// 15 (COLOR_BTNFACE) gives the button face colour. Otherwise the low 24 bits are a COLORREF, laid
// out 0x00BBGGRR.
COLORREF ColorToRGB(TColor Color) {
    return Color < 0 ? GetSysColor(Color & 0xFF) : static_cast<COLORREF>(Color) & 0xFFFFFF;
}

TIcon::~TIcon() {
    if (handle_) DestroyIcon(handle_);
}

// The icon takes ownership of Value. Setting the handle it already holds does nothing, so that
// handle is not destroyed.
void TIcon::SetHandle(HICON Value) {
    if (Value == handle_) return;
    if (handle_) DestroyIcon(handle_);
    handle_ = Value;
}

void TIcon::Assign(const TIcon& Source) {
    if (&Source == this) return;
    // CopyIcon gives this icon a handle of its own, so each icon destroys only its own.
    SetHandle(Source.handle_ ? CopyIcon(Source.handle_) : nullptr);
}

namespace {

int ScreenPixelsPerInch() {
    HDC screen = GetDC(nullptr);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // Falls back to 96 when the screen reports nothing.
    return dpi > 0 ? dpi : 96;
}

}  // namespace

TFont::~TFont() {
    if (handle_) DeleteObject(handle_);
}

// Drops the cached HFONT; Handle builds a new one on next use.
void TFont::Changed() {
    if (handle_) DeleteObject(handle_);
    handle_ = nullptr;
    if (OnChange) OnChange(this);
}

void TFont::SetName(const std::string& Value) {
    if (Value == name_) return;
    name_ = Value;
    Changed();
}

void TFont::SetHeight(int Value) {
    if (Value == height_) return;
    height_ = Value;
    Changed();
}

// A negative height is the character height in pixels: -16 at 96 dpi gives -MulDiv(-16,72,96) = 12
// points, and SetSize(12) gives -16 back.
int TFont::Size() const { return -MulDiv(height_, 72, ScreenPixelsPerInch()); }

void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, ScreenPixelsPerInch(), 72)); }

void TFont::SetStyle(TFontStyles Value) {
    if (Value == style_) return;
    style_ = Value;
    Changed();
}

void TFont::SetColor(TColor Value) {
    if (Value == color_) return;
    color_ = Value;
    if (OnChange) OnChange(this);  // the GDI font does not carry the colour
}

void TFont::SetCharset(BYTE Value) {
    if (Value == charset_) return;
    charset_ = Value;
    Changed();
}

void TFont::Assign(const TFont& Source) {
    // All fields are copied before a single Changed, so listeners hear one OnChange.
    if (&Source == this) return;
    name_ = Source.name_;
    height_ = Source.height_;
    style_ = Source.style_;
    color_ = Source.color_;
    charset_ = Source.charset_;
    Changed();
}

HFONT TFont::Handle() const {
    // Built lazily from the current fields. lstrcpynA cuts the face name to LF_FACESIZE - 1
    // characters plus the terminator.
    if (!handle_) {
        LOGFONTA lf{};
        lf.lfHeight = height_;
        lf.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = (style_ & fsItalic) ? TRUE : FALSE;
        lf.lfUnderline = (style_ & fsUnderline) ? TRUE : FALSE;
        lf.lfCharSet = charset_;
        lstrcpynA(lf.lfFaceName, name_.c_str(), LF_FACESIZE);
        handle_ = CreateFontIndirectA(&lf);
    }
    return handle_;
}

TCanvas::TCanvas() = default;

TCanvas::~TCanvas() { SetHandle(nullptr); }

// The DC's original objects are selected back before the canvas's own pen and brush are deleted,
// because those may still be selected. The font belongs to TFont and is not deleted.
void TCanvas::Restore() {
    if (!dc_) return;
    if (oldPen_) SelectObject(dc_, oldPen_);
    if (oldBrush_) SelectObject(dc_, oldBrush_);
    if (oldFont_) SelectObject(dc_, oldFont_);
    oldPen_ = oldBrush_ = oldFont_ = nullptr;
    if (pen_) DeleteObject(pen_);
    if (brush_) DeleteObject(brush_);
    pen_ = nullptr;
    brush_ = nullptr;
}

void TCanvas::SetHandle(HDC DC) {
    if (DC == dc_) return;
    // Selections on the old DC are undone while that DC is still valid.
    Restore();
    dc_ = DC;
}

void TCanvas::SelectPen() {
    // A new pen is made on each call. The DC's first pen is remembered only once, so Restore
    // returns the original. The previous pen is deleted only after the new one has replaced it in
    // the DC.
    HPEN pen = Pen.Style == psClear ? CreatePen(PS_NULL, 0, 0) : CreatePen(PS_SOLID, Pen.Width, ColorToRGB(Pen.Color));
    HGDIOBJ old = SelectObject(dc_, pen);
    if (!oldPen_) oldPen_ = old;
    if (pen_) DeleteObject(pen_);
    pen_ = pen;
}

void TCanvas::SelectBrush() {
    // The stock null brush is not owned, so brush_ stays null and it is never deleted. FillRect
    // therefore returns early for bsClear.
    HBRUSH brush = Brush.Style == bsClear ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                                          : CreateSolidBrush(ColorToRGB(Brush.Color));
    HGDIOBJ old = SelectObject(dc_, brush);
    if (!oldBrush_) oldBrush_ = old;
    if (brush_) DeleteObject(brush_);
    brush_ = Brush.Style == bsClear ? nullptr : brush;
}

void TCanvas::SelectFont() {
    // The font handle stays owned by Font. The text colour is set again on each call because it is
    // not part of the font.
    HGDIOBJ old = SelectObject(dc_, Font.Handle());
    if (!oldFont_) oldFont_ = old;
    SetTextColor(dc_, ColorToRGB(Font.Color()));
}

void TCanvas::MoveTo(int X, int Y) { MoveToEx(dc_, X, Y, nullptr); }

void TCanvas::LineTo(int X, int Y) {
    SelectPen();
    ::LineTo(dc_, X, Y);
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    SelectPen();
    SelectBrush();
    ::Rectangle(dc_, X1, Y1, X2, Y2);
}

void TCanvas::FillRect(const RECT& Rect) {
    if (Brush.Style == bsClear) return;
    SelectBrush();
    ::FillRect(dc_, &Rect, brush_);
}

void TCanvas::TextOut(int X, int Y, const std::string& Text) {
    SelectFont();
    // OPAQUE fills behind the glyphs with the brush colour; bsClear leaves the background showing.
    SetBkMode(dc_, Brush.Style == bsClear ? TRANSPARENT : OPAQUE);
    SetBkColor(dc_, ColorToRGB(Brush.Color));
    ::TextOutA(dc_, X, Y, Text.c_str(), static_cast<int>(Text.size()));
}

void TCanvas::TextRect(const RECT& Rect, int X, int Y, const std::string& Text) {
    SelectFont();
    // ETO_CLIPPED keeps the text inside Rect; ETO_OPAQUE also fills all of Rect with the brush
    // colour.
    UINT options = ETO_CLIPPED;
    if (Brush.Style != bsClear) {
        options |= ETO_OPAQUE;
        SetBkColor(dc_, ColorToRGB(Brush.Color));
    }
    SetBkMode(dc_, Brush.Style == bsClear ? TRANSPARENT : OPAQUE);
    ExtTextOutA(dc_, X, Y, options, &Rect, Text.c_str(), static_cast<UINT>(Text.size()), nullptr);
}

int TCanvas::TextWidth(const std::string& Text) {
    // The font is selected first so that the measurement uses Font.
    SelectFont();
    SIZE size{};
    GetTextExtentPoint32A(dc_, Text.c_str(), static_cast<int>(Text.size()), &size);
    return size.cx;
}

int TCanvas::TextHeight(const std::string& Text) {
    SelectFont();
    SIZE size{};
    GetTextExtentPoint32A(dc_, Text.c_str(), static_cast<int>(Text.size()), &size);
    return size.cy;
}

void TCanvas::Draw(int X, int Y, TBitmap& Bitmap) {
    // Copies the whole bitmap through its own memory DC, which Canvas makes on demand.
    if (Bitmap.Empty()) return;
    BitBlt(dc_, X, Y, Bitmap.Width(), Bitmap.Height(), Bitmap.Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TCanvas::BrushCopy(const RECT& Dest, TBitmap& Bitmap, const RECT& Source, TColor Replace) {
    if (Bitmap.Empty()) return;
    int w = Dest.right - Dest.left, h = Dest.bottom - Dest.top;
    HDC source = Bitmap.Canvas()->Handle();
    BitBlt(dc_, Dest.left, Dest.top, w, h, source, Source.left, Source.top, SRCCOPY);
    // A monochrome mask: white where the source has the colour to replace.
    HDC maskDC = CreateCompatibleDC(dc_);
    HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
    HGDIOBJ oldMask = SelectObject(maskDC, mask);
    COLORREF oldBk = SetBkColor(source, ColorToRGB(Replace));
    // Copying colour to monochrome turns pixels equal to the source's background colour into 1
    // (white) and all others into 0.
    BitBlt(maskDC, 0, 0, w, h, source, Source.left, Source.top, SRCCOPY);
    SetBkColor(source, oldBk);
    SelectBrush();
    // Black text and a white background make the mask's 0 and 1 bits expand to all-zero and
    // all-one pixels in the ROP.
    COLORREF oldText = SetTextColor(dc_, RGB(0, 0, 0));
    oldBk = SetBkColor(dc_, RGB(255, 255, 255));
    // D ^ (S & (P ^ D)): the brush where the mask is white, the copy elsewhere.
    BitBlt(dc_, Dest.left, Dest.top, w, h, maskDC, 0, 0, 0x00E20746);
    SetTextColor(dc_, oldText);
    SetBkColor(dc_, oldBk);
    SelectObject(maskDC, oldMask);
    DeleteObject(mask);
    DeleteDC(maskDC);
}

TColor TCanvas::Pixels(int X, int Y) const { return static_cast<TColor>(GetPixel(dc_, X, Y)); }

void TCanvas::SetPixel(int X, int Y, TColor Value) { ::SetPixel(dc_, X, Y, ColorToRGB(Value)); }

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() { SetHandle(nullptr); }

// The canvas is detached first so that its pen and brush are restored while the DC exists. Then
// the original bitmap goes back into the DC, so that the HBITMAP is free to be selected into
// another DC.
void TBitmap::Dormant() {
    if (!dc_) return;
    canvas_.SetHandle(nullptr);
    SelectObject(dc_, oldBitmap_);
    DeleteDC(dc_);
    dc_ = nullptr;
}

// The bitmap takes ownership of Value and deletes the old one. The size is read from the handle,
// with a top-down height kept as its absolute value; a null or unreadable handle gives 0x0.
void TBitmap::SetHandle(HBITMAP Value) {
    if (Value == handle_) return;
    Dormant();
    if (handle_) DeleteObject(handle_);
    handle_ = Value;
    BITMAP info{};
    if (handle_ && GetObjectA(handle_, sizeof info, &info)) {
        width_ = info.bmWidth;
        height_ = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    } else {
        width_ = height_ = 0;
    }
}

void TBitmap::SetSize(int AWidth, int AHeight) {
    // A non-positive side makes the bitmap empty and does not throw.
    if (AWidth <= 0 || AHeight <= 0) {
        SetHandle(nullptr);
        return;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = AWidth;
    info.bmiHeader.biHeight = -AHeight;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) throw Exception("Out of system resources");
    // Each 32-bit pixel 0x00FFFFFF is white in BGRA order.
    std::fill_n(static_cast<DWORD*>(bits), static_cast<size_t>(AWidth) * static_cast<size_t>(AHeight), 0xFFFFFFu);
    SetHandle(bitmap);
}

void TBitmap::Assign(const TBitmap& Source) {
    if (&Source == this) return;
    if (Source.Empty()) {
        SetHandle(nullptr);
        return;
    }
    SetSize(Source.width_, Source.height_);
    // Source's canvas may have to create its DC, which needs a non-const object.
    BitBlt(Canvas()->Handle(), 0, 0, width_, height_, const_cast<TBitmap&>(Source).Canvas()->Handle(), 0, 0, SRCCOPY);
}

void TBitmap::Assign(const TJPEGImage& Source) { SetHandle(Source.CreateBitmap()); }

void TBitmap::LoadFromFile(const std::string& FileName) { SetHandle(LoadBitmapFile(FileName)); }

TCanvas* TBitmap::Canvas() {
    // The memory DC is made on first use with the bitmap selected. An empty bitmap answers a
    // canvas with no DC.
    if (!dc_ && handle_) {
        dc_ = CreateCompatibleDC(nullptr);
        oldBitmap_ = SelectObject(dc_, handle_);
        canvas_.SetHandle(dc_);
    }
    return &canvas_;
}
