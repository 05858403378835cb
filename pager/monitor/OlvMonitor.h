#pragma once

#include <Buttons.h>
#include <ExtCtrls.h>
#include <Forms.h>
#include <Grids.h>
#include <StdCtrls.h>

#include <TopWnd.h>

// The desktop monitor, the main form. Its invisible layout grid holds the
// desktop grid; selecting a cell of it is the one way to change desktops.
class TOlvMonitor : public TForm {
public:
    explicit TOlvMonitor(TComponent* Owner);

    TDrawGrid* DrawGrid1;
    TLabel* Label2;  // coordinates of the current desktop
    TTimer* Timer1;  // 500 ms refresh
    TTimer* Timer2;  // 3000 ms auto hide, off until "Auto hide monitor" turns it on
    TTopMostWindow* TopMostWindow1;  // follows "Monitor Always On Top"
    // The icon-desktop buttons 1 to 6, one group.
    TSpeedButton* SpeedButton9;
    TSpeedButton* SpeedButton10;
    TSpeedButton* SpeedButton11;
    TSpeedButton* SpeedButton12;
    TSpeedButton* SpeedButton13;
    TSpeedButton* SpeedButton14;

    // Go to desktop (ACol, ARow).
    void DrawGrid1SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    // Swap to icon desktop 1 to 6 (IconDesktops.cpp).
    void SpeedButton9Click(TObject* Sender);
    void SpeedButton10Click(TObject* Sender);
    void SpeedButton11Click(TObject* Sender);
    void SpeedButton12Click(TObject* Sender);
    void SpeedButton13Click(TObject* Sender);
    void SpeedButton14Click(TObject* Sender);
    // The tray menu offers to close a shown monitor and to show a hidden one.
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
};

extern TOlvMonitor* OlvMonitor;
// Set when the monitor was opened from the tray and hides once the cursor leaves it.
extern bool AutoHideOnShow;
