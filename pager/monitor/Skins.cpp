// Loading a skin file onto the monitor and saving the monitor's skin, bounds kept to what a screen can use.
#include "monitor/Skins.h"

#include <windows.h>

#include <algorithm>

#include <DiskFiles.h>
#include <IniFiles.h>
#include <Jpeg.h>
#include <PictureFiles.h>

#include "app/StartFolder.h"
#include "monitor/MiniWindows.h"
#include "monitor/OlvMonitor.h"
#include "options/OptionsDlg.h"
#include "tray/Olv.h"

TColor GridLineColor = clWhite;
TColor GridHilightColor = RGB(255, 0, 0);
TColor GridTextColor = clBlack;
TColor GridFillColor = clWhite;
bool SkinEditing = false;
std::string KeptSkinChoice;

namespace {

// The picture that the monitor shows: what the picture list goes back to
// when another picture fails to load.
std::string pictureInForce;

// Skin files come from users: a picture name that leads out of the skin
// directory counts as no picture.
bool IsBareFileName(const std::string& Name) {
    // Only the text is checked, not the disk: any backslash, slash or drive colon and the two dot
    // names fail, so "skin.bmp" passes while "..\x.bmp", "sub/x.bmp", "c:x.bmp" and ".." fail.
    return Name.find_first_of("\\/:") == std::string::npos && Name != "." && Name != "..";
}

// Bounds and sizes as a skin gives them, kept to what a window on a screen can use.
constexpr int kMaxPlace = kMaxPictureSide;
// Place keeps a coordinate within kMaxPlace either side of zero, so a negative left or top is
// still allowed; Extent never gives less than 1, so a width of 0 or -5 becomes 1, and anything
// above kMaxPlace becomes kMaxPlace.
int Place(int Value) { return std::clamp(Value, -kMaxPlace, kMaxPlace); }
int Extent(int Value) { return std::clamp(Value, 1, kMaxPlace); }
// A font size of 0 becomes 1 and 500 becomes 200.
int FontSize(int Value) { return std::clamp(Value, 1, 200); }

void ErrorBox(const std::string& Text) { Application->MessageBox(Text, "Error", MB_OK | MB_ICONERROR); }

// Left, Width, Top, Height from a section, each in that order.
void LoadBounds(const TIniFile& Ini, const std::string& Section, TControl* Control, int Left, int Top, int Width,
                int Height) {
    // Each key falls back to the caller's default, so a missing section or key gives the built-in
    // layout, and every value is clamped before it reaches the control.
    Control->SetLeft(Place(Ini.ReadInteger(Section, "Left", Left)));
    Control->SetWidth(Extent(Ini.ReadInteger(Section, "Width", Width)));
    Control->SetTop(Place(Ini.ReadInteger(Section, "Top", Top)));
    Control->SetHeight(Extent(Ini.ReadInteger(Section, "Height", Height)));
}

void SaveBounds(TIniFile& Ini, const std::string& Section, const TControl* Control) {
    // Writes the control's bounds as they stand; the next LoadBounds clamps them again.
    Ini.WriteInteger(Section, "Left", Control->Left());
    Ini.WriteInteger(Section, "Top", Control->Top());
    Ini.WriteInteger(Section, "Width", Control->Width());
    Ini.WriteInteger(Section, "Height", Control->Height());
}

// The skin buttons in the monitor's component order.
std::vector<TControl*> SkinButtons() {
    std::vector<TControl*> buttons;
    // Tags 1 and 2 mark the skin buttons, the same tags CreateSkinEditor uses to route their
    // mouse-down to SpeedButton1MouseDown; LoadSkin and SaveSkin both walk this order, so defaults
    // and sections match up.
    for (int i = 0; i < OlvMonitor->ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(OlvMonitor->Components(i)); control && (control->Tag == 1 || control->Tag == 2))
            buttons.push_back(control);
    return buttons;
}

}  // namespace

// Joins the options dialog's hidden skin-directory field and Name with a backslash, unchecked;
// callers pass the result through FromStartFolder before the disk is touched.
std::string SkinFilePath(const std::string& Name) { return OptionsDlg->Edit1->Text() + "\\" + Name; }

const std::string& PictureInForce() { return pictureInForce; }

