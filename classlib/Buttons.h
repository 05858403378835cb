#pragma once

#include "Classes.h"

// TSpeedButton: a button that can stay pressed. Buttons of one owner that
// share a non-zero GroupIndex act as one group: pressing one releases the others.
class TSpeedButton : public TComponent {
public:
    TSpeedButton(TComponent* Owner, int AGroupIndex) : TComponent(Owner), GroupIndex(AGroupIndex) {}

    bool Down() const { return down_; }
    void SetDown(bool Value);

    const int GroupIndex;

private:
    bool down_ = false;
};
