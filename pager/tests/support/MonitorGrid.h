// Tests of the monitor's grid: a shown monitor whose 120 x 90 grid panel holds 3 x 3 cells of 40 x 30.
#pragma once

#include "PagerForms.h"

#include "monitor/MiniWindows.h"

class MonitorGrid : public PagerTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Lays the grid out anew on a grid panel of this size.
void SizeGridPanel(int Width, int Height);
// A mouse message to the grid panel at a point of its client area.
void SendToGrid(UINT Msg, WPARAM Keys, int X, int Y);
// The bounds of Wnd's mini window; (-1, -1, -1, -1) when it has none.
RECT BoxOf(HWND Wnd);
// The monitor's refresh and the input loop both run.
bool TimersRun();

bool operator==(const RECT& A, const RECT& B);
std::ostream& operator<<(std::ostream& Out, const RECT& R);
