// TSpinEdit, a number changed only with its spin buttons or the arrow keys.
#pragma once

#include "StdCtrls.h"

// TSpinEdit: a number changed only with its spin buttons or the arrow keys;
// typing is refused. Its text may still hold anything the program puts there.
class TSpinEdit : public TEdit {
public:
    TSpinEdit(TComponent* Owner, TWinControl* Parent, int Min, int Max);

    // The text as a whole number; 0 when it is none.
    int Value() const;

    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

private:
    HWND upDown_;
};
