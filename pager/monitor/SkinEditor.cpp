// The skin editor's handlers: opening it, selecting elements, their colours
// and fonts, the transparent-colour pick, a new file name, OK and Cancel.
#include "monitor/OlvMonitor.h"

#include <algorithm>

#include "app/StartFolder.h"
#include "monitor/MiniWindows.h"
#include "monitor/OKBottomDlg.h"
#include "monitor/SkinEditorFiles.h"
#include "monitor/Skins.h"
#include "options/OptionsDlg.h"
#include "tray/Olv.h"

// Set when the editor opens and replaced by a new name. OKClick saves under it and adds it to the
// options dialog's skin list.
std::string EditedSkinName;
// Set by the Set Transparent Color button, so the next press on the picture takes a colour. A
// successful pick, OK and Cancel clear it.
bool PickingTransparent = false;

namespace {

// Tags 1 and 2 mark the skin buttons; Label2 (Tag 3) and the grid panel fall outside this test.
bool IsSkinButton(TComponent* Component) { return Component->Tag == 1 || Component->Tag == 2; }

// Keeps the options dialog's skin choice disabled while the editor is open; OK and Cancel enable
// it again.
void EnableSkinChoice(bool Value) {
    OptionsDlg->Button2->SetEnabled(Value);
    OptionsDlg->ComboBox1->SetEnabled(Value);
}

}  // namespace

// Opens the skin editor on the monitor. The shaper is turned off so that the full rectangle shows,
// including the editor's two panels.
void TOptionsDlg::Button2Click(TObject* Sender) {
    (void)Sender;
    TOlvMonitor* monitor = OlvMonitor;
    if (!monitor->Visible()) monitor->Show();
    monitor->Timer2->SetEnabled(false);
    monitor->FormShaper1->SetActive(false);
    TBitmap* picture = monitor->FormShaper1->MaskedPicture.Picture();
    // The form grows to fit the picture plus the editor's two panels, but never below the editor's
    // size. A 300 by 200 picture gives max(397,300) = 397 by max(304, 200+86+17) = 304; a 500 by
    // 400 picture gives 500 by 503.
    const int width = std::max(kEditorWidth, picture->Width());
    const int height = std::max(kEditorHeight, picture->Height() + monitor->Panel2->Height() + monitor->Panel3->Height());
    monitor->SetBounds(monitor->Left(), monitor->Top(), width, height);
    monitor->Panel2->Show();
    monitor->Panel3->Show();
    monitor->StretchHandle1->Attach(monitor->Panel4);
    SkinEditing = true;
    // The monitor's picture list is filled from the skin directory the options dialog names,
    // keeping the current picture selected when it is found.
    FillPictureList(monitor->ComboBox1, FromStartFolder(OptionsDlg->Edit1->Text()));
    // ComboBox1 here is the options dialog's own skin list, so the skin being edited is the one
    // chosen there.
    EditedSkinName = ComboBox1->Text();
    monitor->Panel3->SetCaption("Skin editor - [" + EditedSkinName + "]");
    EnableSkinChoice(false);
}

// Without Ctrl the selection is cleared first; with Ctrl the element joins it. The colour button
// is enabled for any element.
void TOlvMonitor::SelectElement(TControl* Element, TShiftState Shift) {
    if (!(Shift & ssCtrl)) StretchHandle1->Detach();
    StretchHandle1->Attach(Element);
    SpeedButton15->SetEnabled(true);
    // The font button follows the element pressed last: function buttons keep their font.
    SpeedButton16->SetEnabled(Element->Tag == 2 || Element->Tag == 3);
}

// Works like SelectElement for the grid panel, which always allows a font and also redoes its
// background copy.
void TOlvMonitor::SelectGridPanel(TShiftState Shift) {
    if (!(Shift & ssCtrl)) StretchHandle1->Detach();
    StretchHandle1->Attach(Panel4);
    SpeedButton15->SetEnabled(true);
    SpeedButton16->SetEnabled(true);
    CopyGridBackground();
}

// Shared press handler: Sender is the pressed control, and it is selected only while editing.
void TOlvMonitor::SpeedButton1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    (void)Button, (void)X, (void)Y;
    if (SkinEditing) SelectElement(static_cast<TControl*>(Sender), Shift);
}

// A press on the background drops the selection, leaving the colour and font buttons nothing to
// act on, so both are disabled.
void TOlvMonitor::ImageEditorPress(int X, int Y) {
    StretchHandle1->Detach();
    SpeedButton15->SetEnabled(false);
    SpeedButton16->SetEnabled(false);
    CopyGridBackground();
    if (PickingTransparent) CompletePick(X, Y);
}

