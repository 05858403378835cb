// TMaskedPicture and TFormShaper: cutting a form to the shape of its picture.
#include "FormShaper.h"

#include <commctrl.h>

#include "MaskRegion.h"

void TMaskedPicture::SetMaskColor(TColor Value) {
    if (Value == maskColor_) return;
    maskColor_ = Value;
    Changed();
}

void TMaskedPicture::Changed() {
    if (OnChange) OnChange(this);
}

TFormShaper::TFormShaper(TComponent* Owner) : TComponent(Owner), form_(dynamic_cast<TForm*>(Owner)) {
    if (!form_) throw Exception("Invalid class typecast");
    MaskedPicture.OnChange = [this](TObject*) { PictureChanged(); };
    // The form's first showing is watched without taking its events.
    SetWindowSubclass(form_->Handle(), FormProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

TFormShaper::~TFormShaper() {
    if (IsWindow(form_->Handle())) RemoveWindowSubclass(form_->Handle(), FormProc, 1);
    if (region_) DeleteObject(region_);
}

LRESULT CALLBACK TFormShaper::FormProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam, UINT_PTR Id, DWORD_PTR Data) {
    (void)Id;
    auto* self = reinterpret_cast<TFormShaper*>(Data);
    if (Msg == WM_SHOWWINDOW && WParam && !self->shown_) {
        self->shown_ = true;
        self->SetActive(true);
    }
    return DefSubclassProc(Wnd, Msg, WParam, LParam);
}

void TFormShaper::SetActive(bool Value) {
    active_ = Value;
    if (active_)
        ApplyRegion();
    else
        SetWindowRgn(form_->Handle(), nullptr, TRUE);
}

void TFormShaper::PictureChanged() {
    TBitmap* picture = MaskedPicture.Picture();
    if (picture->Empty()) return;
    form_->SetClientSize(picture->Width(), picture->Height());
    if (region_) DeleteObject(region_);
    picture->Dormant();  // the region builder reads the pixels itself
    region_ = CreateMaskRegion(picture->Handle(), ColorToRGB(MaskedPicture.MaskColor()));
    if (active_) ApplyRegion();
}

void TFormShaper::ApplyRegion() {
    HRGN copy = nullptr;
    if (region_) {
        copy = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(copy, region_, nullptr, RGN_COPY);
    }
    // The window owns the region it is given; ours stays for the next change.
    SetWindowRgn(form_->Handle(), copy, TRUE);
}
