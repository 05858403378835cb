#include "Graphics.h"

TIcon::~TIcon() {
    if (handle_) DestroyIcon(handle_);
}

void TIcon::SetHandle(HICON Value) {
    if (Value == handle_) return;
    if (handle_) DestroyIcon(handle_);
    handle_ = Value;
}

void TIcon::Assign(const TIcon& Source) {
    if (&Source == this) return;
    SetHandle(Source.handle_ ? CopyIcon(Source.handle_) : nullptr);
}
