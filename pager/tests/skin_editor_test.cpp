// The skin editor on the monitor as the user drives it: opening, its tool
// bars, selecting, moving and resizing elements, colours and fonts, the
// transparent-colour pick, a new name, OK and Cancel, read back from the
// windows, the screen and the skin files.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BoxWatcher.h"
#include "PagerForms.h"
#include "SkinFiles.h"
#include "monitor/OKBottomDlg.h"
#include "monitor/Skins.h"

#include "ModalLater.h"

namespace {

LPARAM At(int X, int Y) { return MAKELPARAM(X, Y); }

std::vector<int> BoundsOf(TControl* Control) {
    return {Control->Left(), Control->Top(), Control->Width(), Control->Height()};
}

// A 300 x 150 grey plate in a 10-pixel magenta margin, its grid panel, label
// and "Help" button placed on it.
const char kPlateSkin[] =
    "[Background Image]\r\nFilename=plate.bmp\r\nTransparentColor=16711935\r\n"
    "[Desktop Grid]\r\nLeft=20\r\nTop=20\r\nWidth=120\r\nHeight=90\r\nLineColor=255\r\n"
    "[Coordinates]\r\nLeft=160\r\nTop=30\r\nWidth=40\r\nHeight=15\r\nFontColor=65280\r\n"
    "[Help Button]\r\nLeft=160\r\nTop=60\r\n[Icon desktop 1 Button]\r\nLeft=180\r\nTop=60\r\n";
constexpr COLORREF kPlate = RGB(192, 192, 192);

class SkinEditor : public PagerTest {
protected:
    void SetUp() override {
        PagerTest::SetUp();
        OptionsDlg->Edit1->SetText(skins_.Path());
        skins_.WritePlate("plate.bmp", 300, 150, 10, kPlate);
        skins_.Write("plate.olv", kPlateSkin);
        SkinEditing = false;
        OlvMonitor->Hide();
        OlvMonitor->Panel2->Hide();
        OlvMonitor->Panel3->Hide();
        Choose("plate.olv");
    }
    void TearDown() override {
        if (SkinEditing) OlvMonitor->CancelClick(nullptr);
        TColorDialog::Answer = nullptr;
        TFontDialog::Answer = nullptr;
        OlvMonitor->Hide();
        PagerTest::TearDown();
    }
    // The skin chosen in the options dialog, loaded.
    void Choose(const std::string& Name) {
        OptionsDlg->RefillSkinList();
        OptionsDlg->ComboBox1->SetItemIndex(OptionsDlg->ComboBox1->IndexOf(Name));
        ASSERT_TRUE(LoadSkin(skins_ / Name));
    }
    // "Edit Skin..." pressed.
    static void Open() {
        SendMessageA(OptionsDlg->Button2->Handle(), BM_CLICK, 0, 0);
        Pump();
    }
    // A left press and release at a point of the skin area, with Keys held.
    static void Press(int X, int Y, WPARAM Keys = 0) {
        HWND panel = OlvMonitor->Panel1->Handle();
        SendMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON | Keys, At(X, Y));
        HWND target = GetCapture() ? GetCapture() : panel;
        POINT p{X, Y};
        MapWindowPoints(panel, target, &p, 1);
        SendMessageA(target, WM_LBUTTONUP, Keys, At(p.x, p.y));
        Pump();
    }
    static void PressOn(TControl* Element, WPARAM Keys = 0) {
        Press(Element->Left() + Element->Width() / 2, Element->Top() + Element->Height() / 2, Keys);
    }
    // A left drag on the selection handle from (X, Y) of it by (Dx, Dy).
    static void DragHandle(int X, int Y, int Dx, int Dy) {
        HWND handle = OlvMonitor->StretchHandle1->Handle();
        SendMessageA(handle, WM_LBUTTONDOWN, MK_LBUTTON, At(X, Y));
        SendMessageA(handle, WM_MOUSEMOVE, MK_LBUTTON, At(X + Dx / 2, Y + Dy / 2));
        SendMessageA(handle, WM_MOUSEMOVE, MK_LBUTTON, At(X + Dx, Y + Dy));
        SendMessageA(handle, WM_LBUTTONUP, 0, At(X + Dx, Y + Dy));
        Pump();
    }
    static void ClickTool(TSpeedButton* Button) {
        HWND bar = Button->Parent()->Handle();
        LPARAM at = At(Button->Left() + Button->Width() / 2, Button->Top() + Button->Height() / 2);
        SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(bar, WM_LBUTTONUP, 0, at);
        Pump();
    }
    static std::vector<TControl*> Selection() {
        std::vector<TControl*> selected;
        for (int i = 0; i < OlvMonitor->StretchHandle1->GetChildCount(); ++i)
            selected.push_back(OlvMonitor->StretchHandle1->GetChild(i));
        return selected;
    }
    static bool ElementsVisible() {
        TOlvMonitor* m = OlvMonitor;
        return m->Panel4->Visible() && m->Label2->Visible() && m->SpeedButton1->Visible() && m->SpeedButton2->Visible() &&
               m->SpeedButton14->Visible();
    }
    // Names the new skin in the prompt and leaves it with OK.
    static void NameNewSkin(const std::string& Name) {
        Later([Name] {
            OKBottomDlg->Edit1->SetText(Name);
            PostMessageA(OKBottomDlg->OKBtn->Handle(), BM_CLICK, 0, 0);
        });
        ClickTool(OlvMonitor->SpeedButton19);
    }
    SkinFolder skins_;
};

