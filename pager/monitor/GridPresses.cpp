// Presses on the desktop grid away from the mini windows: go to a desktop or list its windows.
#include "monitor/Olv2.h"
#include "monitor/MiniWindows.h"
#include "monitor/OlvMonitor.h"
#include "monitor/Skins.h"

void TOlvMonitor::DrawGrid1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (SkinEditing) {
        SelectGridPanel(Shift);
        return;
    }
    int col, row;
    DrawGrid1->MouseToCell(X, Y, col, row);
    if (Button != mbRight) {
        bool canSelect;
        DrawGrid1SelectCell(Sender, col, row, canSelect);
        return;
    }
    FillProgramsInScreen(col, row);
    POINT p = Panel4->ClientToScreen(POINT{X, Y});
    int left = p.x - Olv2->Width();
    Olv2->SetBounds(left < 0 ? 0 : left, p.y, Olv2->Width(), Olv2->Height());
    Olv2->Show();
}
