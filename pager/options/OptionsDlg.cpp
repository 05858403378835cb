// The options dialog: its pages and controls, built in the constructor, and their handlers.
#include "options/OptionsDlg.h"

#include <shellapi.h>

#include "desktops/GoToDesktop.h"
#include "desktops/HiddenWindows.h"
#include "tray/Olv.h"
#include "monitor/OlvMonitor.h"
#include "app/StartFolder.h"
#include "app/Startup.h"
#include "monitor/Skins.h"
#include "options/WindowLists.h"

// SkinFilePath reads Edit1 through this pointer, so skin paths need the dialog built first.
TOptionsDlg* OptionsDlg = nullptr;

namespace {

// A caption and system menu with no sizing frame; WS_EX_CONTROLPARENT lets Tab move into the page
// controls' children.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// These become the About page's link captions; the click handlers build their shell targets from
// the captions, not from these constants.
const char kMailAddress[] = "tolvex@example.org";
const char kWebAddress[] = "http://tolvex.example.org/";
const char kListAddress[] = "tolvex-join@example.org";

// Sets a caption only when one is given, so an empty one leaves the control's own text; the
// control is returned so the result can go straight into a member.
template <class T>
T* Place(T* Control, int X, int Y, int W, int H, const std::string& Caption = "") {
    Control->SetBounds(X, Y, W, H);
    if (!Caption.empty()) Control->SetCaption(Caption);
    return Control;
}

TLabel* AddLabel(TComponent* Owner, TWinControl* Page, int X, int Y, int W, int H, const std::string& Text) {
    return Place(new TLabel(Owner, Page), X, Y, W, H, Text);
}

// Every check box made here is 17 pixels high.
TCheckBox* AddCheckBox(TComponent* Owner, TWinControl* Page, int X, int Y, int W, const std::string& Text) {
    return Place(new TCheckBox(Owner, Page), X, Y, W, 17, Text);
}

// The ShellExecuteA result is discarded, so a failed open shows nothing.
void OpenWithShell(HWND Owner, const std::string& Target) {
    // No mail program or browser is nothing the program reports.
    (void)ShellExecuteA(Owner, "open", Target.c_str(), nullptr, nullptr, SW_SHOWDEFAULT);
}

// EnumChildWindows also visits children of children, so this one callback reaches every control on
// every page.
BOOL CALLBACK SetFontProc(HWND Wnd, LPARAM Font) {
    SendMessageA(Wnd, WM_SETFONT, static_cast<WPARAM>(Font), FALSE);
    return TRUE;
}

}  // namespace

