#pragma once

#include <Forms.h>
#include <Grids.h>
#include <StdCtrls.h>

// The desktop monitor, the main form. Its invisible layout grid holds the
// desktop grid; selecting a cell of it is the one way to change desktops.
class TOlvMonitor : public TForm {
public:
    explicit TOlvMonitor(TComponent* Owner);

    TDrawGrid* DrawGrid1;
    TLabel* Label2;  // coordinates of the current desktop

    // Go to desktop (ACol, ARow).
    void DrawGrid1SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
};

extern TOlvMonitor* OlvMonitor;