// Presses on Panel1 matter only while a pick is pending, and CompletePick ignores points off the
// picture.
void TOlvMonitor::Panel1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    (void)Sender, (void)Button, (void)Shift;
    if (PickingTransparent) CompletePick(X, Y);
}

// Shows or hides each skin button (found by Tag among the form's components), the grid panel and
// the label, so that a pick sees the bare picture.
void TOlvMonitor::SetElementsVisible(bool Value) {
    for (int i = 0; i < ComponentCount(); ++i)
        if (IsSkinButton(Components(i))) static_cast<TControl*>(Components(i))->SetVisible(Value);
    Panel4->SetVisible(Value);
    Label2->SetVisible(Value);
}

// Clears the selection and hides the elements, so the next press on the picture takes its colour.
void TOlvMonitor::SpeedButton17Click(TObject* Sender) {
    (void)Sender;
    StretchHandle1->Detach();
    PickingTransparent = true;
    SetElementsVisible(false);
}

// For a 300 by 200 picture, (300,10) is off the picture and leaves the pick pending. (299,10) sets
// Shape2 to that pixel's colour, which OKClick later makes the shaper's mask colour.
void TOlvMonitor::CompletePick(int X, int Y) {
    TBitmap* picture = Image1->Picture();
    // Off the picture there is no colour to take: the pick waits for a press on it.
    if (X < 0 || Y < 0 || X >= picture->Width() || Y >= picture->Height()) return;
    Shape2->SetBrushColor(picture->Canvas()->Pixels(X, Y));
    EndPick();
}

// Ends a pick, whether it was completed or cut short by OK or Cancel, and releases the toggle
// button.
void TOlvMonitor::EndPick() {
    SetElementsVisible(true);
    PickingTransparent = false;
    SpeedButton17->SetDown(false);
}

// With the grid panel alone selected, the button opens the grid-colour menu. Otherwise one colour
// dialog, seeded from the first selected element, recolours every selected element, and the grid
// panel takes the colour as its line colour.
void TOlvMonitor::SpeedButton15Click(TObject* Sender) {
    (void)Sender;
    if (StretchHandle1->GetChildCount() == 1 && StretchHandle1->GetChild(0) == Panel4) {
        POINT p = ClientToScreen(POINT{SpeedButton15->Left(), SpeedButton15->Top() + SpeedButton15->Height()});
        PopupMenu1->Popup(Panel2->Left() + p.x, Panel2->Top() + p.y);
        return;
    }
    if (StretchHandle1->GetChildCount() > 0) {
        TControl* first = StretchHandle1->GetChild(0);
        ColorDialog1->Color = first == Panel4 ? GridLineColor : first->Font()->Color();
    }
    if (!ColorDialog1->Execute(Handle())) return;
    for (int i = 0; i < StretchHandle1->GetChildCount(); ++i) {
        TControl* element = StretchHandle1->GetChild(i);
        if (element == Panel4) {
            GridLineColor = ColorDialog1->Color;
            PaintBox1->Invalidate();
        } else {
            element->Font()->SetColor(ColorDialog1->Color);
            element->Invalidate();
        }
    }
}

void TOlvMonitor::DesktopGridLineColor1Click(TObject* Sender) {
    (void)Sender;
    ColorDialog1->Color = GridLineColor;
    if (ColorDialog1->Execute(Handle())) GridLineColor = ColorDialog1->Color;
    PaintBox1->Invalidate();
}

// Only the stored colour changes; nothing is repainted here.
void TOlvMonitor::DesktopGridHighlightColor1Click(TObject* Sender) {
    (void)Sender;
    ColorDialog1->Color = GridHilightColor;
    if (ColorDialog1->Execute(Handle())) GridHilightColor = ColorDialog1->Color;
}

void TOlvMonitor::DesktopGridTextColor1Click(TObject* Sender) {
    (void)Sender;
    ColorDialog1->Color = GridTextColor;
    if (!ColorDialog1->Execute(Handle())) return;
    GridTextColor = ColorDialog1->Color;
    Panel4->Font()->SetColor(GridTextColor);
}

// The new fill colour goes to every control Panel4 owns, which are the mini windows.
void TOlvMonitor::DesktopGridFillWindowsColor1Click(TObject* Sender) {
    (void)Sender;
    ColorDialog1->Color = GridFillColor;
    if (!ColorDialog1->Execute(Handle())) return;
    GridFillColor = ColorDialog1->Color;
    for (int i = 0; i < Panel4->ComponentCount(); ++i)
        if (auto* mini = dynamic_cast<TControl*>(Panel4->Components(i))) mini->SetColor(GridFillColor);
}