// The client area is 346 by 296; AdjustWindowRectEx grows it to the outer size for this style,
// which is centred on the primary screen, e.g. a 352 by 322 frame on a 1024 by 768 screen gives
// left 336 and top 223.
TOptionsDlg::TOptionsDlg(TComponent* Owner) : TForm(Owner, "TOptionsDlg", kStyle, kExStyle) {
    SetCaption("Tolvex - [Options]");
    RECT frame{0, 0, 346, 296};
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    int w = frame.right - frame.left, h = frame.bottom - frame.top;
    SetBounds((GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h);

    // 252 pixels high ends at y 257, leaving the Close button at y 266 below the pages.
    PageControl1 = Place(new TPageControl(this, this), 5, 5, 336, 252);
    PageControl1->PopupMenu = Olv->PopupMenu1;
    TabSheet1 = new TTabSheet(this, PageControl1, "General options");
    TabSheet2 = new TTabSheet(this, PageControl1, "Sticky windows");
    TabSheet6 = new TTabSheet(this, PageControl1, "Sticky windowclasses");
    TabSheet7 = new TTabSheet(this, PageControl1, "Compatibility mode");
    TabSheet4 = new TTabSheet(this, PageControl1, "Shortcut keys ");
    TabSheet5 = new TTabSheet(this, PageControl1, "Wallpapers");
    TabSheet3 = new TTabSheet(this, PageControl1, "About");
    OKBtn = Place(new TButton(this, this, true), 135, 266, 75, 25, "Close");
    SetWindowLongPtrA(OKBtn->Handle(), GWLP_ID, IDOK);  // Enter presses it

    // Three rows of tabs leave the pages 190 pixels high in the widest face
    // the system gives the dialog's font; the General page fits that.
    TTabSheet* page = TabSheet1;
    AddLabel(this, page, 8, 3, 100, 13, "Desktop size");
    AddLabel(this, page, 8, 21, 14, 13, "X:");
    SizeX = new TSpinEdit(this, page, 1, 19);
    SizeX->SetBounds(24, 17, 44, 21);
    SizeX->SetText("2");
    AddLabel(this, page, 76, 21, 14, 13, "Y:");
    SizeY = new TSpinEdit(this, page, 1, 19);
    SizeY->SetBounds(92, 17, 44, 21);
    SizeY->SetText("1");
    AddLabel(this, page, 190, 3, 100, 13, "Skin:");
    ComboBox1 = Place(new TComboBox(this, page), 190, 17, 130, 160);
    Button2 = Place(new TButton(this, page), 190, 41, 130, 23, "Edit Skin...");
    CheckBox2 = AddCheckBox(this, page, 8, 44, 170, "Mouse scroll");
    CheckBox1 = AddCheckBox(this, page, 8, 64, 164, "Auto hide monitor");
    CheckBox4 = AddCheckBox(this, page, 174, 64, 150, "Monitor Always On Top");
    CheckBox3 = AddCheckBox(this, page, 8, 81, 312, "Auto switch to active window");
    CheckBox6 = AddCheckBox(this, page, 8, 98, 312, "Show window names in monitor");
    HideAllWC = AddCheckBox(this, page, 8, 115, 312, "Hide invisible windows from taskbar");
    // Mouse scroll, auto hide, auto switch and always on top start checked; window names, hiding
    // invisible windows and the shortcut boxes start unchecked.
    for (TCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4}) box->SetChecked(true);
    // The delay's caption takes two lines beside the bar and its two ends.
    AddLabel(this, page, 8, 134, 82, 26, "Mouse Scroll delay time");
    AddLabel(this, page, 92, 140, 32, 13, "0 sec");
    TrackBar1 = Place(new TTrackBar(this, page, 1, 3000, 200), 126, 134, 153, 26);
    TrackBar1->SetThumbLength(16);
    TrackBar1->SetPosition(1);
    AddLabel(this, page, 281, 140, 43, 13, "3.0 sec");
    AddLabel(this, page, 8, 169, 56, 13, "Soundfile:");
    Edit2 = Place(new TEdit(this, page), 68, 165, 174, 21);
    Edit2->SetText("Edit2");
    Button1 = Place(new TButton(this, page), 246, 164, 74, 23, "Select...");
    // The skin directory comes from the store only; nothing shows or edits it.
    AddLabel(this, page, 0, 0, 0, 0, "Skin directory:")->Hide();
    // SkinFilePath joins skin file names to this field's text; at zero size and hidden, only code
    // sets it.
    Edit1 = Place(new TEdit(this, page), 0, 0, 0, 0);
    Edit1->SetText("Edit1");
    Edit1->Hide();

    page = TabSheet2;
    AddLabel(this, page, 8, 4, 60, 14, "Sticky:");
    AddLabel(this, page, 70, 4, 200, 14, "Window caption");
    StickyWList = Place(new TCheckListBox(this, page, true), 8, 20, 312, 112);
    StickyWList->Tag = 1;
    AddLabel(this, page, 8, 136, 312, 42,
             "Tip: To bring a window to the current desktop - Right click a window name and coose "
             "\"Bring App To Current Desktop\"");

    page = TabSheet6;
    AddLabel(this, page, 8, 4, 60, 14, "Sticky:");
    AddLabel(this, page, 70, 4, 200, 14, "Class name");
    StickyWCList = Place(new TCheckListBox(this, page, true), 8, 20, 312, 150);
    StickyWCList->Tag = 2;

    page = TabSheet7;
    AddLabel(this, page, 8, 4, 60, 14, "On/Off:");
    AddLabel(this, page, 70, 4, 200, 14, "Class name:");
    HiddenWCList = Place(new TCheckListBox(this, page, true), 8, 20, 312, 112);
    HiddenWCList->Tag = 2;
    AddLabel(this, page, 8, 136, 312, 42,
             "Check windows that refuse to be moved outside the visible desktop as Corel's Roll-Ups.");

    page = TabSheet4;
    CheckBox5 = AddCheckBox(this, page, 8, 4, 200, "Enable shortcut keys");
    Modifiers = Place(new TGroupBox(this, page), 8, 26, 100, 100, "Modifiers");
    CheckShift = AddCheckBox(this, page, 18, 44, 80, "Shift");
    CheckControl = AddCheckBox(this, page, 18, 62, 80, "Control");
    CheckAlt = AddCheckBox(this, page, 18, 80, 80, "Alt");
    CheckWin = AddCheckBox(this, page, 18, 98, 80, "Win");
    // Pointers to the members let one loop make each label and field, 24 pixels apart: row i has
    // its label at y 32+24i and its field at 28+24i, e.g. "Switch Down:" at 104 with its field at
    // 100; i is also the field's hot-key id in Button3Click.
    THotKey** const hotKeys[] = {&HotKey1, &HotKey2, &HotKey3, &HotKey4};
    const char* const hotKeyLabels[] = {"Switch Left:", "Switch Right:", "Switch Up:", "Switch Down:"};
    for (int i = 0; i < 4; ++i) {
        AddLabel(this, page, 120, 32 + 24 * i, 76, 14, hotKeyLabels[i]);
        *hotKeys[i] = Place(new THotKey(this, page), 200, 28 + 24 * i, 118, 21);
    }
    Button3 = Place(new TButton(this, page), 120, 130, 198, 23, "Register Shortcut keys");

    page = TabSheet5;
    EnableWallpapers = AddCheckBox(this, page, 8, 2, 80, "Enable");
    WUpdateProfile = AddCheckBox(this, page, 100, 2, 200, "Update Windows registry");
    AddLabel(this, page, 8, 24, 30, 14, "Tile:");
    AddLabel(this, page, 40, 24, 100, 14, "Filename:");
    WallpaperList = Place(new TCheckListBox(this, page, false), 8, 38, 240, 96);
    AddWallpaperBtn = Place(new TButton(this, page), 254, 38, 66, 23, "Add...");
    MoveWallpUpBtn = Place(new TButton(this, page), 254, 62, 66, 23, "Up");
    MoveWallpDownBtn = Place(new TButton(this, page), 254, 86, 66, 23, "Down");
    DeleteWallpaperBtn = Place(new TButton(this, page), 254, 110, 66, 23, "Delete");
    OpenPictureDialog1 = new TOpenPictureDialog(this);
    OpenPictureDialog1->Filter = "Bitmaps (*.bmp)|*.bmp";
    // Several bitmaps can be picked at once, and OFN_NOCHANGEDIR leaves the process's current
    // directory as it was when the dialog closes.
    OpenPictureDialog1->Options = OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_NOCHANGEDIR;
    AddLabel(this, page, 8, 138, 312, 42,
             "Wallpapers are enumerated from left to right, i. e. the second wallpaper in the list corresond to the "
             "(1,0) desktop.");

    page = TabSheet3;
    auto* icon = Place(new TStaticText(this, page), 8, 8, 32, 32);
    // Replacing the style with SS_ICON makes the static show the icon sent by STM_SETICON; without
    // a "MAINICON" resource the stock application icon is used.
    SetWindowLongPtrA(icon->Handle(), GWL_STYLE, WS_CHILD | WS_VISIBLE | SS_ICON);
    HICON programIcon = LoadIconA(GetModuleHandleA(nullptr), "MAINICON");
    if (!programIcon) programIcon = LoadIconA(nullptr, IDI_APPLICATION);
    SendMessageA(icon->Handle(), STM_SETICON, reinterpret_cast<WPARAM>(programIcon), 0);
    TLabel* title = AddLabel(this, page, 48, 8, 270, 16, "Tolvex Virtual Desktop version 2.3");
    AddLabel(this, page, 48, 30, 90, 14, "Developed by:");
    AddLabel(this, page, 140, 30, 180, 14, "The Tolvex developers");
    AddLabel(this, page, 8, 56, 130, 14, "E-mail:");
    StaticText7 = Place(new TStaticText(this, page), 160, 56, 160, 14, kMailAddress);
    AddLabel(this, page, 8, 74, 130, 14, "Web:");
    StaticText8 = Place(new TStaticText(this, page), 160, 74, 160, 14, kWebAddress);
    AddLabel(this, page, 8, 92, 150, 14, "Subscribe to mailing list:");
    StaticText9 = Place(new TStaticText(this, page), 160, 92, 160, 14, kListAddress);
    auto* note = Place(new TEdit(this, page, ES_CENTER | ES_MULTILINE | ES_READONLY), 8, 120, 312, 56);
    // Clearing the extended style leaves the read-only note without an edge style.
    SetWindowLongPtrA(note->Handle(), GWL_EXSTYLE, 0);
    note->SetText("Tolvex is free software. Send ideas and reports to the address above.");

    // The dialog owns all three fonts and deletes them in the destructor; WM_SETFONT only lends
    // the handles to the controls.
    font_ = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    boldFont_ = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    linkFont_ = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, TRUE, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    // This must follow the creation of every control so each gets font_; the bold title and the
    // underlined links are set afterwards, or this pass would overwrite them.
    EnumChildWindows(Handle(), SetFontProc, reinterpret_cast<LPARAM>(font_));
    title->Font()->SetStyle(fsBold);
    for (TStaticText* link : {StaticText7, StaticText8, StaticText9}) {
        link->Link = true;
        SendMessageA(link->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(linkFont_), FALSE);
    }
    // The dialog opens on the Sticky windows page.
    PageControl1->SetActivePage(TabSheet2);

    PopupMenu1 = new TPopupMenu(this);
    BringAppToCurrentDesktop1 = new TMenuItem(this, "Bring App To Current Desktop");
    PopupMenu1->Items = {BringAppToCurrentDesktop1};
    StickyWList->PopupMenu = PopupMenu1;
    PageControl1->PopupMenu = Olv->PopupMenu1;

    OnShow = [this](TObject* s) { FormShow(s); };
    OnHide = [this](TObject* s) { FormHide(s); };
    OnClose = [this](TObject* s) { FormClose(s); };
    OKBtn->OnClick = [this](TObject* s) { OKBtnClick(s); };
    // Both spin edits share one handler, which hands on to the tray's desktop-size handler.
    SizeX->OnChange = [this](TObject* s) { SizeYChange(s); };
    SizeY->OnChange = [this](TObject* s) { SizeYChange(s); };
    CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };
    CheckBox4->OnClick = [this](TObject* s) { CheckBox4Click(s); };
    CheckBox5->OnClick = [this](TObject* s) { CheckBox5Click(s); };
    CheckBox6->OnClick = [this](TObject* s) { CheckBox6Click(s); };
    HideAllWC->OnClick = [this](TObject* s) { HideAllWCClick(s); };
    HiddenWCList->OnClickCheck = [this](TObject* s) { HiddenWCListClickCheck(s); };
    Edit2->OnChange = [this](TObject* s) { Edit2Change(s); };
    ComboBox1->OnChange = [this](TObject* s) { ComboBox1Change(s); };
    Button1->OnClick = [this](TObject* s) { Button1Click(s); };
    Button2->OnClick = [this](TObject* s) { Button2Click(s); };
    Button3->OnClick = [this](TObject* s) { Button3Click(s); };
    StaticText7->OnClick = [this](TObject* s) { StaticText7Click(s); };
    StaticText8->OnClick = [this](TObject* s) { StaticText8Click(s); };
    StaticText9->OnClick = [this](TObject* s) { StaticText9Click(s); };
    // All three check lists share one mouse-down handler and are told apart by Sender.
    for (TCheckListBox* list : {StickyWList, StickyWCList, HiddenWCList})
        list->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState k, int x, int y) { StickyWListMouseDown(s, b, k, x, y); };
    BringAppToCurrentDesktop1->OnClick = [this](TObject* s) { BringAppToCurrentDesktop1Click(s); };
    AddWallpaperBtn->OnClick = [this](TObject* s) { AddWallpaperBtnClick(s); };
    DeleteWallpaperBtn->OnClick = [this](TObject* s) { DeleteWallpaperBtnClick(s); };
    MoveWallpUpBtn->OnClick = [this](TObject* s) { MoveWallpUpBtnClick(s); };
    MoveWallpDownBtn->OnClick = [this](TObject* s) { MoveWallpDownBtnClick(s); };
}

