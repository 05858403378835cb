// The desktop monitor form: its components, skin buttons, show/hide rules, timers, mini-window drags and handlers.
#include "monitor/OlvMonitor.h"

#include "app/Startup.h"
#include "desktops/DeskGeometry.h"
#include "desktops/GoToDesktop.h"
#include "monitor/MiniWindows.h"
#include "monitor/Skins.h"
#include "options/OptionsDlg.h"
#include "tray/Olv.h"

// The single monitor instance that other files reach; it stays null until something assigns it.
TOlvMonitor* OlvMonitor = nullptr;
// Read and cleared by FormShow, so only the show that follows setting it arms the auto hide timer.
bool AutoHideOnShow = false;

namespace {

// The starting text colour of all twelve skin buttons; the skin editor's colour button can later
// recolour selected buttons one by one.
constexpr TColor kButtonTextColor = RGB(0, 128, 64);

}  // namespace

// Each control takes the form as owner and, where given, the control it sits in as parent. The
// grid parts Image2, PaintBox1 and FocusRect are therefore owned by the form, not by Panel4, so
// FormHide's purge of Panel4's components leaves them alone.
TOlvMonitor::TOlvMonitor(TComponent* Owner) : TForm(Owner, "TOlvMonitor", WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW) {
    SetCaption("Pager monitor");
    SetClientSize(468, 348);

    Panel1 = new TPanel(this, this);
    Panel1->BevelRaised = false;
    Panel1->SetAlign(alClient);
    Image1 = new TImage(this, Panel1);
    Image1->SetAlign(alClient);
    CreateSkinButtons();
    Label2 = new TLabel(this, Panel1);
    // Tag 3 marks the label for the skin editor: it may take a font, yet the loops that hide the
    // skin buttons (Tags 1 and 2) pass over it.
    Label2->Tag = 3;
    Label2->SetBounds(0, 101, 20, 13);
    Label2->SetCaption("(0,0)");
    Panel4 = new TPanel(this, Panel1);
    Panel4->BevelRaised = false;
    Panel4->ParentColor = true;
    // The grid panel starts at 100 by 100 in Panel1's top left corner, until something else moves
    // or sizes it.
    Panel4->SetBounds(0, 0, 100, 100);
    Image2 = new TImage(this, Panel4);
    Image2->SetAlign(alClient);
    PaintBox1 = new TPaintBox(this, Panel4);
    PaintBox1->SetAlign(alClient);
    FocusRect = new TPaintBox(this, Panel4);
    Panel2 = new TPanel(this, this);
    Panel2->SetBorderSingle(true);
    Panel2->SetHeight(86);
    Panel2->SetAlign(alBottom);
    Shape2 = new TShape(this, Panel2);
    Shape2->SetBounds(278, 3, 23, 23);
    Shape2->SetHint("Current transparent color");
    Shape2->SetShowHint(true);
    CheckBox1 = new TCheckBox(this, Panel2);
    CheckBox1->SetBounds(310, 6, 170, 18);
    CheckBox1->SetCaption("Fill windows in Desktop Grid");
    ComboBox1 = new TComboBox(this, Panel2);
    ComboBox1->SetBounds(104, 31, 139, 200);
    ComboBox1->SetHint("Available images in skins directory");
    ComboBox1->SetShowHint(true);
    Panel3 = new TPanel(this, this);
    Panel3->BevelRaised = false;
    Panel3->SetHeight(17);
    Panel3->SetCaption("Skin editor");
    Panel3->SetColor(clActiveCaption);
    Panel3->Font()->SetStyle(fsBold);
    Panel3->Font()->SetColor(clCaptionText);
    Panel3->SetAlign(alTop);
    CreateSkinEditor();
    // Created without a parent control. DrawGrid1SelectCell uses its ColCount and RowCount as the
    // bounds of a valid desktop.
    DrawGrid1 = new TDrawGrid(this);
    Timer1 = new TTimer(this);
    Timer1->SetEnabled(false);
    // Both timers start off: FormShow turns the refresh on, and turns the auto hide on only when
    // AutoHideOnShow asks for it.
    Timer1->SetInterval(500);
    Timer2 = new TTimer(this);
    Timer2->SetEnabled(false);
    Timer2->SetInterval(3000);
    TopMostWindow1 = new TTopMostWindow(this);
    TopMostWindow1->SetAlwaysOnTop(true);
    FormShaper1 = new TFormShaper(this);

    // Events are wired only after every control exists, since the lambdas name controls such as
    // SpeedButton1 that CreateSkinButtons must create first.
    OnShow = [this](TObject* s) { FormShow(s); };
    OnHide = [this](TObject* s) { FormHide(s); };
    OnClose = [this](TObject* s) { FormClose(s); };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnDeactivate = [this](TObject* s) { FormDeactivate(s); };
    DrawGrid1->OnSelectCell = [this](TObject* s, int c, int r, bool& ok) { DrawGrid1SelectCell(s, c, r, ok); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    Timer2->OnTimer = [this](TObject* s) { Timer2Timer(s); };
    ComboBox1->OnChange = [this](TObject* s) { ComboBox1Change(s); };
    CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
    PaintBox1->OnPaint = [this](TObject* s) { PaintBox1Paint(s); };
    SpeedButton1->OnClick = [this](TObject* s) { SpeedButton1Click(s); };
    SpeedButton2->OnClick = [this](TObject* s) { SpeedButton2Click(s); };
    SpeedButton3->OnClick = [this](TObject* s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](TObject* s) { SpeedButton4Click(s); };
    SpeedButton7->OnClick = [this](TObject* s) { SpeedButton7Click(s); };
    SpeedButton8->OnClick = [this](TObject* s) { SpeedButton8Click(s); };
    SpeedButton9->OnClick = [this](TObject* s) { SpeedButton9Click(s); };
    SpeedButton10->OnClick = [this](TObject* s) { SpeedButton10Click(s); };
    SpeedButton11->OnClick = [this](TObject* s) { SpeedButton11Click(s); };
    SpeedButton12->OnClick = [this](TObject* s) { SpeedButton12Click(s); };
    SpeedButton13->OnClick = [this](TObject* s) { SpeedButton13Click(s); };
    SpeedButton14->OnClick = [this](TObject* s) { SpeedButton14Click(s); };
    Image1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState k, int x, int y) { Image1MouseDown(s, b, k, x, y); };
    Label2->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState k, int x, int y) { Label2MouseDown(s, b, k, x, y); };
    Panel3->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState k, int x, int y) { Panel3MouseDown(s, b, k, x, y); };
    // The grid: the frame's handlers take its points in grid-panel pixels, as the grid's.
    PaintBox1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState k, int x, int y) { DrawGrid1MouseDown(s, b, k, x, y); };
    PaintBox1->OnMouseMove = [this](TObject* s, TShiftState k, int x, int y) { PaintBox1MouseMove(s, k, x, y); };
    PaintBox1->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState k, int x, int y) { Shape1MouseUp(s, b, k, x, y); };
    FocusRect->OnPaint = [this](TObject* s) { FocusRectPaint(s); };
    // FocusRect reports points in its own pixels, and adding its Left and Top turns them into
    // Panel4's. For example, a press at (5,5) in a frame placed at (40,30) reaches
    // DrawGrid1MouseDown as (45,35).
    FocusRect->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState k, int x, int y) {
        DrawGrid1MouseDown(s, b, k, x + FocusRect->Left(), y + FocusRect->Top());
    };
    FocusRect->OnMouseMove = [this](TObject* s, TShiftState k, int x, int y) { PaintBox1MouseMove(s, k, x + FocusRect->Left(), y + FocusRect->Top()); };
    FocusRect->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState k, int x, int y) {
        Shape1MouseUp(s, b, k, x + FocusRect->Left(), y + FocusRect->Top());
    };
    // Image2 is aligned to the whole of Panel4, so its points pass through unchanged.
    Image2->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState k, int x, int y) { DrawGrid1MouseDown(s, b, k, x, y); };
    // A mini-window drag holds the mouse on the grid panel: a release anywhere
    // ends it, and so does losing the capture.
    Panel4->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState k, int x, int y) { Shape1MouseUp(s, b, k, x, y); };
    // Losing the capture ends the drag without a release to handle, so no mouse position is
    // needed.
    Panel4->OnCaptureLost = [](TObject*) { EndMiniDrag(); };
}

