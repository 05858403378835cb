// The four system-wide hot keys arrive at the options dialog's window, which
// exists for the whole run.
#include "options/OptionsDlg.h"

#include "desktops/GoToDesktop.h"
#include "tray/Olv.h"

LRESULT TOptionsDlg::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg != WM_HOTKEY) return TForm::WndProc(Msg, WParam, LParam);
    TForm::WndProc(Msg, WParam, LParam);
    WMHotKey(WParam);
    return 0;
}

void TOptionsDlg::WMHotKey(WPARAM Id) {
    // The input loop must not start a switch of its own meanwhile; it comes
    // back as it was even when the switch fails.
    struct Resume {
        TTimer* timer;
        bool enabled;
        ~Resume() { timer->SetEnabled(enabled); }
    } resume{Olv->Timer2, Olv->Timer2->Enabled()};
    Olv->Timer2->SetEnabled(false);
    switch (Id) {
    case 0: Olv->LabelEffect4Click(this); break;
    case 1: Olv->LabelEffect5Click(this); break;
    case 2: Olv->LabelEffect6Click(this); break;
    case 3: Olv->LabelEffect3Click(this); break;
    }
    ActivateTopWindow();
}