TEST_F(SkinEditor, OpensAsARectangleOfAtLeast397x304WithItsToolsOnTheChosenSkin) {
    skins_.WriteBitmap("wide.bmp", 500, 250, [](int, int) { return kPlate; });
    skins_.Write("wide.olv", "[Background Image]\r\nFilename=wide.bmp\r\n");
    skins_.Write("photo.jpg", "");
    skins_.Write("notes.txt", "");
    Open();
    TOlvMonitor* m = OlvMonitor;
    EXPECT_TRUE(m->Visible());
    EXPECT_TRUE(SkinEditing);
    EXPECT_EQ(BoundsOf(m).at(2), 397);
    EXPECT_EQ(BoundsOf(m).at(3), 304);  // 150 + 86 + 17 is less
    EXPECT_FALSE(m->FormShaper1->Active());
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(m->Handle(), shape), ERROR);  // a rectangle
    DeleteObject(shape);
    EXPECT_TRUE(m->Panel2->Visible());
    EXPECT_TRUE(m->Panel3->Visible());
    EXPECT_EQ(m->Panel3->Caption(), "Skin editor - [plate.olv]");
    EXPECT_EQ(EditedSkinName, "plate.olv");
    EXPECT_EQ(Selection(), std::vector<TControl*>{m->Panel4});
    EXPECT_FALSE(m->Timer2->Enabled());
    EXPECT_FALSE(OptionsDlg->Button2->Enabled());
    EXPECT_FALSE(OptionsDlg->ComboBox1->Enabled());
    std::vector<std::string> pictures;
    for (int i = 0; i < m->ComboBox1->Count(); ++i) pictures.push_back(m->ComboBox1->Items(i));
    EXPECT_EQ(pictures, (std::vector<std::string>{"photo.jpg", "plate.bmp", "wide.bmp"}));
    EXPECT_EQ(m->ComboBox1->Text(), "plate.bmp");
    // The skin area lies between the title bar and the tool area.
    EXPECT_EQ(BoundsOf(m->Panel3), (std::vector<int>{0, 0, 397, 17}));
    EXPECT_EQ(BoundsOf(m->Panel2), (std::vector<int>{0, 304 - 86, 397, 86}));
    EXPECT_EQ(BoundsOf(m->Panel1), (std::vector<int>{0, 17, 397, 304 - 86 - 17}));

    m->CancelClick(nullptr);
    EXPECT_TRUE(OptionsDlg->Button2->Enabled());
    Choose("wide.olv");
    Open();
    EXPECT_EQ(BoundsOf(m).at(2), 500);
    EXPECT_EQ(BoundsOf(m).at(3), 250 + 86 + 17);
}

