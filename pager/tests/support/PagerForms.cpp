// Creating the program's forms for tests, and PagerTest's set-up, grid, switching and list helpers.
#include "PagerForms.h"

#include "desktops/HiddenWindows.h"
#include "monitor/OKBottomDlg.h"
#include "monitor/Olv2.h"
#include "desktops/OlvMoveWnd.h"

namespace {

BOOL WINAPI NoShell(DWORD Message, PNOTIFYICONDATAA Data) {
    (void)Message;
    (void)Data;
    return TRUE;
}

}  // namespace

void CreatePagerForms() {
    if (OlvMonitor) return;
    // Wine's shell shows a window of its own for as long as any tray icon
    // exists; the switch would treat it as one of the desktop's windows.
    TTrayIcon::ShellNotify = NoShell;
    Application->Initialize();
    Application->Title = "Tolvex";
    Application->CreateForm(OlvMonitor);
    Application->CreateForm(Olv2);
    Application->CreateForm(Olv);
    Application->CreateForm(OptionsDlg);
    Application->CreateForm(OKBottomDlg);
    // The live input loop would switch desktops whenever the shared cursor
    // rests on an edge or a window off the screen comes to the front.
    Olv->Timer2->SetEnabled(false);
}

void PagerTest::SetUp() {
    CreatePagerForms();
    SetGrid(3, 3);
    CurDeskX = CurDeskY = 0;
    for (TCheckListBox* list : {OptionsDlg->StickyWList, OptionsDlg->StickyWCList, OptionsDlg->HiddenWCList}) list->Clear();
    OptionsDlg->HideAllWC->SetChecked(false);
    while (HiddenWindows) RemoveHiddenWindow(HiddenWindows->Wnd);
    Olv->Closewhenselected1->Checked = false;
    // The input loop runs, but watches neither the cursor nor the foreground
    // window unless a test asks it to.
    OptionsDlg->CheckBox2->SetChecked(false);
    OptionsDlg->CheckBox3->SetChecked(false);
    Olv->Timer2->SetEnabled(true);
}

void PagerTest::TearDown() {
    OptionsDlg->HideAllWC->SetChecked(false);
    while (HiddenWindows) RemoveHiddenWindow(HiddenWindows->Wnd);
}

void PagerTest::SetGrid(int Cols, int Rows) {
    TDrawGrid* grid = OlvMonitor->DrawGrid1;
    grid->SetColCount(Cols);
    grid->SetRowCount(Rows);
    for (int c = 0; c < Cols; ++c) grid->SetColWidths(c, 40);
    for (int r = 0; r < Rows; ++r) grid->SetRowHeights(r, 30);
}

bool PagerTest::GoTo(int Col, int Row) {
    bool canSelect = false;
    OlvMonitor->DrawGrid1SelectCell(nullptr, Col, Row, canSelect);
    return canSelect;
}

void PagerTest::TickByHandOn3x3() {
    Olv->Timer2->SetEnabled(false);
    OptionsDlg->SizeX->SetText("3");
    OptionsDlg->SizeY->SetText("3");
}

void PagerTest::AddEntry(TCheckListBox* List, const std::string& Text, bool Checked) {
    List->SetChecked(List->Add(Text), Checked);
}

int LiveMovers() {
    TThreadList<TOlvMoveWnd*>::Locked lock(MoverList);
    return MoverCount;
}

bool MoversDone(DWORD TimeoutMs) {
    return WaitUntil([] { return LiveMovers() == 0; }, TimeoutMs);
}