bool LoadSkin(const std::string& Path) {
    // A missing file returns false after the error box, before TIniFile opens anything and with
    // nothing on the monitor changed.
    if (!IsDiskFile(FromStartFolder(Path))) {
        ErrorBox("Skin file " + Path + " not found.");
        return false;
    }
    TIniFile ini(FromStartFolder(Path));
    // A missing key reads as "error"; that text, a name leading out of the directory and a picture
    // not on disk are all refused before anything changes.
    std::string picture = ini.ReadString("Background Image", "Filename", "error");
    if (picture == "error" || !IsBareFileName(picture) || !IsDiskFile(FromStartFolder(SkinFilePath(picture)))) {
        ErrorBox("Error in skinfile " + Path + ". Image Not found!");
        return false;
    }
    TOlvMonitor* m = OlvMonitor;
    // The picture first: a picture that fails leaves the skin in force whole.
    m->LoadSkinPicture(picture);
    // The list gets the picture only after it loaded: it goes in at the top and is selected, and
    // any earlier entry of the same name stays further down.
    m->ComboBox1->Insert(0, picture);
    m->ComboBox1->SetItemIndex(0);
    // The transparent colour goes to both the mask and the swatch Shape2, and SaveSkin writes it
    // back from the swatch; a missing key gives colour 0.
    m->FormShaper1->MaskedPicture.SetMaskColor(ini.ReadInteger("Background Image", "TransparentColor", 0));
    m->Shape2->SetBrushColor(ini.ReadInteger("Background Image", "TransparentColor", 0));

    const std::string grid = "Desktop Grid";
    LoadBounds(ini, grid, m->Panel4, 0, 0, 100, 100);
    GridLineColor = ini.ReadInteger(grid, "LineColor", clWhite);
    GridHilightColor = ini.ReadInteger(grid, "HilightColor", RGB(255, 0, 0));
    GridTextColor = ini.ReadInteger(grid, "TextColor", clBlack);
    // The text colour is kept in GridTextColor and also set on the grid panel's font.
    m->Panel4->Font()->SetColor(GridTextColor);
    GridFillColor = ini.ReadInteger(grid, "FillColor", clWhite);
    m->CheckBox1->SetChecked(ini.ReadBool(grid, "FillMiniWindows", true));
    m->Panel4->Font()->SetName(ini.ReadString(grid, "FontName", "MS Sans Serif"));
    m->Panel4->Font()->SetSize(FontSize(ini.ReadInteger(grid, "FontSize", 8)));

    const std::string coordinates = "Coordinates";
    LoadBounds(ini, coordinates, m->Label2, 0, 101, 20, 13);
    m->Label2->Font()->SetColor(ini.ReadInteger(coordinates, "FontColor", clBlack));
    m->Label2->Font()->SetSize(FontSize(ini.ReadInteger(coordinates, "FontSize", 8)));
    m->Label2->Font()->SetName(ini.ReadString(coordinates, "FontName", "MS Sans Serif"));

    // n places buttons that have no section of their own in one row at y 101, each 16 by 16: the
    // first at x 30, the second at 47, the third at 64.
    int n = 0;
    for (TControl* button : SkinButtons()) {
        // A button's section comes from its hint, e.g. hint "Next" gives section "Next Button",
        // the same name SaveSkin writes.
        std::string section = button->Hint() + " Button";
        LoadBounds(ini, section, button, 30 + 17 * n, 101, 16, 16);
        button->Font()->SetColor(ini.ReadInteger(section, "FontColor", clBlack));
        button->Font()->SetName(ini.ReadString(section, "FontName", "MS Sans Serif"));
        button->Font()->SetSize(FontSize(ini.ReadInteger(section, "FontSize", 8)));
        ++n;
    }

    // Runs the tray's desktop-size handler and then shows the picture, both only after every bound
    // and font above is in place.
    Olv->Desktopsize1Click(m);
    m->ShowSkinPicture();
    return true;
}

