#include "monitor/OlvMonitor.h"

#include "desktops/DeskGeometry.h"
#include "desktops/GoToDesktop.h"
#include "monitor/MiniWindows.h"
#include "tray/Olv.h"

TOlvMonitor* OlvMonitor = nullptr;
bool AutoHideOnShow = false;

TOlvMonitor::TOlvMonitor(TComponent* Owner) : TForm(Owner, "TOlvMonitor", WS_POPUP, WS_EX_TOOLWINDOW) {
    TopMostWindow1 = new TTopMostWindow(this);
    TopMostWindow1->SetAlwaysOnTop(true);
    DrawGrid1 = new TDrawGrid(this);
    Label2 = new TLabel(this, this);
    Label2->SetCaption("(0,0)");
    Timer1 = new TTimer(this);
    Timer1->SetInterval(500);
    Timer2 = new TTimer(this);
    Timer2->SetEnabled(false);
    Timer2->SetInterval(3000);
    for (TSpeedButton** button : {&SpeedButton9, &SpeedButton10, &SpeedButton11, &SpeedButton12, &SpeedButton13, &SpeedButton14})
        (*button = new TSpeedButton(this, this))->GroupIndex = 5;
    SpeedButton9->SetDown(true);

    DrawGrid1->OnSelectCell = [this](TObject* s, int c, int r, bool& ok) { DrawGrid1SelectCell(s, c, r, ok); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnHide = [this](TObject* s) { FormHide(s); };
}

void TOlvMonitor::FormShow(TObject* Sender) {
    (void)Sender;
    Olv->CloseDesktopMonitor1->Visible = true;
    Olv->ShowDesktop1->Visible = false;
}

void TOlvMonitor::FormHide(TObject* Sender) {
    (void)Sender;
    Olv->CloseDesktopMonitor1->Visible = false;
    Olv->ShowDesktop1->Visible = true;
}

void TOlvMonitor::DrawGrid1SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect) {
    (void)Sender;
    // A switch asked for inside another (from a message box's loop) is refused.
    if (ACol < 0 || ARow < 0 || ACol >= DrawGrid1->ColCount() || ARow >= DrawGrid1->RowCount() || SwitchUnderWay) {
        CanSelect = false;
        return;
    }
    CanSelect = true;

    TSwitchUnderWay underWay(Olv->Timer2);

    PlaySwitchSound();
    int dc = ACol - CurDeskX, dr = ARow - CurDeskY;
    CurDeskX = ACol;
    CurDeskY = ARow;
    SwitchDesktop(dc, dr);
    RefreshMonitor();
    Label2->SetCaption("(" + std::to_string(CurDeskX) + "," + std::to_string(CurDeskY) + ")");
    if (Olv->Closewhenselected1->Checked) Hide();
}
