#include "monitor/OKBottomDlg.h"

TOKBottomDlg* OKBottomDlg = nullptr;

TOKBottomDlg::TOKBottomDlg(TComponent* Owner)
    : TForm(Owner, "TOKBottomDlg", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME) {
    SetCaption("Create new skin from current");
}
