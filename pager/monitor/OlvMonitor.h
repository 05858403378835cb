#pragma once

#include <Buttons.h>
#include <ExtCtrls.h>
#include <FormShaper.h>
#include <Forms.h>
#include <Grids.h>
#include <StdCtrls.h>

#include <TopWnd.h>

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

    // Go to desktop (ACol, ARow).
    void DrawGrid1SelectCell(TObject* Sender, int ACol, int ARow, bool& CanSelect);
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
    // Loads the picture the picture list names (Skins.cpp).
    void ComboBox1Change(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    // The grid lines (GridPaint.cpp).
    void PaintBox1Paint(TObject* Sender);
    // Presses that drag the window with the system's move loop.
    void Image1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Label2MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Panel3MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
    void CreateSkinButtons();
    void DragWindow();
};

extern TOlvMonitor* OlvMonitor;
// Set when the monitor was opened from the tray and hides once the cursor leaves it.
extern bool AutoHideOnShow;