TOptionsDlg::~TOptionsDlg() {
    DeleteObject(font_);
    DeleteObject(boldFont_);
    DeleteObject(linkFont_);
}

// Close only hides the dialog, so its controls and settings stay for the next FormShow.
void TOptionsDlg::OKBtnClick(TObject* Sender) {
    (void)Sender;
    Hide();
}

void TOptionsDlg::FormShow(TObject* Sender) {
    (void)Sender;
    // Each showing rebuilds the window lists and rescans the skin directory, so changes made while
    // the dialog was hidden appear.
    HideTaskBarButton();
    RefreshWindowLists();
    RefillSkinList();
}

void TOptionsDlg::FormHide(TObject* Sender) {
    (void)Sender;
    HideTaskBarButton();
}

void TOptionsDlg::RefillSkinList() {
    std::string selected = ComboBox1->Text();
    ComboBox1->Clear();
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(FromStartFolder(SkinFilePath("*.olv")).c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do ComboBox1->Add(found.cFileName);
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    ComboBox1->SetItemIndex(ComboBox1->IndexOf(selected));
}

void TOptionsDlg::CheckBox1Click(TObject* Sender) {
    (void)Sender;
    // Timer2 runs only while auto hide is checked.
    OlvMonitor->Timer2->SetEnabled(CheckBox1->Checked());
}

void TOptionsDlg::CheckBox4Click(TObject* Sender) {
    (void)Sender;
    OlvMonitor->TopMostWindow1->SetAlwaysOnTop(CheckBox4->Checked());
}

void TOptionsDlg::CheckBox5Click(TObject* Sender) {
    (void)Sender;
    // Unchecking unregisters all four keys and greys the fields.
    if (!CheckBox5->Checked()) {
        SwitchOffShortcutKeys();
        return;
    }
    // Checking only offers the fields; the keys count after "Register Shortcut keys".
    for (TWinControl* control : std::initializer_list<TWinControl*>{Modifiers, CheckShift, CheckControl, CheckAlt, CheckWin,
                                                                    HotKey1, HotKey2, HotKey3, HotKey4, Button3})
        EnableWindow(control->Handle(), TRUE);
}

void TOptionsDlg::SwitchOffShortcutKeys() {
    // Ids 0 to 3 are unregistered whether they were registered or not; failures are ignored.
    for (int id = 0; id < 4; ++id) (void)UnregisterHotKey(Handle(), id);
    for (TWinControl* control : std::initializer_list<TWinControl*>{Modifiers, CheckShift, CheckControl, CheckAlt, CheckWin,
                                                                    HotKey1, HotKey2, HotKey3, HotKey4, Button3})
        EnableWindow(control->Handle(), FALSE);
}

void TOptionsDlg::Button3Click(TObject* Sender) {
    (void)Sender;
    // Earlier registrations are dropped first, so a key cleared from its field stops working.
    for (int id = 0; id < 4; ++id) (void)UnregisterHotKey(Handle(), id);
    UINT modifiers = 0;
    if (CheckShift->Checked()) modifiers |= MOD_SHIFT;
    if (CheckControl->Checked()) modifiers |= MOD_CONTROL;
    if (CheckAlt->Checked()) modifiers |= MOD_ALT;
    if (CheckWin->Checked()) modifiers |= MOD_WIN;
    const THotKey* const keys[] = {HotKey1, HotKey2, HotKey3, HotKey4};
    // Ids go 0 to 3 for left, right, up and down, and the loop stops at the first that fails: if
    // up fails, left and right stay registered and down is not registered.
    for (int id = 0; id < 4; ++id) {
        // Only the key counts; the modifiers come from the boxes.
        if (RegisterHotKey(Handle(), id, modifiers, keys[id]->HotKey() & 0x1FFF)) continue;
        Application->MessageBox(
            "A Hotkey conflict detected! One or more shortcuts you defined has allready been taken.", "Error",
            MB_OK | MB_ICONERROR);
        return;
    }
}

void TOptionsDlg::CheckBox6Click(TObject* Sender) {
    (void)Sender;
    // The grid panel is redrawn so window names appear or vanish at once.
    OlvMonitor->Panel4->Invalidate();
}

void TOptionsDlg::SizeYChange(TObject* Sender) { Olv->Desktopsize1Click(Sender); }

void TOptionsDlg::Edit2Change(TObject* Sender) {
    (void)Sender;
    // SoundFileName follows every change, including the text Button1Click sets.
    SoundFileName = Edit2->Text();
}

void TOptionsDlg::Button1Click(TObject* Sender) {
    (void)Sender;
    // The field changes only when the open dialog is confirmed.
    if (Olv->OpenDialog1->Execute(Handle())) Edit2->SetText(Olv->OpenDialog1->FileName);
}

void TOptionsDlg::StaticText7Click(TObject* Sender) {
    (void)Sender;
    // The mail links prefix "mailto:" to their caption; the web link opens its caption as it is.
    OpenWithShell(Handle(), "mailto:" + StaticText7->Caption());
}

void TOptionsDlg::StaticText8Click(TObject* Sender) {
    (void)Sender;
    OpenWithShell(Handle(), StaticText8->Caption());
}

void TOptionsDlg::StaticText9Click(TObject* Sender) {
    (void)Sender;
    OpenWithShell(Handle(), "mailto:" + StaticText9->Caption());
}

void TOptionsDlg::HiddenWCListClickCheck(TObject* Sender) {
    (void)Sender;
    // The row acted on is the selected one; with none selected nothing happens.
    int index = HiddenWCList->ItemIndex();
    if (index < 0 || HiddenWCList->Checked(index)) return;  // checking acts at the next switch
    ShowHiddenWindowsOfClass(HiddenWCList->Items(index));
}

void TOptionsDlg::HideAllWCClick(TObject* Sender) {
    (void)Sender;
    // Unchecking shows every hidden window at once.
    if (HideAllWC->Checked()) return;  // hiding starts at the next switch
    ShowAllHiddenWindows();
}