TEST_F(SkinEditor, ToolBarsHoldEveryButtonWithItsCaptionHintAndGlyph) {
    Open();
    TOlvMonitor* m = OlvMonitor;
    EXPECT_EQ(BoundsOf(m->ToolBar2).at(1), 0);
    EXPECT_EQ(BoundsOf(m->ToolBar2).at(3), 29);
    EXPECT_EQ(BoundsOf(m->ToolBar1).at(1), 29);
    EXPECT_EQ(BoundsOf(m->ToolBar1).at(3), 26);
    EXPECT_EQ(BoundsOf(m->ToolBar3).at(1), 55);
    EXPECT_EQ(BoundsOf(m->ToolBar3).at(3), 25);
    struct Case {
        TControl* control;
        TWinControl* bar;
        const char* caption;
        const char* hint;
        bool glyph;
        int width;
    } cases[] = {
        {m->SpeedButton19, m->ToolBar2, "", "Create new skin from current.", true, 25},
        {m->SpeedButton16, m->ToolBar2, "", "Set font for selected", true, 25},
        {m->SpeedButton15, m->ToolBar2, "", "Select color for selected", true, 25},
        {m->SpeedButton17, m->ToolBar2, "Set Transparent Color", "Click and select transparent color in bitmap", false, 124},
        {m->Shape2, m->ToolBar2, "", "Current transparent color", false, 23},
        {m->CheckBox1, m->ToolBar2, "Fill windows in Desktop Grid", "", false, 0},
        {m->Label1, m->ToolBar1, "Background Image:", "", false, 104},
        {m->ComboBox1, m->ToolBar1, nullptr, "Available images in skins directory", false, 139},
        {m->OK, m->ToolBar3, "OK", "", false, 75},
        {m->Cancel, m->ToolBar3, "Cancel", "", false, 75},
    };
    int left = 0;
    TWinControl* bar = m->ToolBar2;
    for (const Case& c : cases) {
        if (c.bar != bar) left = 0, bar = c.bar;
        if (c.control == m->CheckBox1) left += 8;  // the separator
        EXPECT_EQ(c.control->Parent(), c.bar) << c.hint;
        EXPECT_EQ(c.control->Left(), left) << c.hint;
        if (c.control == m->CheckBox1) {
            EXPECT_EQ(left + c.control->Width(), c.bar->ClientWidth());  // the rest of the narrowest editor
        } else if (c.control == m->SpeedButton17 || c.control == m->Label1) {
            EXPECT_GE(c.control->Width(), c.width) << c.hint;  // wider where the face needs it
        } else {
            EXPECT_EQ(c.control->Width(), c.width) << c.hint;
        }
        if (c.caption) {
            EXPECT_EQ(c.control->Caption(), c.caption);
        }
        EXPECT_EQ(c.control->Hint(), c.hint);
        if (*c.hint) {
            EXPECT_TRUE(c.control->ShowHint()) << c.hint;
        }
        if (auto* button = dynamic_cast<TSpeedButton*>(c.control)) {
            EXPECT_EQ(!button->Glyph.Empty(), c.glyph) << c.hint;
            EXPECT_EQ(button->NumGlyphs, c.glyph ? 2 : 1) << c.hint;
            EXPECT_EQ(button->Height(), 25);
        }
        left += c.control->Width();
    }
    // The colour button's glyph on the screen: its red pot, grey when disabled.
    auto redPot = [&] {
        RedrawWindow(m->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        POINT p = m->ToolBar2->ClientToScreen(POINT{m->SpeedButton15->Left() + 8, m->SpeedButton15->Top() + 9});
        HDC screen = GetDC(nullptr);
        COLORREF colour = GetPixel(screen, p.x, p.y);
        ReleaseDC(nullptr, screen);
        return colour;
    };
    EXPECT_EQ(redPot(), RGB(255, 0, 0));
    m->SpeedButton15->SetEnabled(false);
    EXPECT_EQ(redPot(), RGB(192, 192, 192));
    m->SpeedButton15->SetEnabled(true);

    EXPECT_EQ(m->SpeedButton17->GroupIndex, 10);
    EXPECT_TRUE(m->SpeedButton17->AllowAllUp);
    std::vector<std::string> items;
    for (TMenuItem* item : m->PopupMenu1->Items) items.push_back(item->Caption);
    EXPECT_EQ(items, (std::vector<std::string>{"Desktop Grid Line Color", "Desktop Grid Highlight Color",
                                               "Desktop Grid Text Color", "Desktop Grid  Windows Fill Color"}));
}

TEST_F(SkinEditor, PressesSelectElementsAndTheFontButtonFollowsTheLastOne) {
    int helpCalls = 0;
    static int* calls = &helpCalls;
    TApplication::THelpViewer saved = TApplication::HelpViewer;
    TApplication::HelpViewer = [](HWND, const std::string&, UINT, const std::string&) { ++*calls; };
    Open();
    TOlvMonitor* m = OlvMonitor;
    PressOn(m->SpeedButton8);  // "Help"
    EXPECT_EQ(Selection(), std::vector<TControl*>{m->SpeedButton8});
    EXPECT_TRUE(m->SpeedButton15->Enabled());
    EXPECT_FALSE(m->SpeedButton16->Enabled());
    EXPECT_EQ(helpCalls, 0);  // the handle took the release: no help
    PressOn(m->SpeedButton9, MK_CONTROL);  // "Icon desktop 1" joins
    EXPECT_EQ(Selection(), (std::vector<TControl*>{m->SpeedButton8, m->SpeedButton9}));
    EXPECT_TRUE(m->SpeedButton16->Enabled());

    std::string startFace;
    TFontDialog::Answer = [&](TFontDialog& d) {
        startFace = d.Font.Name();
        d.Font.SetName("Courier New");
        d.Font.SetSize(12);
        d.Font.SetColor(RGB(255, 0, 0));
        d.Font.SetStyle(fsItalic);
        return true;
    };
    const std::string helpFace = m->SpeedButton8->Font()->Name();
    const TFontStyles iconStyle = m->SpeedButton9->Font()->Style();
    const TColor iconColour = m->SpeedButton9->Font()->Color();
    ClickTool(m->SpeedButton16);
    EXPECT_EQ(startFace, helpFace);  // from the first selected
    EXPECT_EQ(m->SpeedButton9->Font()->Name(), "Courier New");
    EXPECT_EQ(m->SpeedButton9->Font()->Size(), 12);
    EXPECT_EQ(m->SpeedButton9->Font()->Style(), iconStyle);  // style and colour are not applied
    EXPECT_EQ(m->SpeedButton9->Font()->Color(), iconColour);
    EXPECT_EQ(m->SpeedButton8->Font()->Name(), helpFace);   // function buttons keep theirs

    PressOn(m->Label2);
    EXPECT_EQ(Selection(), std::vector<TControl*>{m->Label2});
    EXPECT_TRUE(m->SpeedButton16->Enabled());
    Press(290, 140);  // the picture
    EXPECT_TRUE(Selection().empty());
    EXPECT_FALSE(m->SpeedButton15->Enabled());
    EXPECT_FALSE(m->SpeedButton16->Enabled());

    // The grid's background joins the selection with Ctrl, or becomes it.
    auto pressGrid = [&](WPARAM keys) {
        HWND grid = m->Panel4->Handle();
        SendMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON | keys, At(30, 30));
        SendMessageA(GetCapture() ? GetCapture() : grid, WM_LBUTTONUP, keys, 0);
        Pump();
    };
    const int desk = CurDeskX;
    PressOn(m->Label2);
    pressGrid(MK_CONTROL);
    EXPECT_EQ(Selection(), (std::vector<TControl*>{m->Label2, m->Panel4}));
    EXPECT_TRUE(m->SpeedButton15->Enabled());
    EXPECT_TRUE(m->SpeedButton16->Enabled());
    pressGrid(0);
    EXPECT_EQ(Selection(), std::vector<TControl*>{m->Panel4});
    EXPECT_EQ(CurDeskX, desk);  // no desktop switch in the editor
    TApplication::HelpViewer = saved;
}

