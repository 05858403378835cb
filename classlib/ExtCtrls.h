// TTimer, TPanel, TImage, TPaintBox, TShape and TBevel.
#pragma once

#include "Forms.h"

// TTimer: raises OnTimer every Interval milliseconds while enabled. It ticks
// through a message-only window of its own, so modal loops keep it running.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* Owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool Value);
    UINT Interval() const { return interval_; }
    void SetInterval(UINT Value);

    TNotifyEvent OnTimer;

private:
    static LRESULT CALLBACK WndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
    void Update();
    HWND wnd_;
    bool enabled_ = true;
    UINT interval_ = 1000;
};

// TPanel: a window of our own that holds controls, windowed and graphic,
// filled with its colour, with an optional raised bevel and a centred caption.
class TPanel : public TWinControl {
public:
    TPanel(TComponent* Owner, TWinControl* Parent);

    bool BevelRaised = true;
    // A one-pixel frame drawn by the system around the panel.
    void SetBorderSingle(bool Value);

protected:
    void PaintWindow(TCanvas& Canvas) override;
};

// TImage: a bitmap drawn unscaled from the control's top-left corner. A
// caller that changes the bitmap invalidates the image.
class TImage : public TGraphicControl {
public:
    TImage(TComponent* Owner, TWinControl* Parent) : TGraphicControl(Owner, Parent) {}

    TBitmap* Picture() { return &picture_; }

protected:
    void Paint() override;

private:
    TBitmap picture_;
};

// TPaintBox: a surface that its OnPaint handler draws on its Canvas.
class TPaintBox : public TGraphicControl {
public:
    TPaintBox(TComponent* Owner, TWinControl* Parent) : TGraphicControl(Owner, Parent) {}

    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};

// TShape: a rectangle outlined with its pen and filled with its brush.
class TShape : public TGraphicControl {
public:
    TShape(TComponent* Owner, TWinControl* Parent) : TGraphicControl(Owner, Parent) {}

    TPen Pen;
    TBrush Brush;
    void SetBrushColor(TColor Value);

protected:
    void Paint() override;
};

// TBevel: an etched frame drawn by its parent around a group of controls.
class TBevel : public TGraphicControl {
public:
    TBevel(TComponent* Owner, TWinControl* Parent) : TGraphicControl(Owner, Parent) {}

protected:
    void Paint() override;
};
