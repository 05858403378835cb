#include "Buttons.h"

void TSpeedButton::SetDown(bool Value) {
    down_ = Value;
    if (!Value || GroupIndex == 0 || !Owner()) return;
    for (int i = 0; i < Owner()->ComponentCount(); ++i)
        if (auto* other = dynamic_cast<TSpeedButton*>(Owner()->Components(i)); other && other != this && other->GroupIndex == GroupIndex)
            other->down_ = false;
}