// Builds the twelve skin buttons from the table, in the table's order, as one row at y = 101, just
// right of Label2.
void TOlvMonitor::CreateSkinButtons() {
    struct ButtonSpec {
        TSpeedButton** Button;
        int Tag;
        const char* Caption;
        const char* Face;
        BYTE Charset;
        const char* Hint;
    };
    // The skin file lists the buttons' sections in this order.
    const ButtonSpec kButtons[] = {
        {&SpeedButton1, 1, "X", "MS Sans Serif", DEFAULT_CHARSET, "Close Desktop Monitor"},
        {&SpeedButton8, 1, "?", "MS Sans Serif", DEFAULT_CHARSET, "Help"},
        {&SpeedButton7, 1, "p", "Stars1", SYMBOL_CHARSET, "About"},
        {&SpeedButton3, 1, "\x8F", "Shapes1", SYMBOL_CHARSET, "Sticky Windows"},
        {&SpeedButton4, 1, "\x83", "Stars1", SYMBOL_CHARSET, "Options"},
        {&SpeedButton13, 2, "5", "Orbit-B BT", DEFAULT_CHARSET, "Icon desktop 5"},
        {&SpeedButton9, 2, "1", "Orbit-B BT", DEFAULT_CHARSET, "Icon desktop 1"},
        {&SpeedButton11, 2, "3", "Orbit-B BT", DEFAULT_CHARSET, "Icon desktop 3"},
        {&SpeedButton12, 2, "4", "Orbit-B BT", DEFAULT_CHARSET, "Icon desktop 4"},
        {&SpeedButton14, 2, "6", "Orbit-B BT", DEFAULT_CHARSET, "Icon desktop 6"},
        {&SpeedButton10, 2, "2", "Orbit-B BT", DEFAULT_CHARSET, "Icon desktop 2"},
        {&SpeedButton2, 1, "<", "Shapes1", SYMBOL_CHARSET, "Menu"},
    };
    int n = 0;
    for (const ButtonSpec& wanted : kButtons) {
        auto* button = new TSpeedButton(this, Panel1);
        button->Tag = wanted.Tag;
        // Each button is 16 pixels wide on a 17-pixel step: n = 0 lands at x 30, and n = 11 (the
        // menu button) at x 217.
        button->SetBounds(30 + 17 * n++, 101, 16, 16);
        button->SetCaption(wanted.Caption);
        button->Font()->SetName(wanted.Face);
        button->Font()->SetCharset(wanted.Charset);
        button->Font()->SetStyle(fsBold);
        button->Font()->SetColor(kButtonTextColor);
        button->SetHint(wanted.Hint);
        button->SetShowHint(true);
        // Tag 2 buttons share GroupIndex 5, so they act as one group in which only one button is
        // down at a time.
        if (wanted.Tag == 2) button->GroupIndex = 5;
        *wanted.Button = button;
    }
    // Icon desktop 1 starts as the pressed button of that group.
    SpeedButton9->SetDown(true);
}

