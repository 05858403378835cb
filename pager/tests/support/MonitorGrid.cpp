// The shown monitor with a 3 x 3 grid of 40 x 30 cells that grid tests start from.
#include "MonitorGrid.h"

#include <ExtCtrls.h>

#include <ostream>

#include "monitor/Olv2.h"

void MonitorGrid::SetUp() {
    PagerTest::SetUp();
    TickByHandOn3x3();
    // The monitor is placed and sized the same way for each test.
    OlvMonitor->SetBounds(300, 200, 468, 348);
    OlvMonitor->Show();
    OlvMonitor->Timer1->SetEnabled(false);  // the tests refresh when they mean to
    Olv->Timer2->SetEnabled(false);
    // A 120 x 90 panel split into the 3 x 3 grid gives the 40 x 30 cells the grid tests expect.
    SizeGridPanel(120, 90);
}

void MonitorGrid::TearDown() {
    // A drag left open by a failed test is ended before the windows hide.
    EndMiniDrag();
    Olv2->Hide();
    OlvMonitor->Hide();
    PagerTest::TearDown();
}

void SizeGridPanel(int Width, int Height) {
    OlvMonitor->Panel4->SetBounds(8, 8, Width, Height);
    Olv->Desktopsize1Click(nullptr);
}

void SendToGrid(UINT Msg, WPARAM Keys, int X, int Y) {
    SendMessageA(OlvMonitor->Panel4->Handle(), Msg, Keys, MAKELPARAM(X, Y));
}

RECT BoxOf(HWND Wnd) {
    const TPaintBox* box = FindMiniWindow(Wnd);
    // (-1, -1, -1, -1) stands for "no mini window" so that tests can compare it with operator==.
    return box ? box->BoundsRect() : RECT{-1, -1, -1, -1};
}

bool TimersRun() { return OlvMonitor->Timer1->Enabled() && Olv->Timer2->Enabled(); }

// Lets gtest compare rectangles with EXPECT_EQ, and operator<< prints them when a comparison
// fails.
bool operator==(const RECT& A, const RECT& B) { return EqualRect(&A, &B) != FALSE; }

std::ostream& operator<<(std::ostream& Out, const RECT& R) {
    return Out << "(" << R.left << ", " << R.top << ", " << R.right << ", " << R.bottom << ")";
}
