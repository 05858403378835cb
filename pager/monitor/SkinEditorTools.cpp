// The skin editor's components on the monitor: the selection handle, the tool
// bars with their glyphs (taking in the swatch, the fill box and the picture
// list), the grid colour menu and the two common dialogs.
#include "monitor/OlvMonitor.h"

#include <algorithm>

namespace {

// Pictures of the editor's three glyph buttons, drawn on a 16 x 16 cell in
// Ink; the glyph's bottom-left pixel colour (kClear) stays transparent.
constexpr COLORREF kClear = RGB(255, 0, 255);

void DrawNewSkin(HDC DC, int X, COLORREF Ink, bool Enabled) {
    // A page with a star at its corner.
    HPEN pen = CreatePen(PS_SOLID, 1, Ink);
    HGDIOBJ oldPen = SelectObject(DC, pen);
    HGDIOBJ oldBrush = SelectObject(DC, GetStockObject(WHITE_BRUSH));
    Rectangle(DC, X + 3, 2, X + 13, 15);
    SelectObject(DC, oldBrush);
    SelectObject(DC, oldPen);
    DeleteObject(pen);
    HBRUSH star = CreateSolidBrush(Enabled ? RGB(255, 200, 0) : Ink);
    RECT across{X + 9, 3, X + 16, 6}, down{X + 11, 1, X + 14, 8};
    FillRect(DC, &across, star);
    FillRect(DC, &down, star);
    DeleteObject(star);
}

void DrawFont(HDC DC, int X, COLORREF Ink, bool Enabled) {
    (void)Enabled;
    // Smoothed edges would mix with the transparent colour.
    HFONT font = CreateFontA(-15, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY, 0, "Times New Roman");
    HGDIOBJ old = SelectObject(DC, font);
    SetBkMode(DC, TRANSPARENT);
    SetTextColor(DC, Ink);
    RECT cell{X, 0, X + 16, 16};
    DrawTextA(DC, "A", 1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(DC, old);
    DeleteObject(font);
}

void DrawColours(HDC DC, int X, COLORREF Ink, bool Enabled) {
    // Three paint pots.
    const COLORREF kPaints[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
    const POINT kPlaces[] = {{1, 2}, {8, 2}, {4, 9}};
    for (int i = 0; i < 3; ++i) {
        HBRUSH paint = CreateSolidBrush(Enabled ? kPaints[i] : RGB(192, 192, 192));
        HPEN pen = CreatePen(PS_SOLID, 1, Ink);
        HGDIOBJ oldPen = SelectObject(DC, pen), oldBrush = SelectObject(DC, paint);
        Rectangle(DC, X + kPlaces[i].x, kPlaces[i].y, X + kPlaces[i].x + 7, kPlaces[i].y + 6);
        SelectObject(DC, oldBrush);
        SelectObject(DC, oldPen);
        DeleteObject(pen);
        DeleteObject(paint);
    }
}

// Two cells side by side: the picture for the enabled button, then a grey
// one for the disabled button.
void MakeGlyph(TSpeedButton* Button, void (*Draw)(HDC, int, COLORREF, bool)) {
    Button->Glyph.SetSize(32, 16);
    HDC dc = Button->Glyph.Canvas()->Handle();
    HBRUSH clear = CreateSolidBrush(kClear);
    RECT all{0, 0, 32, 16};
    FillRect(dc, &all, clear);
    DeleteObject(clear);
    Draw(dc, 0, RGB(0, 0, 0), true);
    Draw(dc, 16, RGB(128, 128, 128), false);
    Button->NumGlyphs = 2;
}

template <class T>
T* Captioned(T* Control, const std::string& Caption) {
    Control->SetCaption(Caption);
    return Control;
}

// The width of a graphic control's caption in the face the system gives its font.
int CaptionWidth(TControl* Control) {
    const std::string caption = Control->Caption();
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, Control->Font()->Handle());
    SIZE size{};
    GetTextExtentPoint32A(screen, caption.c_str(), static_cast<int>(caption.size()), &size);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return size.cx;
}

}  // namespace

void TOlvMonitor::CreateSkinEditor() {
    StretchHandle1 = new TStretchHandle(this, Panel1);
    StretchHandle1->SetBounds(56, 28, 24, 24);

    ToolBar2 = new TToolBar(this, Panel2, 29, 25, 25);
    SpeedButton19 = ToolBar2->Add(new TSpeedButton(this, ToolBar2));
    SpeedButton19->SetHint("Create new skin from current.");
    MakeGlyph(SpeedButton19, DrawNewSkin);
    SpeedButton16 = ToolBar2->Add(new TSpeedButton(this, ToolBar2));
    SpeedButton16->SetHint("Set font for selected");
    MakeGlyph(SpeedButton16, DrawFont);
    SpeedButton15 = ToolBar2->Add(new TSpeedButton(this, ToolBar2));
    SpeedButton15->SetHint("Select color for selected");
    MakeGlyph(SpeedButton15, DrawColours);
    SpeedButton17 = Captioned(new TSpeedButton(this, ToolBar2), "Set Transparent Color");
    // Faces wider than the one the bars were drawn for get the room they need.
    ToolBar2->Add(SpeedButton17, std::max(124, CaptionWidth(SpeedButton17) + 8));
    SpeedButton17->SetHint("Click and select transparent color in bitmap");
    SpeedButton17->GroupIndex = 10;
    SpeedButton17->AllowAllUp = true;
    Shape2->SetParent(ToolBar2);
    ToolBar2->Add(Shape2, 23);
    ToolBar2->AddSeparator();
    CheckBox1->SetParent(ToolBar2);
    // What is left of the editor's narrowest width; where that is too narrow
    // for the text on one line, it takes two.
    SetWindowLongA(CheckBox1->Handle(), GWL_STYLE, GetWindowLongA(CheckBox1->Handle(), GWL_STYLE) | BS_MULTILINE);
    CheckBox1->SetHeight(27);
    ToolBar2->Add(CheckBox1, kEditorWidth - 2 * GetSystemMetrics(SM_CXBORDER) - ToolBar2->NextLeft());

    ToolBar1 = new TToolBar(this, Panel2, 26, 23, 22);
    Label1 = Captioned(new TLabel(this, ToolBar1), "Background Image:");
    Label1->SetHeight(13);
    ToolBar1->Add(Label1, CaptionWidth(Label1) + 6);
    ComboBox1->SetParent(ToolBar1);
    ToolBar1->Add(ComboBox1, 139);

    ToolBar3 = new TToolBar(this, Panel2, 25, 23, 22);
    OK = new TButton(this, ToolBar3);
    OK->SetHeight(22);
    ToolBar3->Add(Captioned(OK, "OK"), 75);
    Cancel = new TButton(this, ToolBar3);
    Cancel->SetHeight(22);
    ToolBar3->Add(Captioned(Cancel, "Cancel"), 75);
    // The system controls take the form's font.
    for (TWinControl* control : std::initializer_list<TWinControl*>{CheckBox1, ComboBox1, OK, Cancel})
        SendMessageA(control->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), FALSE);

