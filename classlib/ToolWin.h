// TToolBar, a top-aligned strip that lines its controls up from the left.
#pragma once

#include "ExtCtrls.h"

// TToolBar: a strip without bevel, aligned to the top of its parent, that
// lines its controls up from the left in the order they are added. Buttons
// take ButtonWidth x ButtonHeight and show their hints; other controls keep
// their height and are centred in the strip.
class TToolBar : public TPanel {
public:
    TToolBar(TComponent* Owner, TWinControl* Parent, int AHeight, int AButtonWidth, int AButtonHeight);

    int ButtonWidth;
    int ButtonHeight;

    // Puts Control after the controls added so far, Width wide (0: the
    // button width); answers it.
    template <class T>
    T* Add(T* Control, int Width = 0) {
        Place(Control, Width);
        return Control;
    }
    // A gap between groups of controls.
    void AddSeparator(int Width = 8) { next_ += Width; }
    // Where the next control goes.
    int NextLeft() const { return next_; }

private:
    void Place(TControl* Control, int Width);
    int next_ = 0;
};