LRESULT TOlvMonitor::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // A close request from outside (Alt+F4, another program) takes the exit
    // path, which brings the parked windows back before the program ends; the
    // exit path itself closes the form directly.
    if (Msg == WM_CLOSE && Olv) {
        Olv->close1Click(this);
        return 0;
    }
    // Any other message, and WM_CLOSE while Olv is null, goes to TForm's own handling.
    return TForm::WndProc(Msg, WParam, LParam);
}

void TOlvMonitor::FormShow(TObject* Sender) {
    (void)Sender;
    // The tray menu offers closing the monitor while it shows and showing it while it is hidden;
    // FormHide swaps the two items back.
    Olv->CloseDesktopMonitor1->Visible = true;
    Olv->ShowDesktop1->Visible = false;
    Timer2->SetEnabled(false);
    Timer1->SetEnabled(true);
    // The auto hide follows the flag for this one show, and clearing the flag keeps later shows
    // from arming it.
    Timer2->SetEnabled(AutoHideOnShow);
    AutoHideOnShow = false;
    HideTaskBarButton();
    Application->ProcessMessages();
}

void TOlvMonitor::FormHide(TObject* Sender) {
    (void)Sender;
    EndMiniDrag();  // before its mini window is freed and the refresh stops
    Olv->CloseDesktopMonitor1->Visible = false;
    Olv->ShowDesktop1->Visible = true;
    Timer1->SetEnabled(false);
    // Frees the controls Panel4 owns, which are the mini windows. Each pass deletes index 0, so
    // the count read once at the start covers them all as the list shrinks.
    for (int n = Panel4->ComponentCount(); n > 0; --n) delete Panel4->Components(0);
    HideTaskBarButton();
    Application->ProcessMessages();
}

// Closing only hides the form: it stays alive, and FormHide does the cleanup.
void TOlvMonitor::FormClose(TObject* Sender) {
    (void)Sender;
    Hide();
}

// Panel3 stands in for a title bar, so it follows the active and inactive caption colours as the
// form gains and loses focus.
void TOlvMonitor::FormActivate(TObject* Sender) {
    (void)Sender;
    Panel3->SetColor(clActiveCaption);
}

void TOlvMonitor::FormDeactivate(TObject* Sender) {
    (void)Sender;
    Panel3->SetColor(clInactiveCaption);
}

// Repaints the grid panel so it reflects the box's new state.
void TOlvMonitor::CheckBox1Click(TObject* Sender) {
    (void)Sender;
    Panel4->Invalidate();
}

