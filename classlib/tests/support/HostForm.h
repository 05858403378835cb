// A top-most test form whose one green panel fills a Width x 120 client area.
#pragma once

#include <ExtCtrls.h>
#include <Forms.h>

class THostForm : public TForm {
public:
    explicit THostForm(TComponent* Owner, int Width = 200)
        : TForm(Owner, "THostForm", WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW) {
        SetBounds(40, 40, Width, 120);
        Panel = new TPanel(this, this);
        Panel->BevelRaised = false;
        Panel->SetColor(RGB(0, 255, 0));
        Panel->SetAlign(alClient);
    }
    TPanel* Panel;
};
