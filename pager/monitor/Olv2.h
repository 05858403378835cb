#pragma once

#include <Forms.h>

// The window-title popup.
class TOlv2 : public TForm {
public:
    explicit TOlv2(TComponent* Owner);
};

extern TOlv2* Olv2;