void SaveSkin(const std::string& Path) {
    TOlvMonitor* m = OlvMonitor;
    TIniFile ini(FromStartFolder(Path));
    ini.WriteString("Tolvex Skin", "TolvexVersion", "2.3");
    ini.WriteInteger("Tolvex Skin", "FileformatVersion", 1);
    // The picture name comes from the list's text; ComboBox1Change puts the list back on
    // pictureInForce after a failed choice, so the two agree.
    ini.WriteString("Background Image", "Filename", m->ComboBox1->Text());
    ini.WriteInteger("Background Image", "TransparentColor", m->Shape2->Brush.Color);

    const std::string grid = "Desktop Grid";
    SaveBounds(ini, grid, m->Panel4);
    ini.WriteString(grid, "FontName", m->Panel4->Font()->Name());
    ini.WriteInteger(grid, "FontSize", m->Panel4->Font()->Size());
    ini.WriteBool(grid, "FillMiniWindows", m->CheckBox1->Checked());
    ini.WriteInteger(grid, "TextColor", GridTextColor);
    ini.WriteInteger(grid, "HilightColor", GridHilightColor);
    ini.WriteInteger(grid, "FillColor", GridFillColor);
    ini.WriteInteger(grid, "LineColor", GridLineColor);

    const std::string coordinates = "Coordinates";
    SaveBounds(ini, coordinates, m->Label2);
    ini.WriteString(coordinates, "FontName", m->Label2->Font()->Name());
    ini.WriteInteger(coordinates, "FontSize", m->Label2->Font()->Size());
    ini.WriteInteger(coordinates, "FontColor", m->Label2->Font()->Color());

    for (TControl* button : SkinButtons()) {
        std::string section = button->Hint() + " Button";
        SaveBounds(ini, section, button);
        ini.WriteString(section, "FontName", button->Font()->Name());
        ini.WriteInteger(section, "FontColor", button->Font()->Color());
        ini.WriteInteger(section, "FontSize", button->Font()->Size());
    }
}

// The extension is read from the last dot of the whole path, and only ".bmp" and ".BMP" go to the
// bitmap loader, so "x.Bmp" or a name without a dot goes to the JPEG loader; pictureInForce
// changes only after the load returns.
void TOlvMonitor::LoadSkinPicture(const std::string& Name) {
    const std::string file = FromStartFolder(SkinFilePath(Name));
    size_t dot = file.rfind('.');
    std::string extension = dot == std::string::npos ? "" : file.substr(dot);
    TBitmap* picture = FormShaper1->MaskedPicture.Picture();
    // Either loader keeps the picture held so far when the file fails.
    if (extension == ".bmp" || extension == ".BMP") {
        picture->LoadFromFile(file);
    } else {
        TJPEGImage jpeg;
        jpeg.LoadFromFile(file);
        picture->Assign(jpeg);
    }
    pictureInForce = Name;
}

// Copies the mask picture into both images; while SkinEditing the form takes the editor's size and
// returns before MaskedPicture.Changed(), which therefore runs only outside the editor.
void TOlvMonitor::ShowSkinPicture() {
    const TBitmap* picture = FormShaper1->MaskedPicture.Picture();
    Image1->Picture()->Assign(*picture);
    Image2->Picture()->Assign(*picture);
    Image1->Invalidate();
    CopyGridBackground();
    if (SkinEditing) {
        SetBounds(Left(), Top(), kEditorWidth, kEditorHeight);
        return;
    }
    FormShaper1->MaskedPicture.Changed();
}

void TOlvMonitor::ComboBox1Change(TObject* Sender) {
    (void)Sender;
    try {
        // If the load throws, the list goes back to the picture in force and the exception passes
        // on; ShowSkinPicture runs only after a load that succeeded.
        LoadSkinPicture(ComboBox1->Text());
    } catch (...) {
        // A skin saved now must name a picture that loads.
        ComboBox1->SetItemIndex(ComboBox1->IndexOf(pictureInForce));
        throw;
    }
    ShowSkinPicture();
}

void TOptionsDlg::ComboBox1Change(TObject* Sender) {
    (void)Sender;
    // While the editor is open, changing the list loads nothing.
    if (SkinEditing) return;
    // A skin that fails leaves the choice on the skin in force, so that the
    // store never receives a skin that does not load.
    const auto keepChoice = [this] { ComboBox1->SetItemIndex(ComboBox1->IndexOf(KeptSkinChoice)); };
    // Two failures restore the selection: LoadSkin returning false (missing file or picture) and
    // an exception from the picture loader, which alone passes on to the caller.
    bool loaded = false;
    try {
        loaded = LoadSkin(SkinFilePath(ComboBox1->Text()));
    } catch (...) {
        keepChoice();
        throw;
    }
    if (!loaded) return keepChoice();
    // Only a skin that loaded becomes the kept choice; the monitor is then shown if hidden.
    KeptSkinChoice = ComboBox1->Text();
    if (!OlvMonitor->Visible()) OlvMonitor->Show();
}
