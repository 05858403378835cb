// TControl and TGraphicControl, with the mouse, shift-state, alignment and event types they share.
#pragma once

#include "Classes.h"

class TWinControl;
class TFont;
class TPopupMenu;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The shift keys and mouse buttons held during a mouse event, as bits; 0 is
// the empty set.
using TShiftState = unsigned;
enum : TShiftState { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };

// The shift state of a mouse message's key flags.
TShiftState ShiftOf(WPARAM Keys);

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

// A colour: 0x00BBGGRR, or a system colour (COLOR_* index) with the high bit set.
using TColor = int;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clGray = 0x808080;
constexpr TColor clActiveCaption = static_cast<TColor>(0x80000000u | COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = static_cast<TColor>(0x80000000u | COLOR_INACTIVECAPTION);
constexpr TColor clMenu = static_cast<TColor>(0x80000000u | COLOR_MENU);
constexpr TColor clMenuText = static_cast<TColor>(0x80000000u | COLOR_MENUTEXT);
constexpr TColor clCaptionText = static_cast<TColor>(0x80000000u | COLOR_CAPTIONTEXT);
constexpr TColor clBtnFace = static_cast<TColor>(0x80000000u | COLOR_BTNFACE);
COLORREF ColorToRGB(TColor Color);

// How a control sits in its parent: where it is put, or filling what is left.
enum TAlign { alNone, alTop, alBottom, alClient };

// TControl: what windowed and windowless controls share: bounds in the
// parent's client pixels, visibility, font, hint, cursor and mouse events.
class TControl : public TComponent {
public:
    TControl(TComponent* Owner, TWinControl* Parent);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* Value);

    virtual int Left() const { return bounds_.left; }
    virtual int Top() const { return bounds_.top; }
    virtual int Width() const { return bounds_.right - bounds_.left; }
    virtual int Height() const { return bounds_.bottom - bounds_.top; }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    void SetLeft(int Value) { SetBounds(Value, Top(), Width(), Height()); }
    void SetTop(int Value) { SetBounds(Left(), Value, Width(), Height()); }
    void SetWidth(int Value) { SetBounds(Left(), Top(), Value, Height()); }
    void SetHeight(int Value) { SetBounds(Left(), Top(), Width(), Value); }
    RECT BoundsRect() const { return RECT{Left(), Top(), Left() + Width(), Top() + Height()}; }
    // A point of this control's client area on the screen.
    virtual POINT ClientToScreen(POINT Point) const;

    virtual bool Visible() const { return visible_; }
    virtual void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    virtual bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool Value);

    virtual std::string Caption() const { return caption_; }
    virtual void SetCaption(const std::string& Text);

    // With ParentFont set the control draws with its parent's font.
    TFont* Font() const;
    bool ParentFont = false;
    // With ParentColor set the control takes its parent's colour.
    TColor Color() const;
    void SetColor(TColor Value);
    bool ParentColor = false;

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& Value);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool Value);

    virtual HCURSOR Cursor() const { return cursor_; }
    void SetCursor(HCURSOR Value) { cursor_ = Value; }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign Value);

    // Later controls of a parent lie over earlier ones; this one goes on top.
    virtual void BringToFront();
    virtual void Invalidate();
    // Paints what is invalid now, before returning.
    void Repaint();

    // A right press opens the popup menu of the nearest control, going up
    // through the parents, that has one.
    TPopupMenu* PopupMenu = nullptr;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnClick;

    // Raised by the parent that routes the mouse; X and Y are this control's pixels.
    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual void Click();
    // The mouse capture this control held has ended: the release of a left
    // press it captured, or, for a window, any capture it took itself.
    virtual void CaptureLost() {
        if (OnCaptureLost) OnCaptureLost(this);
    }
    TNotifyEvent OnCaptureLost;

protected:
    RECT bounds_{0, 0, 0, 0};
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;

private:
    friend class TWinControl;
    TWinControl* parent_ = nullptr;
    mutable TFont* font_ = nullptr;
    TColor color_ = clBtnFace;
    std::string hint_;
    bool showHint_ = false;
    HCURSOR cursor_ = nullptr;
    TAlign align_ = alNone;
};

class TCanvas;

// TGraphicControl: a control without a window of its own. Its parent paints
// it (in the order of its controls) and hands it the mouse.
class TGraphicControl : public TControl {
public:
    TGraphicControl(TComponent* Owner, TWinControl* Parent);
    ~TGraphicControl() override;

    // The drawing surface while the control paints: its own pixels, clipped to
    // its bounds. It has no device context outside painting.
    TCanvas* Canvas() const { return canvas_; }

    // Paints the control on the parent's canvas, the origin moved to its corner.
    void PaintOn(HDC DC);

protected:
    virtual void Paint() = 0;

private:
    TCanvas* canvas_;
};