    PopupMenu1 = new TPopupMenu(this);
    DesktopGridLineColor1 = new TMenuItem(this, "Desktop Grid Line Color");
    DesktopGridHighlightColor1 = new TMenuItem(this, "Desktop Grid Highlight Color");
    DesktopGridTextColor1 = new TMenuItem(this, "Desktop Grid Text Color");
    DesktopGridFillWindowsColor1 = new TMenuItem(this, "Desktop Grid  Windows Fill Color");
    PopupMenu1->Items = {DesktopGridLineColor1, DesktopGridHighlightColor1, DesktopGridTextColor1, DesktopGridFillWindowsColor1};
    ColorDialog1 = new TColorDialog(this);
    FontDialog1 = new TFontDialog(this);

    Panel1->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState k, int x, int y) { Panel1MouseDown(s, b, k, x, y); };
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* button = dynamic_cast<TSpeedButton*>(Components(i)); button && (button->Tag == 1 || button->Tag == 2))
            button->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState k, int x, int y) { SpeedButton1MouseDown(s, b, k, x, y); };
    SpeedButton15->OnClick = [this](TObject* s) { SpeedButton15Click(s); };
    SpeedButton16->OnClick = [this](TObject* s) { SpeedButton16Click(s); };
    SpeedButton17->OnClick = [this](TObject* s) { SpeedButton17Click(s); };
    SpeedButton19->OnClick = [this](TObject* s) { SpeedButton19Click(s); };
    DesktopGridLineColor1->OnClick = [this](TObject* s) { DesktopGridLineColor1Click(s); };
    DesktopGridHighlightColor1->OnClick = [this](TObject* s) { DesktopGridHighlightColor1Click(s); };
    DesktopGridTextColor1->OnClick = [this](TObject* s) { DesktopGridTextColor1Click(s); };
    DesktopGridFillWindowsColor1->OnClick = [this](TObject* s) { DesktopGridFillWindowsColor1Click(s); };
    StretchHandle1->OnMoved = [this](TObject* s) { StretchHandle1Moved(s); };
    OK->OnClick = [this](TObject* s) { OKClick(s); };
    Cancel->OnClick = [this](TObject* s) { CancelClick(s); };
}