// After the editor opens, the refresh runs once more and then the timer stops itself; OKClick and
// CancelClick start it again.
void TOlvMonitor::Timer1Timer(TObject* Sender) {
    (void)Sender;
    RefreshMonitor();
    if (SkinEditing) Timer1->SetEnabled(false);
}

// Hides the form once the cursor leaves it. With Left 100 and Width 468, x from 101 to 567 counts
// as inside, while 100 and 568 count as outside.
void TOlvMonitor::Timer2Timer(TObject* Sender) {
    (void)Sender;
    POINT p;
    GetCursorPos(&p);
    // The form's rectangle, not its shape; its left column and top row count as outside.
    bool inside = Left() < p.x && p.x < Left() + Width() && Top() < p.y && p.y < Top() + Height();
    if (inside) return;
    Hide();
    // FormHide leaves Timer2 running, so it is stopped here after the hide.
    Timer2->SetEnabled(false);
}

void TOlvMonitor::SpeedButton1Click(TObject* Sender) {
    (void)Sender;
    Hide();
}

// Opens the tray's menu just under the menu button, turning the button's point from form client
// coordinates into screen coordinates.
void TOlvMonitor::SpeedButton2Click(TObject* Sender) {
    (void)Sender;
    POINT p = ClientToScreen(POINT{SpeedButton2->Left(), SpeedButton2->Top() + SpeedButton2->Height()});
    Olv->PopupMenu1->Popup(p.x, p.y);
}

// These buttons reuse the tray form's handlers and pass the button as Sender.
void TOlvMonitor::SpeedButton3Click(TObject* Sender) { Olv->setstickywindows1Click(Sender); }

void TOlvMonitor::SpeedButton4Click(TObject* Sender) { Olv->test1Click(Sender); }

void TOlvMonitor::SpeedButton7Click(TObject* Sender) { Olv->About1Click(Sender); }

void TOlvMonitor::SpeedButton8Click(TObject* Sender) { Olv->Help1Click(Sender); }

// Starts the system's window move as if the press were on a caption. Capture is released first so
// that the move loop can take the mouse.
void TOlvMonitor::DragWindow(TMouseButton Button) {
    // The system's move loop ends only at a left release: started by another
    // button it would hold the mouse until the next left click, and the
    // picture's right-click menu would never open.
    if (Button != mbLeft) return;
    ReleaseCapture();
    SendMessageA(Handle(), WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
}

// In the editor, a press on the picture clears the selection or completes a colour pick; otherwise
// it moves the window.
void TOlvMonitor::Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    (void)Sender, (void)Shift;
    if (SkinEditing) ImageEditorPress(X, Y);
    else DragWindow(Button);
}

// In the editor, the label is selected like any other element, and Ctrl adds it to the selection;
// otherwise a press moves the window.
void TOlvMonitor::Label2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    (void)Sender, (void)X, (void)Y;
    if (SkinEditing) SelectElement(Label2, Shift);
    else DragWindow(Button);
}

// The editor's title bar moves the window whether or not editing is under way.
void TOlvMonitor::Panel3MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    (void)Sender, (void)Shift, (void)X, (void)Y;
    DragWindow(Button);
}

// All checks run before CanSelect is set true. A negative cell, a cell beyond ColCount or
// RowCount, or a request during a switch leaves the selection as it was.
void TOlvMonitor::DrawGrid1SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect) {
    (void)Sender;
    // A switch asked for inside another (from a message box's loop) is refused.
    if (ACol < 0 || ARow < 0 || ACol >= DrawGrid1->ColCount() || ARow >= DrawGrid1->RowCount() || SwitchUnderWay) {
        CanSelect = false;
        return;
    }
    CanSelect = true;

    // Constructed only after the checks pass, it stays alive until the handler returns, spanning
    // the sound, the switch, the refresh and a possible hide.
    TSwitchUnderWay underWay(Olv->Timer2);

    PlaySwitchSound();
    // SwitchDesktop takes offsets from the old position: moving from (1,0) to cell (0,2) gives dc
    // = -1 and dr = 2. The new position is stored first, so the refresh and the label already see
    // (0,2).
    int dc = ACol - CurDeskX, dr = ARow - CurDeskY;
    CurDeskX = ACol;
    CurDeskY = ARow;
    SwitchDesktop(dc, dr);
    RefreshMonitor();
    Label2->SetCaption("(" + std::to_string(CurDeskX) + "," + std::to_string(CurDeskY) + ")");
    // Hides after the switch only when the tray menu's close-when-selected item is checked.
    if (Olv->Closewhenselected1->Checked) Hide();
}