TEST_F(SkinEditor, ElementsMoveAndResizeWithTheHandle) {
    Open();
    TOlvMonitor* m = OlvMonitor;
    PressOn(m->Label2);
    TStretchHandle* handle = m->StretchHandle1;
    DragHandle(handle->Width() / 2, handle->Height() / 2, 20, 10);
    // The handle snaps its own edges: a move ends 2 pixels short of the
    // pointer, a right or bottom edge 3.
    EXPECT_EQ(BoundsOf(m->Label2), (std::vector<int>{178, 38, 40, 15}));
    // The grid panel by its bottom-right corner.
    Press(290, 140);
    handle->Attach(m->Panel4);
    ReleaseCapture();
    SendMessageA(handle->Handle(), WM_MOUSEMOVE, 0, At(handle->Width() - 4, handle->Height() - 4));  // the hover picks the corner
    DragHandle(handle->Width() - 4, handle->Height() - 4, 15, 5);
    EXPECT_EQ(BoundsOf(m->Panel4), (std::vector<int>{20, 20, 132, 92}));
}

TEST_F(SkinEditor, ColoursGoToTheSelectionOrThroughTheGridMenu) {
    Open();
    TOlvMonitor* m = OlvMonitor;
    TColor start = -1;
    TColorDialog::Answer = [&](TColorDialog& d) {
        start = d.Color;
        d.Color = RGB(1, 2, 3);
        return true;
    };
    // The grid panel alone: the grid colour menu opens below the colour
    // button, and its first item edits the line colour.
    RECT menu{};
    std::function<void()> watchMenu = [&] {
        HWND popup = FindWindowA("#32768", nullptr);
        if (!popup || !IsWindowVisible(popup)) return Later(watchMenu);
        GetWindowRect(popup, &menu);
        for (WPARAM key : {VK_DOWN, VK_RETURN}) PostMessageA(m->PopupMenu1->Handle(), WM_KEYDOWN, key, 0);
    };
    Later(watchMenu);
    // Under Wine the menu's loop ends at once when the menu opens inside a
    // button release sent to the tool bar: the click's handler runs directly.
    m->SpeedButton15->Click();
    POINT below = m->ClientToScreen(POINT{m->SpeedButton15->Left(), m->SpeedButton15->Top() + m->SpeedButton15->Height()});
    EXPECT_EQ(menu.left, m->Panel2->Left() + below.x);
    EXPECT_EQ(menu.top, m->Panel2->Top() + below.y);
    EXPECT_EQ(start, 255);  // the line colour's dialog
    EXPECT_EQ(GridLineColor, RGB(1, 2, 3));
    GridLineColor = 255;

    // The grid panel and a button: the dialog starts from the grid line colour.
    PressOn(m->SpeedButton8, MK_CONTROL);
    ClickTool(m->SpeedButton15);
    EXPECT_EQ(start, 255);
    EXPECT_EQ(GridLineColor, RGB(1, 2, 3));
    EXPECT_EQ(m->SpeedButton8->Font()->Color(), RGB(1, 2, 3));
    // The label alone starts from its font colour; a cancelled dialog changes nothing.
    PressOn(m->Label2);
    TColorDialog::Answer = [&](TColorDialog& d) {
        start = d.Color;
        d.Color = RGB(9, 9, 9);
        return false;
    };
    ClickTool(m->SpeedButton15);
    EXPECT_EQ(start, 65280);
    EXPECT_EQ(m->Label2->Font()->Color(), 65280);

    // The menu items, each on its own colour.
    struct Case {
        TMenuItem* item;
        TColor* colour;
    } cases[] = {
        {m->DesktopGridLineColor1, &GridLineColor},
        {m->DesktopGridHighlightColor1, &GridHilightColor},
        {m->DesktopGridTextColor1, &GridTextColor},
        {m->DesktopGridFillWindowsColor1, &GridFillColor},
    };
    TColor next = RGB(10, 20, 30);
    for (const Case& c : cases) {
        TColor before = *c.colour;
        TColorDialog::Answer = [&](TColorDialog& d) {
            start = d.Color;
            d.Color = next;
            return true;
        };
        c.item->Click();
        EXPECT_EQ(start, before) << c.item->Caption;
        EXPECT_EQ(*c.colour, next) << c.item->Caption;
        next += 1;
    }
    EXPECT_EQ(m->Panel4->Font()->Color(), GridTextColor);
}

