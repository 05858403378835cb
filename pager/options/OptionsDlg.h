// TOptionsDlg, the options dialog whose controls are the live configuration.
#pragma once

#include <CheckLst.h>
#include <ComCtrls.h>
#include <ExtDlgs.h>
#include <Forms.h>
#include <Menus.h>
#include <Spin.h>
#include <StdCtrls.h>

// The options dialog; its controls are the program's live configuration.
class TOptionsDlg : public TForm {
public:
    explicit TOptionsDlg(TComponent* Owner);
    ~TOptionsDlg() override;

    TPageControl* PageControl1;
    TTabSheet* TabSheet1;  // "General options"
    TTabSheet* TabSheet2;  // "Sticky windows"
    TTabSheet* TabSheet6;  // "Sticky windowclasses"
    TTabSheet* TabSheet7;  // "Compatibility mode"
    TTabSheet* TabSheet4;  // "Shortcut keys "
    TTabSheet* TabSheet5;  // "Wallpapers"
    TTabSheet* TabSheet3;  // "About"
    TButton* OKBtn;

    // General options
    TSpinEdit* SizeX;
    TSpinEdit* SizeY;
    TCheckBox* CheckBox1;  // "Auto hide monitor"
    TCheckBox* CheckBox3;  // "Auto switch to active window"
    TCheckBox* CheckBox4;  // "Monitor Always On Top"
    TCheckBox* CheckBox6;  // "Show window names in monitor"
    TCheckBox* HideAllWC;  // compatibility mode for every window
    TCheckBox* CheckBox2;  // "Mouse scroll"
    TTrackBar* TrackBar1;  // mouse scroll delay, milliseconds
    TEdit* Edit2;          // the switch sound
    TButton* Button1;      // "Select..."
    TComboBox* ComboBox1;  // the skin file name
    TButton* Button2;      // "Edit Skin..."
    TEdit* Edit1;          // the skin directory, never shown

    // Window lists
    TCheckListBox* StickyWList;   // captions of sticky windows
    TCheckListBox* StickyWCList;  // classes of sticky windows
    TCheckListBox* HiddenWCList;  // classes hidden instead of parked

    // Shortcut keys
    TCheckBox* CheckBox5;  // "Enable shortcut keys"
    TGroupBox* Modifiers;
    TCheckBox* CheckShift;
    TCheckBox* CheckControl;
    TCheckBox* CheckAlt;
    TCheckBox* CheckWin;
    THotKey* HotKey1;  // switch left
    THotKey* HotKey2;  // switch right
    THotKey* HotKey3;  // switch up
    THotKey* HotKey4;  // switch down
    TButton* Button3;  // "Register Shortcut keys"

    // Wallpapers
    TCheckBox* EnableWallpapers;
    TCheckBox* WUpdateProfile;
    TCheckListBox* WallpaperList;  // one bitmap per desktop, checked = tiled
    TButton* AddWallpaperBtn;
    TButton* MoveWallpUpBtn;
    TButton* MoveWallpDownBtn;
    TButton* DeleteWallpaperBtn;
    TOpenPictureDialog* OpenPictureDialog1;  // several bitmaps at once

    // About
    TStaticText* StaticText7;  // e-mail link
    TStaticText* StaticText8;  // web link
    TStaticText* StaticText9;  // mailing-list link

    // The caption list's own popup menu.
    TPopupMenu* PopupMenu1;
    TMenuItem* BringAppToCurrentDesktop1;  // "Bring App To Current Desktop"

    // Reads every option from the settings store (OptionsStore.cpp).
    void FormCreate(TObject* Sender);
    // Writes every option back to the settings store (OptionsStore.cpp).
    void FormClose(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormHide(TObject* Sender);
    void OKBtnClick(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void CheckBox4Click(TObject* Sender);
    void CheckBox5Click(TObject* Sender);
    void CheckBox6Click(TObject* Sender);
    void SizeYChange(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    // One of the four hot keys (id 0 to 3: left, right, up, down) was pressed.
    void WMHotKey(WPARAM Id);
    void StaticText7Click(TObject* Sender);
    void StaticText8Click(TObject* Sender);
    void StaticText9Click(TObject* Sender);
    void HiddenWCListClickCheck(TObject* Sender);
    void HideAllWCClick(TObject* Sender);
    // The window lists (WindowLists.cpp).
    void StickyWListMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void BringAppToCurrentDesktop1Click(TObject* Sender);
    // The wallpaper list's buttons (WallpaperButtons.cpp).
    void AddWallpaperBtnClick(TObject* Sender);
    void DeleteWallpaperBtnClick(TObject* Sender);
    void MoveWallpUpBtnClick(TObject* Sender);
    void MoveWallpDownBtnClick(TObject* Sender);
    // Loads the chosen skin (Skins.cpp).
    void ComboBox1Change(TObject* Sender);
    // "Edit Skin...": opens the skin editor on the monitor.
    void Button2Click(TObject* Sender);

    // Fills the skin list from the skin directory, keeping the selection.
    void RefillSkinList();

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
    void SwitchOffShortcutKeys();
    HFONT font_;
    HFONT boldFont_;
    HFONT linkFont_;
};

extern TOptionsDlg* OptionsDlg;
