// The list box's order and mouse events, the grid's point-to-cell look-up and
// the end of a capture a window took itself.
#include <gtest/gtest.h>

#include <ExtCtrls.h>
#include <Forms.h>
#include <Grids.h>
#include <StdCtrls.h>

#include <string>
#include <vector>

namespace {

// Packs X into the low word and Y into the high word of an lParam, as mouse messages carry them.
LPARAM At(int X, int Y) { return MAKELPARAM(X, Y); }

class TListForm : public TForm {
public:
    // A 160 x 120 popup at 300,300 whose list box fills the client area. The first list test
    // expects that list box to keep its items sorted.
    explicit TListForm(TComponent* Owner) : TForm(Owner, "TListForm", WS_POPUP, WS_EX_TOOLWINDOW) {
        SetBounds(300, 300, 160, 120);
        List = new TListBox(this, this, true);
        List->SetAlign(alClient);
    }
    TListBox* List;
};

TEST(ListBox, SortedKeepsDuplicatesAndRaisesEveryPressAndRelease) {
    TListForm form(nullptr);
    // Both copies of "beta" must be kept side by side after sorting.
    for (const char* text : {"beta", "Alpha", "gamma", "beta"}) form.List->Add(text);
    std::vector<std::string> items;
    for (int i = 0; i < form.List->Count(); ++i) items.push_back(form.List->Items(i));
    EXPECT_EQ(items, (std::vector<std::string>{"Alpha", "beta", "beta", "gamma"}));
    form.List->SetItemHeight(13);
    EXPECT_EQ(form.List->ItemHeight(), 13);

    std::vector<std::string> events;
    form.List->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int x, int y) {
        events.push_back("down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
    };
    form.List->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState, int, int) { events.push_back("up " + std::to_string(b)); };
    HWND list = form.List->Handle();
    // SendMessageA delivers each message at once, so every event is recorded before the check. The
    // button values expected are 0 for left, 1 for right and 2 for middle. Only a press records
    // coordinates, and the middle press has no release, so it ends the list.
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, At(5, 7));
    SendMessageA(list, WM_LBUTTONUP, 0, At(5, 7));
    SendMessageA(list, WM_RBUTTONDOWN, MK_RBUTTON, At(6, 8));
    SendMessageA(list, WM_RBUTTONUP, 0, At(6, 8));
    SendMessageA(list, WM_MBUTTONDOWN, MK_MBUTTON, At(1, 2));
    EXPECT_EQ(events, (std::vector<std::string>{"down 0 5,7", "up 0", "down 1 6,8", "up 1", "down 2 1,2"}));
    form.List->Clear();
    EXPECT_EQ(form.List->Count(), 0);
}

TEST(ListBox, PaintsInItsOwnColours) {
    TListForm form(nullptr);
    form.List->SetColor(RGB(10, 200, 30));
    form.Show();
    UpdateWindow(form.List->Handle());
    HDC screen = GetDC(nullptr);
    // Screen point 380,400 is form point 80,100, inside the list box and below any item. The list
    // holds no items, so the pixel there must be the list's own background colour.
    COLORREF pixel = GetPixel(screen, 300 + 80, 300 + 100);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(pixel, RGB(10, 200, 30));
}

TEST(DrawGrid, PointToCell) {
    TDrawGrid grid(nullptr);
    grid.SetColCount(3);
    grid.SetRowCount(2);
    // Three 33-wide columns cover x 0 to 98 and two 50-high rows cover y 0 to 99. For example,
    // 33,50 is the first pixel of cell 1,1, and 98,99 the last pixel of cell 2,1.
    grid.SetDefaultColWidth(33);  // a panel 100 wide: the last pixel column is no cell's
    grid.SetDefaultRowHeight(50);
    grid.Width = 100;
    grid.Height = 100;
    struct Case { int x, y, col, row; } const kCases[] = {
        {0, 0, 0, 0}, {32, 49, 0, 0}, {33, 50, 1, 1}, {98, 99, 2, 1},
        {99, 10, -1, -1},   // the strip right of the cells
        {10, 100, -1, -1},  // below the grid
        {-1, 10, -1, -1},
    };
    for (const auto& c : kCases) {
        // Both outputs start at 7, so every case shows that MouseToCell writes both of them, -1
        // included.
        int col = 7, row = 7;
        grid.MouseToCell(c.x, c.y, col, row);
        EXPECT_EQ(col, c.col) << c.x << "," << c.y;
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    }
    grid.SetDefaultColWidth(0);  // a grid panel of no size has no cells at all
    int col = 7, row = 7;
    grid.MouseToCell(0, 0, col, row);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, -1);
}

// OnCaptureLost must fire, with the panel as Sender, both when the panel's capture is released and
// when another window takes it. Releasing the list's capture afterwards must not fire the panel's
// handler again.
TEST(Capture, AWindowsOwnCaptureReportsItsEnd) {
    TListForm form(nullptr);
    // The panel is owned by the form, which frees it.
    auto* panel = new TPanel(&form, &form);
    int lost = 0;
    panel->OnCaptureLost = [&](TObject* Sender) {
        EXPECT_EQ(Sender, panel);
        ++lost;
    };
    SetCapture(panel->Handle());
    ReleaseCapture();
    EXPECT_EQ(lost, 1);
    SetCapture(panel->Handle());
    SetCapture(form.List->Handle());  // taken by another window
    EXPECT_EQ(lost, 2);
    ReleaseCapture();
    EXPECT_EQ(lost, 2);
}

}  // namespace
