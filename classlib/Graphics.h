// TIcon, TFont, TPen, TBrush, TBitmap and TCanvas, and the colour type they use.
#pragma once

#include "Controls.h"

// TIcon: an icon picture that owns its handle; an empty icon has handle 0.
class TIcon : public TObject {
public:
    TIcon() = default;
    ~TIcon() override;
    TIcon(const TIcon&) = delete;
    TIcon& operator=(const TIcon&) = delete;

    HICON Handle() const { return handle_; }
    // Takes ownership of Value, freeing the picture held so far.
    void SetHandle(HICON Value);
    // Holds a copy of Source's picture (empty when Source is empty).
    void Assign(const TIcon& Source);

private:
    HICON handle_ = nullptr;
};

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4 };
using TFontStyles = unsigned;

// TFont: a font described by face, size, style, colour and character set;
// the GDI font is made when first asked for and again after each change.
class TFont : public TObject {
public:
    TFont() = default;
    ~TFont() override;
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& Value);
    // Height in pixels; negative for the character height without leading.
    int Height() const { return height_; }
    void SetHeight(int Value);
    // Size in points at the screen's resolution.
    int Size() const;
    void SetSize(int Value);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles Value);
    TColor Color() const { return color_; }
    void SetColor(TColor Value);
    BYTE Charset() const { return charset_; }
    void SetCharset(BYTE Value);
    // Copies face, height, style, colour and character set.
    void Assign(const TFont& Source);

    HFONT Handle() const;
    TNotifyEvent OnChange;

private:
    void Changed();
    std::string name_ = "MS Sans Serif";
    int height_ = -11;
    TFontStyles style_ = 0;
    TColor color_ = clBlack;
    BYTE charset_ = DEFAULT_CHARSET;
    mutable HFONT handle_ = nullptr;
};

enum TPenStyle { psSolid, psClear };
enum TBrushStyle { bsSolid, bsClear };

// TPen and TBrush: the line and fill settings of a canvas.
struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

class TBitmap;
class TJPEGImage;

// TCanvas: drawing on a device context with the pen, brush and font it
// carries; each drawing call uses them as they stand at that moment.
class TCanvas : public TObject {
public:
    TCanvas();
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    HDC Handle() const { return dc_; }
    // Draws on DC from now on (nullptr: on nothing); the caller keeps it.
    void SetHandle(HDC DC);

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    // Outlined with the pen, filled with the brush; right and bottom excluded.
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void FillRect(const RECT& Rect);
    void TextOut(int X, int Y, const std::string& Text);
    // Text drawn from (X, Y) and clipped to Rect, which the brush fills first
    // unless it is clear.
    void TextRect(const RECT& Rect, int X, int Y, const std::string& Text);
    int TextWidth(const std::string& Text);
    int TextHeight(const std::string& Text);
    // Bitmap drawn unscaled with its top-left corner at (X, Y).
    void Draw(int X, int Y, TBitmap& Bitmap);
    // Copies Source's rectangle onto Dest (same size) with the pixels of
    // colour Replace turned into the brush colour.
    void BrushCopy(const RECT& Dest, TBitmap& Bitmap, const RECT& Source, TColor Replace);
    TColor Pixels(int X, int Y) const;
    void SetPixel(int X, int Y, TColor Value);

private:
    void SelectPen();
    void SelectBrush();
    void SelectFont();
    void Restore();
    HDC dc_ = nullptr;
    HPEN pen_ = nullptr;
    HBRUSH brush_ = nullptr;
    HGDIOBJ oldPen_ = nullptr, oldBrush_ = nullptr, oldFont_ = nullptr;
};

// TBitmap: a picture of Width x Height pixels held as a DIB section, with a
// canvas to draw on it.
class TBitmap : public TObject {
public:
    TBitmap();
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return !handle_; }
    // A new picture of this size, white; an empty one for a size of 0.
    void SetSize(int AWidth, int AHeight);
    HBITMAP Handle() const { return handle_; }
    // Takes ownership of Value, freeing the picture held so far.
    void SetHandle(HBITMAP Value);
    // Holds a copy of Source's pixels, its own to draw on.
    void Assign(const TBitmap& Source);
    // A JPEG picture decoded into this bitmap.
    void Assign(const TJPEGImage& Source);
    // A Windows bitmap file; raises the loader's error and keeps the picture
    // held so far when the file is unusable.
    void LoadFromFile(const std::string& FileName);
    // Lets go of the canvas's device context, so that the picture can be read
    // where it must not be selected; the canvas comes back when next asked for.
    void Dormant();

    TCanvas* Canvas();

private:
    HBITMAP handle_ = nullptr;
    int width_ = 0, height_ = 0;
    HDC dc_ = nullptr;
    HGDIOBJ oldBitmap_ = nullptr;
    TCanvas canvas_;
};