TEST_F(SkinEditor, TransparentPickTakesThePixelInsideThePictureAndWaitsOutsideIt) {
    Open();
    TOlvMonitor* m = OlvMonitor;
    ClickTool(m->SpeedButton17);
    EXPECT_TRUE(PickingTransparent);
    EXPECT_TRUE(m->SpeedButton17->Down());
    EXPECT_FALSE(m->Panel4->Visible());
    EXPECT_FALSE(m->Label2->Visible());
    EXPECT_FALSE(m->SpeedButton8->Visible());
    EXPECT_TRUE(Selection().empty());
    Press(350, 100);  // beside the 300-pixel-wide picture
    EXPECT_TRUE(PickingTransparent);
    EXPECT_EQ(m->Shape2->Brush.Color, RGB(255, 0, 255));
    EXPECT_FALSE(ElementsVisible());
    Press(100, 100);  // on the plate
    EXPECT_FALSE(PickingTransparent);
    EXPECT_EQ(m->Shape2->Brush.Color, kPlate);
    EXPECT_TRUE(ElementsVisible());
    EXPECT_FALSE(m->SpeedButton17->Down());
    // Only the swatch has it until OK.
    EXPECT_EQ(m->FormShaper1->MaskedPicture.MaskColor(), RGB(255, 0, 255));
}