// Only the font's size and name are applied, and only to icon buttons, the label and the grid
// panel. Other selected elements keep their font, and the font's colour and style stay as they
// were.
void TOlvMonitor::SpeedButton16Click(TObject* Sender) {
    (void)Sender;
    if (StretchHandle1->GetChildCount() > 0) FontDialog1->Font.Assign(*StretchHandle1->GetChild(0)->Font());
    if (!FontDialog1->Execute(Handle())) return;
    for (int i = 0; i < StretchHandle1->GetChildCount(); ++i) {
        TControl* element = StretchHandle1->GetChild(i);
        if (element->Tag != 2 && element->Tag != 3 && element != Panel4) continue;
        element->Font()->SetSize(FontDialog1->Font.Size());
        element->Font()->SetName(FontDialog1->Font.Name());
        element->Invalidate();
    }
}

// Asks for a new skin name until one passes the checks or the prompt is cancelled. An empty name
// skips the checks and, through NewSkinFileName, changes nothing.
void TOlvMonitor::SpeedButton19Click(TObject* Sender) {
    (void)Sender;
    std::string typed;
    for (;;) {
        if (OKBottomDlg->ShowModal() != mrOk) return;
        typed = OKBottomDlg->Edit1->Text();
        const std::string fault = typed.empty() ? "" : SkinNameFault(typed, FromStartFolder(OptionsDlg->Edit1->Text()));
        if (fault.empty()) break;
        // The prompt comes back with the name, for the user to mend it.
        Application->MessageBox(fault, "Error", MB_OK | MB_ICONWARNING);
    }
    std::string name = NewSkinFileName(EditedSkinName, typed);
    if (name.empty()) return;
    EditedSkinName = name;
    Panel3->SetCaption("Skin editor - [" + EditedSkinName + "]");
}

// Redoes the grid background copy when a selected panel has moved or been resized, once for each
// such panel.
void TOlvMonitor::StretchHandle1Moved(TObject* Sender) {
    (void)Sender;
    for (int i = 0; i < StretchHandle1->GetChildCount(); ++i)
        if (dynamic_cast<TPanel*>(StretchHandle1->GetChild(i))) CopyGridBackground();
}

void TOlvMonitor::OKClick(TObject* Sender) {
    // The refilled picture list may not hold the picture in use (another
    // extension, or the file has gone): the skin then keeps naming it, so
    // that it loads again.
    if (ComboBox1->ItemIndex() < 0 && !PictureInForce().empty()) {
        ComboBox1->Insert(0, PictureInForce());
        ComboBox1->SetItemIndex(0);
    }
    // The skin is saved first, then editing winds down. A pending pick ends, the skin is added to
    // the options list if new and selected there, and the window is shaped again with Shape2's
    // colour as the mask.
    SaveSkin(SkinFilePath(EditedSkinName));
    if (PickingTransparent) EndPick();
    TComboBox* skins = OptionsDlg->ComboBox1;
    if (skins->Text() != EditedSkinName) {
        skins->Add(EditedSkinName);
        skins->SetItemIndex(skins->IndexOf(EditedSkinName));
    }
    KeptSkinChoice = skins->Text();
    Timer1->SetEnabled(true);
    StretchHandle1->Detach();
    Panel2->Hide();
    Panel3->Hide();
    FormShaper1->MaskedPicture.SetMaskColor(Shape2->Brush.Color);
    FormShaper1->SetActive(true);
    FormShaper1->MaskedPicture.Changed();
    Olv->Desktopsize1Click(Sender);
    CopyGridBackground();
    SkinEditing = false;
    EnableSkinChoice(true);
}

// Discards the edits by reloading the skin the options dialog names. A failed load is reported,
// but the editor still closes.
void TOlvMonitor::CancelClick(TObject* Sender) {
    if (PickingTransparent) EndPick();
    Timer1->SetEnabled(true);
    StretchHandle1->Detach();
    SkinEditing = false;
    Panel2->Hide();
    Panel3->Hide();
    FormShaper1->SetActive(true);
    // The editor closes whether or not the skin comes back, and the skin list
    // must be usable again either way.
    try {
        (void)LoadSkin(SkinFilePath(OptionsDlg->ComboBox1->Text()));
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    Olv->Desktopsize1Click(Sender);
    EnableSkinChoice(true);
}
