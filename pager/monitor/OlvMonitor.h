// TOlvMonitor, the desktop monitor and main form.
#pragma once

#include <Buttons.h>
#include <Dialogs.h>
#include <ExtCtrls.h>
#include <FormShaper.h>
#include <Forms.h>
#include <Grids.h>
#include <Menus.h>
#include <StdCtrls.h>
#include <ToolWin.h>

#include <Handles.h>
#include <TopWnd.h>

// The skin editor's size for a picture that fits in it; a larger picture
// makes it larger.
constexpr int kEditorWidth = 397;
constexpr int kEditorHeight = 304;

// The desktop monitor, the main form: the skin picture with the desktop grid,
// the coordinates label and twelve skin buttons on it. Its invisible layout
// grid holds the desktop cells; selecting a cell of it is the one way to
// change desktops.
class TOlvMonitor : public TForm {
public:
    explicit TOlvMonitor(TComponent* Owner);

    // Components, in the order the skin and the painting rely on.
    TPanel* Panel1;  // everything the skin places
    TImage* Image1;  // the skin picture
    // The skin buttons: Tag 1 function buttons, Tag 2 the icon-desktop group.
    TSpeedButton* SpeedButton1;   // "X"
    TSpeedButton* SpeedButton8;   // "?"
    TSpeedButton* SpeedButton7;   // About
    TSpeedButton* SpeedButton3;   // Sticky Windows
    TSpeedButton* SpeedButton4;   // Options
    TSpeedButton* SpeedButton13;  // icon desktop 5
    TSpeedButton* SpeedButton9;   // icon desktop 1
    TSpeedButton* SpeedButton11;  // icon desktop 3
    TSpeedButton* SpeedButton12;  // icon desktop 4
    TSpeedButton* SpeedButton14;  // icon desktop 6
    TSpeedButton* SpeedButton10;  // icon desktop 2
    TSpeedButton* SpeedButton2;   // "<" menu
    TLabel* Label2;               // coordinates of the current desktop
    TPanel* Panel4;               // the grid panel
    TImage* Image2;               // the skin picture under the grid panel
    TPaintBox* PaintBox1;         // grid lines; takes the presses on the grid
    TPaintBox* FocusRect;         // frame of the current desktop's cell
    TPanel* Panel2;               // the skin editor's tool area
    TShape* Shape2;               // the transparent colour as the editor holds it
    TCheckBox* CheckBox1;         // "Fill windows in Desktop Grid"
    TComboBox* ComboBox1;         // the pictures of the skin directory
    TPanel* Panel3;               // the skin editor's title bar
    TDrawGrid* DrawGrid1;
    TTimer* Timer1;  // 500 ms refresh
    TTimer* Timer2;  // 3000 ms auto hide, off until armed
    TTopMostWindow* TopMostWindow1;  // follows "Monitor Always On Top"
    TFormShaper* FormShaper1;        // cuts the window to the skin picture

    // The skin editor: the selection handle over Panel1's elements, and the
    // tool bars of Panel2, which take Shape2, CheckBox1 and ComboBox1 in.
    TStretchHandle* StretchHandle1;
    TToolBar* ToolBar2;
    TSpeedButton* SpeedButton19;  // "Create new skin from current."
    TSpeedButton* SpeedButton16;  // "Set font for selected"
    TSpeedButton* SpeedButton15;  // "Select color for selected"
    TSpeedButton* SpeedButton17;  // "Set Transparent Color", a toggle
    TToolBar* ToolBar1;
    TLabel* Label1;               // "Background Image:"
    TToolBar* ToolBar3;
    TButton* OK;
    TButton* Cancel;
    TPopupMenu* PopupMenu1;  // the grid colours
    TMenuItem* DesktopGridLineColor1;
    TMenuItem* DesktopGridHighlightColor1;
    TMenuItem* DesktopGridTextColor1;
    TMenuItem* DesktopGridFillWindowsColor1;
    TColorDialog* ColorDialog1;
    TFontDialog* FontDialog1;

    // Go to desktop (ACol, ARow).
    void DrawGrid1SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
    // Swap to icon desktop 1 to 6 (IconDesktops.cpp).
    void SpeedButton9Click(TObject* Sender);
    void SpeedButton10Click(TObject* Sender);
    void SpeedButton11Click(TObject* Sender);
    void SpeedButton12Click(TObject* Sender);
    void SpeedButton13Click(TObject* Sender);
    void SpeedButton14Click(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    void FormClose(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormDeactivate(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void Timer2Timer(TObject* Sender);
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);
    void SpeedButton7Click(TObject* Sender);
    void SpeedButton8Click(TObject* Sender);
    // Loads the picture the picture list names; the list goes back to the
    // picture in force when it fails (Skins.cpp).
    void ComboBox1Change(TObject* Sender);
    // Decodes the skin directory's picture Name into the shaper's bitmap,
    // which keeps its picture when the file fails; the loader's error passes.
    void LoadSkinPicture(const std::string& Name);
    // Shows the shaper's bitmap: the background, the grid's copy, and the
    // window's size and shape (a fixed size in the editor).
    void ShowSkinPicture();
    void CheckBox1Click(TObject* Sender);
    // The grid lines (GridPaint.cpp).
    void PaintBox1Paint(TObject* Sender);
    // Presses that drag the window with the system's move loop.
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Label2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Panel3MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // The skin editor.
    void SpeedButton1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Panel1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void SpeedButton15Click(TObject* Sender);
    void SpeedButton16Click(TObject* Sender);
    void SpeedButton17Click(TObject* Sender);
    void SpeedButton19Click(TObject* Sender);
    void DesktopGridLineColor1Click(TObject* Sender);
    void DesktopGridHighlightColor1Click(TObject* Sender);
    void DesktopGridTextColor1Click(TObject* Sender);
    void DesktopGridFillWindowsColor1Click(TObject* Sender);
    void StretchHandle1Moved(TObject* Sender);
    void OKClick(TObject* Sender);
    void CancelClick(TObject* Sender);

    // The mini windows and the presses on the grid (MiniPaint.cpp, MiniDrag.cpp, GridPresses.cpp).
    void PaintBox2Paint(TObject* Sender);
    void FocusRectPaint(TObject* Sender);
    void Shape1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Shape1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Shape1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PaintBox1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    // Presses on the grid away from the mini windows, X and Y in grid-panel pixels.
    void DrawGrid1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    // The skin editor's selection of the grid panel.
    void SelectGridPanel(TShiftState Shift);

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
    void CreateSkinButtons();
    void DragWindow(TMouseButton Button);
    // The skin editor's components and their events.
    void CreateSkinEditor();
    // A press on an element in the editor: it becomes the selection, or joins
    // it with Ctrl.
    void SelectElement(TControl* Element, TShiftState Shift);
    // A press on the background image in the editor.
    void ImageEditorPress(int X, int Y);
    // Takes the transparent colour from the picture's pixel (X, Y); a point
    // off the picture leaves the pick pending.
    void CompletePick(int X, int Y);
    // Shows the elements again and releases "Set Transparent Color".
    void EndPick();
    void SetElementsVisible(bool Value);
};

extern TOlvMonitor* OlvMonitor;
// Set when the monitor was opened from the tray and hides once the cursor leaves it.
extern bool AutoHideOnShow;
// The skin file name, with extension, under which the skin editor's OK saves.
extern std::string EditedSkinName;
// A pick of the transparent colour is pending.
extern bool PickingTransparent;