TEST_F(SkinEditor, OkAndCancelEndAPendingPick) {
    for (bool ok : {true, false}) {
        Open();
        ClickTool(OlvMonitor->SpeedButton17);
        ASSERT_TRUE(PickingTransparent);
        if (ok) OlvMonitor->OKClick(nullptr);
        else OlvMonitor->CancelClick(nullptr);
        EXPECT_FALSE(PickingTransparent) << ok;
        EXPECT_TRUE(ElementsVisible()) << ok;
        EXPECT_FALSE(OlvMonitor->SpeedButton17->Down()) << ok;
    }
}

TEST_F(SkinEditor, NewSkinFromThePromptHoldsTheChangesInTheWriteOrderAndLoadsAgain) {
    const std::string original = skins_.Read("plate.olv");
    Open();
    TOlvMonitor* m = OlvMonitor;
    PressOn(m->Label2);
    DragHandle(m->StretchHandle1->Width() / 2, m->StretchHandle1->Height() / 2, 20, 10);
    TColorDialog::Answer = [](TColorDialog& d) {
        d.Color = RGB(1, 2, 3);
        return true;
    };
    ClickTool(m->SpeedButton15);
    TFontDialog::Answer = [](TFontDialog& d) {
        d.Font.SetName("Courier New");
        d.Font.SetSize(11);
        return true;
    };
    ClickTool(m->SpeedButton16);
    ClickTool(m->SpeedButton17);
    Press(100, 100);
    NameNewSkin("blue2");
    EXPECT_EQ(EditedSkinName, "blue2.olv");
    EXPECT_EQ(m->Panel3->Caption(), "Skin editor - [blue2.olv]");
    EXPECT_TRUE(GetWindowLongA(m->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);  // back from the prompt

    SendMessageA(m->OK->Handle(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_FALSE(SkinEditing);
    EXPECT_FALSE(m->Panel2->Visible());
    EXPECT_FALSE(m->Panel3->Visible());
    EXPECT_TRUE(m->FormShaper1->Active());
    EXPECT_EQ(m->FormShaper1->MaskedPicture.MaskColor(), kPlate);
    EXPECT_EQ((std::vector<int>{m->ClientWidth(), m->ClientHeight()}), (std::vector<int>{300, 150}));
    EXPECT_EQ(OptionsDlg->ComboBox1->Text(), "blue2.olv");
    EXPECT_TRUE(OptionsDlg->Button2->Enabled());
    EXPECT_EQ(skins_.Read("plate.olv"), original);

    std::string text = skins_.Read("blue2.olv");
    const std::vector<std::string> order = {
        "[Tolvex Skin]", "TolvexVersion=2.3", "FileformatVersion=1", "[Background Image]", "Filename=plate.bmp",
        "TransparentColor=12632256", "[Desktop Grid]", "Left=20", "Top=20", "Width=120", "Height=90", "[Coordinates]",
        "Left=178", "Top=38", "Width=40", "Height=15", "FontName=Courier New", "FontSize=11", "FontColor=197121",
        "[Close Desktop Monitor Button]", "[Help Button]", "Left=160", "Top=60"};
    size_t at = 0;
    for (const std::string& line : order) {
        size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " after " << at << "\n" << text;
        at = found + line.size();
    }

    // A skin the user can pick in the options dialog and see at once.
    OptionsDlg->ComboBox1->SetItemIndex(OptionsDlg->ComboBox1->IndexOf("plate.olv"));
    OptionsDlg->ComboBox1Change(nullptr);
    EXPECT_EQ(BoundsOf(m->Label2), (std::vector<int>{160, 30, 40, 15}));
    OptionsDlg->RefillSkinList();
    OptionsDlg->ComboBox1->SetItemIndex(OptionsDlg->ComboBox1->IndexOf("blue2.olv"));
    OptionsDlg->ComboBox1Change(nullptr);
    EXPECT_EQ(BoundsOf(m->Label2), (std::vector<int>{178, 38, 40, 15}));
    EXPECT_EQ(m->Label2->Font()->Name(), "Courier New");
    EXPECT_EQ(m->Shape2->Brush.Color, kPlate);
    EXPECT_TRUE(m->Visible());
}

// A name that would lead out of the skin folder or name a device is refused
// with a box that says why; the prompt asks again, and nothing is saved there.
TEST_F(SkinEditor, RefusedNamesSayWhyAskAgainAndSaveNothing) {
    Open();
    const std::string kCharacters =
        "A skin name cannot contain any of the characters \\ / : * ? \" < > | or a control character.";
    struct Case {
        const char* name;
        std::string box;
    } cases[] = {
        {"..\\evil", kCharacters},
        {"sub/evil", kCharacters},
        {"C:evil", kCharacters},
        {"NUL", "\"NUL\" is the name of a device. Please choose another name for the skin."},
        {"com1", "\"com1\" is the name of a device. Please choose another name for the skin."},
    };
    for (const Case& c : cases) {
        int showings = 0;
        std::string askedAgainWith;
        std::function<void()> answer = [&] {
            if (!IsWindowVisible(OKBottomDlg->Handle()) || !IsWindowEnabled(OKBottomDlg->Handle())) return Later(answer);
            if (++showings == 1) {
                OKBottomDlg->Edit1->SetText(c.name);
                PostMessageA(OKBottomDlg->OKBtn->Handle(), BM_CLICK, 0, 0);
                Later(answer);
            } else {
                askedAgainWith = OKBottomDlg->Edit1->Text();
                PostMessageA(OKBottomDlg->CancelBtn->Handle(), BM_CLICK, 0, 0);
            }
        };
        BoxWatcher boxes;
        Later(answer);
        ClickTool(OlvMonitor->SpeedButton19);
        EXPECT_EQ(showings, 2) << c.name;
        EXPECT_EQ(askedAgainWith, c.name);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.box}) << c.name;
        EXPECT_EQ(EditedSkinName, "plate.olv") << c.name;
    }
    // Two dots inside a name lead nowhere: such a name is a skin like any other.
    NameNewSkin("a..b");
    EXPECT_EQ(EditedSkinName, "a..b.olv");
    OlvMonitor->OKClick(nullptr);
    EXPECT_EQ(GetFileAttributesA((skins_ / "..\\evil.olv").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(skins_.Read("a..b.olv").find("Filename=plate.bmp"), std::string::npos);
    EXPECT_EQ(OptionsDlg->ComboBox1->Text(), "a..b.olv");
}

// A skin list entry that names a device (a hand-edited store) is never
// written to: OK reports it and the editor stays open.
TEST_F(SkinEditor, OkRefusesToSaveIntoADevice) {
    OptionsDlg->ComboBox1->SetItemIndex(OptionsDlg->ComboBox1->Add("NUL.olv"));
    Open();
    try {
        OlvMonitor->OKClick(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + (skins_ / "NUL.olv"));
    }
    EXPECT_TRUE(SkinEditing);
    EXPECT_EQ(OptionsDlg->ComboBox1->Text(), "NUL.olv");
    OptionsDlg->ComboBox1->SetItemIndex(OptionsDlg->ComboBox1->IndexOf("plate.olv"));  // for the Cancel that ends the test
}

// A skin whose picture has broken since the editor opened: Cancel reports it,
// closes the editor anyway and gives the skin list back.
TEST_F(SkinEditor, CancelWithABrokenPictureStillClosesTheEditor) {
    Open();
    skins_.Write("plate.bmp", "BM and nothing of a bitmap");
    BoxWatcher boxes;
    SendMessageA(OlvMonitor->Cancel->Handle(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Bitmap image is not valid"});
    EXPECT_FALSE(SkinEditing);
    EXPECT_FALSE(OlvMonitor->Panel2->Visible());
    EXPECT_TRUE(OptionsDlg->ComboBox1->Enabled());
    EXPECT_TRUE(OptionsDlg->Button2->Enabled());
}

// A picture of the picture list that fails leaves the list on the picture in
// use, so that OK saves a skin that loads again.
TEST_F(SkinEditor, PictureThatFailsLeavesTheListOnThePictureInUse) {
    skins_.Write("broken.bmp", "BM and nothing of a bitmap");
    Open();
    TComboBox* pictures = OlvMonitor->ComboBox1;
    pictures->SetItemIndex(pictures->IndexOf("broken.bmp"));
    try {
        pictures->OnChange(pictures);
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Bitmap image is not valid");
    }
    EXPECT_EQ(pictures->Text(), "plate.bmp");
    OlvMonitor->OKClick(nullptr);
    EXPECT_NE(skins_.Read("plate.olv").find("Filename=plate.bmp"), std::string::npos);
    EXPECT_TRUE(LoadSkin(skins_ / "plate.olv"));
}

TEST_F(SkinEditor, CancelLeavesTheFileAndBringsTheSkinBack) {
    const std::string original = skins_.Read("plate.olv");
    WIN32_FILE_ATTRIBUTE_DATA before{}, after{};
    GetFileAttributesExA((skins_ / "plate.olv").c_str(), GetFileExInfoStandard, &before);
    Open();
    TOlvMonitor* m = OlvMonitor;
    PressOn(m->Label2);
    DragHandle(m->StretchHandle1->Width() / 2, m->StretchHandle1->Height() / 2, 20, 10);
    TColorDialog::Answer = [](TColorDialog& d) {
        d.Color = RGB(4, 5, 6);
        return true;
    };
    m->DesktopGridLineColor1->Click();
    ClickTool(m->SpeedButton17);
    Press(100, 100);
    NameNewSkin("other");
    SendMessageA(m->Cancel->Handle(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_FALSE(SkinEditing);
    EXPECT_EQ(skins_.Read("plate.olv"), original);
    GetFileAttributesExA((skins_ / "plate.olv").c_str(), GetFileExInfoStandard, &after);
    EXPECT_EQ(CompareFileTime(&before.ftLastWriteTime, &after.ftLastWriteTime), 0);
    EXPECT_EQ(GetFileAttributesA((skins_ / "other.olv").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(BoundsOf(m->Label2), (std::vector<int>{160, 30, 40, 15}));
    EXPECT_EQ(m->Shape2->Brush.Color, RGB(255, 0, 255));
    EXPECT_EQ(GridLineColor, 255);
    EXPECT_TRUE(m->FormShaper1->Active());
    EXPECT_TRUE(OptionsDlg->ComboBox1->Enabled());
}

TEST_F(SkinEditor, OkWithoutAPictureEntryWritesThePictureInUse) {
    // The picture is away while the editor fills its list, back before OK.
    const std::string picture = skins_.Read("plate.bmp");
    DeleteFileA((skins_ / "plate.bmp").c_str());
    Open();
    EXPECT_EQ(OlvMonitor->ComboBox1->ItemIndex(), -1);
    skins_.Write("plate.bmp", picture);
    OlvMonitor->OKClick(nullptr);
    EXPECT_NE(skins_.Read("plate.olv").find("Filename=plate.bmp"), std::string::npos);
    EXPECT_TRUE(LoadSkin(skins_ / "plate.olv"));
}

}  // namespace
