/*
 * Implements the tray form. The constructor sets its caption, a 50 ms Timer2 and the
 * close-when-selected menu item. Each arrow handler passes the monitor grid's select handler the
 * cell one step from the current desktop.
 */
#include "Olv.h"

#include "DeskGeometry.h"
#include "OlvMonitor.h"
#include "OlvMoveWnd.h"

TOlv* Olv = nullptr;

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
    Closewhenselected1 = new TMenuItem(this, "Close when selected");
}

void TOlv::LabelEffect3Click(TObject* Sender) { GoToDesktop(Sender, CurDeskX, CurDeskY + 1); }

void TOlv::LabelEffect4Click(TObject* Sender) { GoToDesktop(Sender, CurDeskX - 1, CurDeskY); }

void TOlv::LabelEffect5Click(TObject* Sender) { GoToDesktop(Sender, CurDeskX + 1, CurDeskY); }

void TOlv::LabelEffect6Click(TObject* Sender) { GoToDesktop(Sender, CurDeskX, CurDeskY - 1); }

void TOlv::DelThread(HWND Wnd) {
    // The lock holds MoverList while the window's mover is removed, since DelThread is called from
    // a mover's own thread.
    TThreadList<TOlvMoveWnd*>::Locked lock(MoverList);
    RemoveMoverOf(lock.List, Wnd);
}
