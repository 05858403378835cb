// The window-title popup and the titles it lists.
#include "monitor/Olv2.h"

#include <cstring>

#include "app/Startup.h"
#include "desktops/DeskGeometry.h"
#include "monitor/OlvMonitor.h"
#include "monitor/ZOrder.h"
#include "options/OptionsDlg.h"

TOlv2* Olv2 = nullptr;

namespace {

// The popup's, the monitor's and the hidden tray form's captions.
bool IsOwnCaption(const char* Title) {
    for (const char* own : {"ProgramsInScreen", "Pager monitor", "Pager"})
        if (std::strcmp(Title, own) == 0) return true;
    return false;
}

}  // namespace

TOlv2::TOlv2(TComponent* Owner) : TForm(Owner, "TOlv2", WS_POPUP) {
    SetCaption("ProgramsInScreen");
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    SetClientSize(168, 240);
    ListBox1 = new TListBox(this, this, true);
    ListBox1->SetAlign(alClient);
    ListBox1->SetColor(clMenu);
    ListBox1->Font()->SetName("MS Sans Serif");
    ListBox1->Font()->SetHeight(-11);
    ListBox1->Font()->SetColor(clMenuText);
    ListBox1->SetItemHeight(13);
    ListBox1->Add("TTTTTTTTTTTTTTTTTTTT");

    // Any press or release on the list closes the popup; choosing a title does nothing else.
    ListBox1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState k, int x, int y) { ListBox1MouseDown(s, b, k, x, y); };
    ListBox1->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState k, int x, int y) { ListBox1MouseUp(s, b, k, x, y); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnHide = [this](TObject* s) { FormHide(s); };
}

void TOlv2::ListBox1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    (void)Sender, (void)Button, (void)Shift, (void)X, (void)Y;
    Close();
}

void TOlv2::ListBox1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    (void)Sender, (void)Button, (void)Shift, (void)X, (void)Y;
    Close();
}

// While the popup shows, the monitor leaves the top-most band so that the popup is not under it;
// FormHide puts it back only when OptionsDlg's CheckBox4 is checked.
void TOlv2::FormShow(TObject* Sender) {
    (void)Sender;
    OlvMonitor->TopMostWindow1->SetAlwaysOnTop(false);
    HideTaskBarButton();
}

void TOlv2::FormHide(TObject* Sender) {
    (void)Sender;
    OlvMonitor->TopMostWindow1->SetAlwaysOnTop(OptionsDlg->CheckBox4->Checked());
    HideTaskBarButton();
}

// The cell's rectangle is in the current screen's coordinates, offset by whole screens from the
// current desktop. With a 1024x768 screen on desktop (1, 0), cell (2, 1) gives dc = 1, dr = 1 and
// the rectangle {1024, 768, 2048, 1536}.
std::vector<std::string> ProgramsInScreen(int Col, int Row) {
    const int w = ScreenWidth(), h = ScreenHeight();
    const int dc = Col - CurDeskX, dr = Row - CurDeskY;
    const RECT desk{w * dc, h * dr, w * (dc + 1), h * (dr + 1)};
    std::vector<std::string> titles;
    for (HWND wnd : TopLevelWindows()) {
        RECT r{};
        GetWindowRect(wnd, &r);
        // The comparisons are strict, so a window that only touches the cell's edge is not listed.
        if (!(r.left < desk.right && r.bottom > desk.top && r.right > desk.left && r.top < desk.bottom)) continue;
        if (!IsWindowVisible(wnd)) continue;
        // Titles are cut to 29 characters, and untitled windows and the pager's own forms are left
        // out.
        char title[30] = {};
        GetWindowTextA(wnd, title, sizeof title);
        if (title[0] && !IsOwnCaption(title)) titles.emplace_back(title);
    }
    return titles;
}

void FillProgramsInScreen(int Col, int Row) {
    TListBox* list = Olv2->ListBox1;
    list->Clear();
    for (const std::string& title : ProgramsInScreen(Col, Row)) list->Add(title);
    // The popup is sized to its rows, so a cell with no titles leaves it zero high.
    Olv2->SetHeight(list->Count() * list->ItemHeight());
}
