// The tray form: its timer, menu and dialogs, the arrow icons' switches, the desktop-size item and the exit path.
#include "tray/Olv.h"

#include "desktops/DeskGeometry.h"
#include "desktops/GoToDesktop.h"
#include "monitor/OlvMonitor.h"
#include "desktops/OlvMoveWnd.h"
#include "options/OptionsDlg.h"

#include <SysUtils.h>

TOlv* Olv = nullptr;
int CurIconDesktop = 1;

namespace {

void GoToDesktop(TObject* Sender, int Col, int Row) {
    bool canSelect;
    OlvMonitor->DrawGrid1SelectCell(Sender, Col, Row, canSelect);
}

}  // namespace

TOlv::TOlv(TComponent* Owner) : TForm(Owner, "TOlv", WS_POPUP, WS_EX_TOOLWINDOW) {
    SetCaption("Pager");
    Timer2 = new TTimer(this);
    Timer2->SetInterval(50);
    CreateTrayComponents();
    // The tray menu is also the menu of the monitor's skin picture.
    if (OlvMonitor) OlvMonitor->Image1->PopupMenu = PopupMenu1;
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->Title = "Change sound";
    OpenDialog1->Filter = "*.WAV|*.WAV";
    OpenDialog1->DefaultExt = "*.WAV";
    OpenDialog1->Options = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_NONETWORKBUTTON;

    OnClose = [this](TObject* s) { FormClose(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnHide = [this](TObject* s) { FormHide(s); };
    Timer2->OnTimer = [this](TObject* s) { Timer2Timer(s); };
}

void TOlv::FormClose(TObject* Sender) {
    (void)Sender;
    Timer2->SetEnabled(false);
}

void TOlv::Desktopsize1Click(TObject* Sender) {
    (void)Sender;
    int cols = StrToInt(OptionsDlg->SizeX->Text()), rows = StrToInt(OptionsDlg->SizeY->Text());
    if (cols >= 20 || rows >= 20 || cols <= 0 || rows <= 0) return;
    TDrawGrid* grid = OlvMonitor->DrawGrid1;
    const TPanel* panel = OlvMonitor->Panel4;
    // The grid takes the panel's size so that it reports every cell in full.
    grid->Width = panel->Width();
    grid->Height = panel->Height();
    grid->SetColCount(cols);
    grid->SetRowCount(rows);
    grid->SetDefaultColWidth(static_cast<int>(static_cast<double>(panel->Width()) / cols));
    grid->SetDefaultRowHeight(static_cast<int>(static_cast<double>(panel->Height()) / rows));
    OlvMonitor->PaintBox1->Repaint();
}

void TOlv::SetTrayArrowsActive(bool Value) {
    for (TTrayIcon* arrow : {trayUp, traydown, TrayLeft, TrayRight}) arrow->SetActive(Value);
}

LRESULT TOlv::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == kExitAfterSwitch) {
        close1Click(this);
        return 0;
    }
    // The next tick, switch and refresh follow a new screen size.
    if (Msg == WM_DISPLAYCHANGE) ReadScreenSize();
    if (Msg != WM_ENDSESSION) return TForm::WndProc(Msg, WParam, LParam);
    TForm::WndProc(Msg, WParam, LParam);
    // Everything is saved before the session, and with it this process, ends;
    // it cannot wait for a switch, which then moves nothing more.
    if (WParam) {
        SwitchAbandoned = SwitchUnderWay;
        ExitNow();
    }
    return 0;
}

void TOlv::LabelEffect3Click(TObject* Sender) { GoToDesktop(Sender, CurDeskX, CurDeskY + 1); }

void TOlv::LabelEffect4Click(TObject* Sender) { GoToDesktop(Sender, CurDeskX - 1, CurDeskY); }

void TOlv::LabelEffect5Click(TObject* Sender) { GoToDesktop(Sender, CurDeskX + 1, CurDeskY); }

void TOlv::LabelEffect6Click(TObject* Sender) { GoToDesktop(Sender, CurDeskX, CurDeskY - 1); }

void TOlv::DelThread(HWND Wnd) {
    TThreadList<TOlvMoveWnd*>::Locked lock(MoverList);
    RemoveMoverOf(lock.List, Wnd);
}
