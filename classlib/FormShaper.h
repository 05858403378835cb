// TMaskedPicture and TFormShaper, which give a form the shape of a picture less its mask colour.
#pragma once

#include "Forms.h"

// TMaskedPicture: the picture that shapes a form, and the colour cut away from
// it. Filling the bitmap tells nobody; a new mask colour, or Changed, does.
class TMaskedPicture : public TObject {
public:
    TBitmap* Picture() { return &picture_; }
    TColor MaskColor() const { return maskColor_; }
    // Notifies only when the colour differs from the one held.
    void SetMaskColor(TColor Value);
    void Changed();

    TNotifyEvent OnChange;

private:
    TBitmap picture_;
    TColor maskColor_ = clBlack;
};

// TFormShaper: gives its owner form the client size of the masked picture and
// the shape of its pixels that differ from the mask colour. While inactive the
// window stays a rectangle; the form's first showing makes the shaper active.
// A picture whose shape would need more rectangles than the region builder's
// cap leaves the window rectangular.
class TFormShaper : public TComponent {
public:
    explicit TFormShaper(TComponent* Owner);
    ~TFormShaper() override;

    TMaskedPicture MaskedPicture;
    bool Active() const { return active_; }
    void SetActive(bool Value);

private:
    static LRESULT CALLBACK FormProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam, UINT_PTR Id, DWORD_PTR Data);
    void PictureChanged();
    void ApplyRegion();
    TForm* form_;
    HRGN region_ = nullptr;  // the shape at the picture's size; null: rectangular
    bool active_ = false;
    bool shown_ = false;
};
