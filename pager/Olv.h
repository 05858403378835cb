#pragma once

#include <windows.h>

#include <ExtCtrls.h>
#include <Forms.h>
#include <Menus.h>

// The tray form: never shown; it carries the input-loop timer, the tray menu
// and the directional switches.
class TOlv : public TForm {
public:
    explicit TOlv(TComponent* Owner);

    TTimer* Timer2;                  // the 50 ms input loop
    TMenuItem* Closewhenselected1;   // "Close when selected"

    void LabelEffect3Click(TObject* Sender);  // down
    void LabelEffect4Click(TObject* Sender);  // left
    void LabelEffect5Click(TObject* Sender);  // right
    void LabelEffect6Click(TObject* Sender);  // up

    // Called by a mover from its own thread as it ends.
    void DelThread(HWND Wnd);
};

extern TOlv* Olv;
