// Skin files into the monitor and back: value kinds, defaults, orders, the
// picture loaders, the window shape and what bad skins and pictures do.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include <PictureFiles.h>

#include "BoxWatcher.h"
#include "PagerForms.h"
#include "SkinFiles.h"
#include "StoreGuard.h"
#include "TestPictures.h"
#include "app/StartFolder.h"
#include "monitor/Skins.h"

namespace {

// A skin holding only its picture, a 200 x 150 grey plate in a 10-pixel mask margin.
const char kPictureOnly[] = "[Background Image]\r\nFilename=plate.bmp\r\nTransparentColor=16711935\r\n";

// Each test gets a fresh SkinFolder holding a 200 x 150 plate bitmap and a skin that names only
// that picture, and the monitor starts hidden.
class Skins : public PagerTest {
protected:
    void SetUp() override {
        PagerTest::SetUp();
        // The options dialog's Edit1 holds the skin directory, so this points it at the test's
        // folder.
        OptionsDlg->Edit1->SetText(skins_.Path());
        // WritePlate takes the width, height, margin and plate colour: a grey 180 x 130 plate
        // inside a 10-pixel margin of the mask colour. The TransparentColor value 16711935 is
        // 0xFF00FF, which is RGB(255, 0, 255) in COLORREF byte order.
        skins_.WritePlate("plate.bmp", 200, 150, 10, RGB(192, 192, 192));
        skins_.Write("plate.olv", kPictureOnly);
        // With SkinEditing false, the editor does not hold the skin, so choosing a skin may show
        // the monitor.
        SkinEditing = false;
        OlvMonitor->Hide();
        // As the options dialog's creation leaves them outside the editor.
        OlvMonitor->Panel2->Hide();
        OlvMonitor->Panel3->Hide();
    }
    void TearDown() override {
        // The monitor is hidden before the base teardown, so the next test does not start with it
        // on screen.
        OlvMonitor->Hide();
        PagerTest::TearDown();
    }
    // skins_ / Name gives the full path inside the test folder.
    bool Load(const std::string& Name) { return LoadSkin(skins_ / Name); }
    // Grid panel, label and first and last button bounds, and the fonts' sizes.
    static std::vector<int> Layout() {
        std::vector<int> v;
        for (TControl* c : std::initializer_list<TControl*>{OlvMonitor->Panel4, OlvMonitor->Label2, OlvMonitor->SpeedButton1,
                                                            OlvMonitor->SpeedButton8, OlvMonitor->SpeedButton2}) {
            // Five numbers per control, namely left, top, width, height and font size, so the
            // whole layout is 25 numbers.
            v.insert(v.end(), {c->Left(), c->Top(), c->Width(), c->Height(), c->Font()->Size()});
        }
        return v;
    }
    SkinFolder skins_;
};

TEST_F(Skins, PictureOnlySkinGivesEveryDefault) {
    ASSERT_TRUE(Load("plate.olv"));
    // With no other keys, the grid panel is 100 x 100 at (0, 0), the label is 20 x 13 at (0, 101),
    // and the 16 x 16 buttons sit at x = 30, 47 and 217 on row 101, all with 8-point fonts.
    EXPECT_EQ(Layout(), (std::vector<int>{0, 0, 100, 100, 8, 0, 101, 20, 13, 8, 30, 101, 16, 16, 8, 47, 101, 16, 16, 8,
                                          217, 101, 16, 16, 8}));
    EXPECT_EQ(OlvMonitor->Panel4->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(OlvMonitor->SpeedButton7->Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(OlvMonitor->SpeedButton7->Font()->Color(), clBlack);
    EXPECT_EQ(OlvMonitor->SpeedButton7->Caption(), "p");  // the caption and style stay the form's
    EXPECT_TRUE(OlvMonitor->SpeedButton7->Font()->Style() & fsBold);
    // The grid defaults are white lines, a white fill, red highlights and black text.
    EXPECT_EQ((std::vector<TColor>{GridLineColor, GridFillColor, GridHilightColor, GridTextColor}),
              (std::vector<TColor>{clWhite, clWhite, RGB(255, 0, 0), clBlack}));
    // FillMiniWindows defaults to on.
    EXPECT_TRUE(OlvMonitor->CheckBox1->Checked());
    EXPECT_EQ(OlvMonitor->FormShaper1->MaskedPicture.MaskColor(), RGB(255, 0, 255));
    // Shape2's brush takes the skin's mask colour.
    EXPECT_EQ(OlvMonitor->Shape2->Brush.Color, RGB(255, 0, 255));
    // The client area takes the picture's 200 x 150 size.
    EXPECT_EQ((std::vector<int>{OlvMonitor->ClientWidth(), OlvMonitor->ClientHeight()}), (std::vector<int>{200, 150}));
    // The picture list shows the name of the loaded picture.
    EXPECT_EQ(OlvMonitor->ComboBox1->Text(), "plate.bmp");
}

TEST_F(Skins, ValuesReadAsDecimalHexadecimalOrTheDefault) {
    struct Case {
        const char* text;
        int width;
    };
    // "0x", "$" and "0X" prefixes are read as hexadecimal ("0X1a" is 26). Text that does not parse
    // ("1O", "", "0x") gives the default 100, zero or less is raised to 1, a large value is cut to
    // kMaxPictureSide, and a value past the int range falls back to the default rather than being
    // cut.
    const Case kCases[] = {{"0x10", 16}, {"$10", 16}, {"0X1a", 26}, {"1O", 100}, {"", 100}, {"0x", 100},
                           {"-7", 1},    {"0", 1},    {"100000", kMaxPictureSide}, {"99999999999", 100}};
    for (const Case& c : kCases) {
        // Each row rewrites the file, putting the Desktop Grid section after the picture section.
        skins_.Write("w.olv", std::string(kPictureOnly) + "[Desktop Grid]\r\nWidth=" + c.text + "\r\n");
        ASSERT_TRUE(Load("w.olv"));
        EXPECT_EQ(OlvMonitor->Panel4->Width(), c.width) << c.text;
    }
    // A negative decimal is a system colour.
    skins_.Write("c.olv", std::string(kPictureOnly) + "[Desktop Grid]\r\nLineColor=-2147483643\r\nFillMiniWindows=0\r\n");
    ASSERT_TRUE(Load("c.olv"));
    // As unsigned, -2147483643 is 4294967296 - 2147483643 = 2147483653, which is 0x80000005.
    EXPECT_EQ(GridLineColor, static_cast<TColor>(0x80000005u));
    // FillMiniWindows=0 clears the check box.
    EXPECT_FALSE(OlvMonitor->CheckBox1->Checked());
}

TEST_F(Skins, SaveWritesItsOrderAndKeepsWhatItDoesNotKnow) {
    skins_.Write("full.olv", std::string(kPictureOnly) +
                                 "[Desktop Grid]\r\nLeft=12\r\nTop=14\r\nWidth=150\r\nHeight=90\r\nFontSize=10\r\n"
                                 "LineColor=255\r\n[Coordinates]\r\nLeft=20\r\nTop=120\r\nFontColor=65280\r\n"
                                 "[Menu Button]\r\nLeft=170\r\nFontName=Stars1\r\n");
    ASSERT_TRUE(Load("full.olv"));
    // The layout as loaded is kept, so it can be compared after the saved file is loaded back.
    std::vector<int> loaded = Layout();
    SaveSkin(skins_ / "new.olv");
    std::string text = skins_.Read("new.olv");
    // Sections and keys in the write order.
    std::vector<std::string> order = {"[Tolvex Skin]", "TolvexVersion=2.3", "FileformatVersion=1", "[Background Image]",
                                      "Filename=plate.bmp", "TransparentColor=16711935", "[Desktop Grid]", "Left=12",
                                      "Top=14", "Width=150", "Height=90", "FontName=MS Sans Serif", "FontSize=10",
                                      "FillMiniWindows=1", "TextColor=0", "HilightColor=255", "FillColor=16777215",
                                      "LineColor=255", "[Coordinates]", "Left=20", "Top=120", "Width=20", "Height=13",
                                      "FontName=MS Sans Serif", "FontSize=8", "FontColor=65280",
                                      "[Close Desktop Monitor Button]", "Left=30", "[Help Button]", "[Menu Button]",
                                      "Left=170", "Top=101", "Width=16", "Height=16", "FontName=Stars1", "FontColor=0",
                                      "FontSize=8"};
    // Each line is searched for from the end of the previous match, so the loop checks the order
    // of the lines but lets other lines sit between them.
    size_t at = 0;
    for (const std::string& line : order) {
        size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " after " << at;
        at = found + line.size();
    }
    // Over an existing file: its own sections stay, only the written values change.
    skins_.Write("mine.olv", "[Mine]\r\nKeep=yes\r\n[Desktop Grid]\r\nLeft=1\r\nOdd=1\r\n");
    SaveSkin(skins_ / "mine.olv");
    std::string mine = skins_.Read("mine.olv");
    // The file must still begin with its own text: [Mine] stays first, Left is rewritten to 12 in
    // place, and Odd is kept.
    EXPECT_EQ(mine.find("[Mine]\r\nKeep=yes\r\n[Desktop Grid]\r\nLeft=12\r\nOdd=1\r\n"), 0u) << mine;
    // What was saved loads back to the same state.
    ASSERT_TRUE(Load("plate.olv"));
    ASSERT_TRUE(Load("new.olv"));
    EXPECT_EQ(Layout(), loaded);
    // The red line colour survives the round trip as 255.
    EXPECT_EQ(GridLineColor, 255);
}

TEST_F(Skins, MissingFilesShowTheirBoxAndChangeNothing) {
    // A copy of the plate named plate2.bmp sits in the skin folder itself, so the "sub/plate2.bmp"
    // row names an existing file name under another folder.
    skins_.Write("plate2.bmp", skins_.Read("plate.bmp"));
    struct Case {
        const char* olv;  // nullptr: no skin file at all
        const char* message;
    };
    const Case kCases[] = {
        {nullptr, "Skin file %s not found."},
        {"[Background Image]\r\nFilename=error\r\n", "Error in skinfile %s. Image Not found!"},
        {"[Background Image]\r\nFilename=\r\n", "Error in skinfile %s. Image Not found!"},
        {"[Desktop Grid]\r\nLeft=5\r\n", "Error in skinfile %s. Image Not found!"},
        {"[Background Image]\r\nFilename=gone.bmp\r\n", "Error in skinfile %s. Image Not found!"},
        {"[Background Image]\r\nFilename=..\\plate.bmp\r\n", "Error in skinfile %s. Image Not found!"},
        {"[Background Image]\r\nFilename=sub/plate2.bmp\r\n", "Error in skinfile %s. Image Not found!"},
    };
    // A file named "error" exists but is not a picture, and the row that names it still expects
    // the not-found box rather than a loader error.
    skins_.Write("error", "not a picture");
    ASSERT_TRUE(Load("plate.olv"));
    std::vector<int> before = Layout();
    int entries = OlvMonitor->ComboBox1->Count();
    for (const Case& c : kCases) {
        // The row with no skin text deletes the file, so that case finds no skin at all.
        if (c.olv) skins_.Write("bad.olv", c.olv);
        else DeleteFileA((skins_ / "bad.olv").c_str());
        std::string message = c.message;
        // The box quotes the skin's full path in place of %s.
        message.replace(message.find("%s"), 2, skins_ / "bad.olv");
        // A new BoxWatcher for each row keeps one row's boxes out of the next; the checks below
        // expect exactly one box, captioned "Error".
        BoxWatcher boxes;
        EXPECT_FALSE(Load("bad.olv"));
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{message});
        EXPECT_EQ(boxes.Captions(), std::vector<std::string>{"Error"});
        // A failed load changes neither the layout nor the number of entries in the picture list.
        EXPECT_EQ(Layout(), before);
        EXPECT_EQ(OlvMonitor->ComboBox1->Count(), entries);
    }
}

TEST_F(Skins, BadPicturesRaiseTheLoadersErrorsAndChangeNothing) {
    ASSERT_TRUE(Load("plate.olv"));
    const std::vector<int> before = Layout();
    const int entries = OlvMonitor->ComboBox1->Count();
    COLORREF kept = OlvMonitor->Image1->Picture()->Canvas()->Pixels(50, 50);
    // The two bytes "BM" begin a bitmap file, so liar.bmp looks like a bitmap until its header is
    // read.
    std::string header(2, 'B');
    header[1] = 'M';
    struct Case {
        const char* name;
        std::string bytes;
        const char* prefix;
    };
    // A cut bitmap and a false header make the bitmap loader fail. Bitmap bytes named .jpg, and
    // even the mixed-case .Bmp, reach the JPEG loader, as does an empty .jpg.
    const Case kCases[] = {
        {"cut.bmp", skins_.Read("plate.bmp").substr(0, 80), "Bitmap image is not valid"},
        {"liar.bmp", header + std::string(60, '\xFF'), "Bitmap image is not valid"},
        {"plate.jpg", skins_.Read("plate.bmp"), "JPEG error #"},
        {"plate.Bmp", skins_.Read("plate.bmp"), "JPEG error #"},
        {"empty.jpg", "", "JPEG error #"},
    };
    for (const Case& c : kCases) {
        skins_.Write(c.name, c.bytes);
        // The skin also changes the mask colour, the grid left and the line colour, so any change
        // applied before the error would show in the checks below.
        skins_.Write("p.olv", std::string("[Background Image]\r\nFilename=") + c.name +
                                  "\r\nTransparentColor=255\r\n[Desktop Grid]\r\nLeft=33\r\nLineColor=65280\r\n");
        // The load must throw; if it returns normally, that is a failure of its own.
        try {
            Load("p.olv");
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::exception& e) {
            // An rfind at position 0 that returns 0 means the message starts with the expected
            // prefix.
            EXPECT_EQ(std::string(e.what()).rfind(c.prefix, 0), 0u) << c.name << ": " << e.what();
        }
        // The skin in force stays whole: layout, colours, picture list, picture, window.
        EXPECT_EQ(Layout(), before) << c.name;
        // The line colour is still white rather than the skin's 65280, and the mask is still
        // magenta rather than 255.
        EXPECT_EQ(GridLineColor, clWhite) << c.name;
        EXPECT_EQ(OlvMonitor->Shape2->Brush.Color, kMagenta) << c.name;
        EXPECT_EQ(OlvMonitor->ComboBox1->Count(), entries) << c.name;
        EXPECT_EQ(OlvMonitor->ComboBox1->Text(), "plate.bmp") << c.name;
        // The picture itself is unchanged at the sample point.
        EXPECT_EQ(OlvMonitor->Image1->Picture()->Canvas()->Pixels(50, 50), kept);
        EXPECT_EQ((std::vector<int>{OlvMonitor->ClientWidth(), OlvMonitor->ClientHeight()}), (std::vector<int>{200, 150}));
    }
}

// Names that Windows keeps for devices name no file, whatever the folder
// holds; the null device would otherwise read as an empty skin or picture.
TEST_F(Skins, DeviceNamesCountAsMissingFiles) {
    ASSERT_TRUE(Load("plate.olv"));
    const std::vector<int> before = Layout();
    // These names include a device with a skin extension and one with a space before the
    // extension.
    for (const char* name : {"NUL", "nul.olv", "NUL .olv"}) {
        BoxWatcher boxes;
        EXPECT_FALSE(Load(name)) << name;
        // A skin file named after a device gives the same box as a skin file that is missing.
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Skin file " + (skins_ / name) + " not found."});
    }
    for (const char* picture : {"NUL", "NUL.bmp", "nul.jpg"}) {
        // Here the picture names a device, so the box is the image-not-found box instead.
        skins_.Write("dev.olv", std::string("[Background Image]\r\nFilename=") + picture + "\r\n[Desktop Grid]\r\nLeft=33\r\n");
        BoxWatcher boxes;
        EXPECT_FALSE(Load("dev.olv")) << picture;
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error in skinfile " + (skins_ / "dev.olv") + ". Image Not found!"});
    }
    EXPECT_EQ(Layout(), before);
}

TEST_F(Skins, JpegPicturesLoadThroughTheSameSkin) {
    // A plate in a black margin: JPEG noise stays near black, so the mask is black.
    auto plate = [](int x, int y) { return x >= 16 && y >= 16 && x < 144 && y < 104 ? RGB(200, 200, 200) : RGB(0, 0, 0); };
    // The four runs cover baseline and progressive JPEGs, each in colour and in grey.
    for (bool progressive : {false, true}) {
        for (bool gray : {false, true}) {
            std::vector<uint8_t> bytes = MakeJpeg(160, 120, gray, progressive, plate);
            skins_.Write("plate.jpeg", std::string(bytes.begin(), bytes.end()));
            skins_.Write("j.olv", "[Background Image]\r\nFilename=plate.jpeg\r\nTransparentColor=0\r\n");
            ASSERT_TRUE(Load("j.olv"));
            EXPECT_EQ((std::vector<int>{OlvMonitor->ClientWidth(), OlvMonitor->ClientHeight()}), (std::vector<int>{160, 120}));
            COLORREF inside = OlvMonitor->Image1->Picture()->Canvas()->Pixels(80, 60);
            // JPEG is lossy, so the green channel at the centre (80, 60) only has to be within 12
            // of 200.
            EXPECT_NEAR(GetGValue(inside), 200, 12) << progressive << gray;
        }
    }
}

TEST_F(Skins, ShapedWindowKeepsThePlateAndCutsTheMask) {
    skins_.Write("g.olv", std::string(kPictureOnly) +
                              "[Desktop Grid]\r\nLeft=20\r\nTop=20\r\nWidth=120\r\nHeight=90\r\nLineColor=255\r\n");
    // Three columns and two rows give cells 40 wide and 45 high in the 120 x 90 grid.
    OptionsDlg->SizeX->SetText("3");
    OptionsDlg->SizeY->SetText("2");
    ASSERT_TRUE(Load("g.olv"));
    // Activating the shaper is what gives the monitor its window region.
    OlvMonitor->FormShaper1->SetActive(true);
    OlvMonitor->Show();
    // Moving the window to (50, 60) makes its screen pixels predictable; the redraw and the
    // message pump then paint it before it is read.
    SetWindowPos(OlvMonitor->Handle(), nullptr, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(OlvMonitor->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);

    // GetWindowRgn needs an existing region to copy into.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(OlvMonitor->Handle(), region), ERROR);
    // (5, 5) and (195, 100) lie in the margin; (10, 10) is the plate's first pixel, and (189, 139)
    // is its last, since 200 - 10 - 1 = 189 and 150 - 10 - 1 = 139. (190, 139) is one pixel past
    // it.
    EXPECT_FALSE(PtInRegion(region, 5, 5));
    EXPECT_FALSE(PtInRegion(region, 195, 100));
    EXPECT_TRUE(PtInRegion(region, 10, 10));
    EXPECT_TRUE(PtInRegion(region, 189, 139));
    EXPECT_FALSE(PtInRegion(region, 190, 139));
    DeleteObject(region);

    // The grid lines, red, at the cells' right and bottom edges: 120 / 3 and 90 / 2.
    HDC screen = GetDC(nullptr);
    // Grid coordinates are turned into screen coordinates by adding the window's position (50, 60)
    // and the grid's offset (20, 20).
    auto at = [&](int x, int y) { return GetPixel(screen, 50 + 20 + x, 60 + 20 + y); };
    // x = 40 and x = 80 are the two vertical lines, and y = 45 is the horizontal line.
    EXPECT_EQ(at(40, 10), RGB(255, 0, 0));
    EXPECT_EQ(at(80, 70), RGB(255, 0, 0));
    EXPECT_EQ(at(10, 45), RGB(255, 0, 0));
    EXPECT_EQ(at(41, 10), RGB(192, 192, 192));  // the picture under the grid shows between the lines
    ReleaseDC(nullptr, screen);

    // Turning the shaper off removes the region; a window with no region gives ERROR from
    // GetWindowRgn.
    OlvMonitor->FormShaper1->SetActive(false);
    region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(OlvMonitor->Handle(), region), ERROR);  // a rectangle again
    DeleteObject(region);
}

TEST_F(Skins, LoadsStackTheirPicturesAtTheTopOfThePictureList) {
    skins_.Write("b.bmp", skins_.Read("plate.bmp"));
    skins_.Write("b.olv", "[Background Image]\r\nFilename=b.bmp\r\n");
    // Clearing the list first leaves only this test's three loads in it.
    OlvMonitor->ComboBox1->Clear();
    ASSERT_TRUE(Load("plate.olv"));
    ASSERT_TRUE(Load("b.olv"));
    ASSERT_TRUE(Load("plate.olv"));
    std::vector<std::string> items;
    for (int i = 0; i < OlvMonitor->ComboBox1->Count(); ++i) items.push_back(OlvMonitor->ComboBox1->Items(i));
    // Each load puts its picture at the top and keeps earlier entries, including duplicates, so
    // loading plate, b and plate again reads top down as plate, b, plate, with the top entry
    // selected.
    EXPECT_EQ(items, (std::vector<std::string>{"plate.bmp", "b.bmp", "plate.bmp"}));
    EXPECT_EQ(OlvMonitor->ComboBox1->ItemIndex(), 0);
}

TEST_F(Skins, ChoosingASkinShowsTheMonitorOnlyWhenItLoads) {
    skins_.Write("bad.olv", "[Background Image]\r\nFilename=gone.bmp\r\n");
    OptionsDlg->ComboBox1->Clear();
    // Add returns the new entry's index, which then becomes the choice.
    OptionsDlg->ComboBox1->SetItemIndex(OptionsDlg->ComboBox1->Add("bad.olv"));
    {
        BoxWatcher boxes;
        // The failing skin shows one box and leaves the monitor hidden.
        OptionsDlg->ComboBox1Change(nullptr);
        EXPECT_EQ(boxes.Texts().size(), 1u);
    }
    EXPECT_FALSE(OlvMonitor->Visible());
    OptionsDlg->ComboBox1->SetItemIndex(OptionsDlg->ComboBox1->Add("plate.olv"));
    // While SkinEditing is set, a skin that loads still does not show the monitor.
    SkinEditing = true;
    OptionsDlg->ComboBox1Change(nullptr);
    EXPECT_FALSE(OlvMonitor->Visible());  // the editor keeps its skin
    SkinEditing = false;
    OptionsDlg->ComboBox1Change(nullptr);
    EXPECT_TRUE(OlvMonitor->Visible());
}

// A skin chosen in the dialog that fails leaves the skin in force whole, and
// the list's choice goes back to it, so that closing the dialog stores it.
TEST_F(Skins, ChosenSkinThatFailsLeavesTheListOnTheSkinInForce) {
    // A guard is held for this test because FormClose below writes the stored Skin value.
    StoreGuard store;
    // The file begins with "BM" but is no bitmap, so the bitmap loader throws rather than the load
    // showing a box.
    skins_.Write("broken.bmp", "BM and nothing of a bitmap");
    skins_.Write("broken.olv", "[Background Image]\r\nFilename=broken.bmp\r\n[Desktop Grid]\r\nLeft=33\r\n");
    skins_.Write("gone.olv", "[Background Image]\r\nFilename=gone.bmp\r\n");
    TComboBox* list = OptionsDlg->ComboBox1;
    list->Clear();
    for (const char* name : {"plate.olv", "broken.olv", "gone.olv", "NUL.olv"}) list->Add(name);
    // Setting the index and then calling OnChange acts like a user choosing the entry.
    auto choose = [&](const char* Name) {
        list->SetItemIndex(list->IndexOf(Name));
        list->OnChange(list);
    };
    choose("plate.olv");
    ASSERT_TRUE(OlvMonitor->Visible());
    const std::vector<int> before = Layout();
    const COLORREF kept = OlvMonitor->Image1->Picture()->Canvas()->Pixels(50, 50);
    // The loader's exception comes out of OnChange with its message unchanged.
    try {
        choose("broken.olv");
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "Bitmap image is not valid");
    }
    // Even when the load throws, the list's choice goes back to the skin in force.
    EXPECT_EQ(list->Text(), "plate.olv");
    // A missing picture and a device name each show one box and also put the choice back.
    for (const char* name : {"gone.olv", "NUL.olv"}) {
        BoxWatcher boxes;
        choose(name);
        EXPECT_EQ(boxes.Texts().size(), 1u) << name;
        EXPECT_EQ(list->Text(), "plate.olv") << name;
    }
    EXPECT_EQ(Layout(), before);
    EXPECT_EQ(OlvMonitor->Image1->Picture()->Canvas()->Pixels(50, 50), kept);
    // Closing the dialog stores the list's text under OlvMonitor, Skin, so the reverted choice is
    // what gets stored.
    OptionsDlg->FormClose(OptionsDlg);
    EXPECT_EQ(StoreText("OlvMonitor", "Skin"), "plate.olv");
}

// The skin directory ".\\skins" is relative: it names the folder the program
// started in, whatever a file dialog or anything else did to the current
// folder since.
TEST_F(Skins, RelativeSkinDirectoryNamesTheStartFolderWhereverTheCurrentFolderIs) {
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, cwd);
    // parent is the folder holding the skins, and relative is ".\\" followed by the skin folder's
    // own name.
    const std::string dir = skins_.Path(), parent = dir.substr(0, dir.find_last_of('\\')),
                      relative = ".\\" + dir.substr(dir.find_last_of('\\') + 1);
    SetCurrentDirectoryA(parent.c_str());
    // The start folder becomes the parent, so the relative name points at the skins.
    RememberStartFolder();
    SkinFolder elsewhere;
    // The current folder then moves to an empty folder, where the relative name would find
    // nothing.
    SetCurrentDirectoryA(elsewhere.Path().c_str());
    OptionsDlg->Edit1->SetText(relative);
    {
        BoxWatcher boxes;
        EXPECT_TRUE(LoadSkin(relative + "\\plate.olv"));
        EXPECT_TRUE(boxes.Texts().empty());
    }
    EXPECT_EQ((std::vector<int>{OlvMonitor->ClientWidth(), OlvMonitor->ClientHeight()}), (std::vector<int>{200, 150}));
    OptionsDlg->ComboBox1->Clear();
    // FormShow fills the list from the relative skin directory, which puts plate.olv first.
    OptionsDlg->FormShow(OptionsDlg);
    EXPECT_EQ(OptionsDlg->ComboBox1->IndexOf("plate.olv"), 0);
    // Saving through the relative path must land in the real skin folder.
    SaveSkin(relative + "\\saved.olv");
    EXPECT_NE(skins_.Read("saved.olv").find("Filename=plate.bmp"), std::string::npos);
    // The current folder and the start folder are put back for the tests that follow.
    SetCurrentDirectoryA(cwd);
    RememberStartFolder();
}

// Relative paths are joined to the start folder exactly as written, with "." and ".." kept. A path
// that starts with a backslash takes drive C here, while full paths, forward-slash drive paths and
// UNC paths are returned unchanged, and "" stays "".
TEST(StartFolder, RelativePathsGoBelowTheFolderTheProgramStartedIn) {
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, cwd);
    // The start folder must really change for the relative rows to mean anything.
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\windows\\system32"));
    RememberStartFolder();
    SetCurrentDirectoryA("C:\\");
    struct Case {
        const char* path;
        const char* resolved;
    };
    const Case kCases[] = {
        {".\\skins", "C:\\windows\\system32\\.\\skins"},
        {"skins\\silver.olv", "C:\\windows\\system32\\skins\\silver.olv"},
        {"..\\ding.wav", "C:\\windows\\system32\\..\\ding.wav"},
        {"\\skins", "C:\\skins"},
        {"C:\\skins", "C:\\skins"},
        {"d:/skins", "d:/skins"},
        {"\\\\server\\share\\skins", "\\\\server\\share\\skins"},
        {"", ""},
    };
    for (const Case& c : kCases) EXPECT_EQ(FromStartFolder(c.path), c.resolved) << c.path;
    SetCurrentDirectoryA(cwd);
    RememberStartFolder();
}

// The seven skins that ship beside the program.
TEST_F(Skins, EveryShippedSkinLoadsAndShapesTheMonitor) {
    char path[MAX_PATH];
    // The shipped skins lie beside the test program, so the program's own folder becomes the skin
    // directory.
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.resize(folder.find_last_of('\\'));
    OptionsDlg->Edit1->SetText(folder);
    OlvMonitor->FormShaper1->SetActive(true);
    for (const char* name : {"silver", "LCD", "Green", "LCDSmall", "Blue", "SilverSmall", "Brown"}) {
        BoxWatcher boxes;
        ASSERT_TRUE(LoadSkin(folder + "\\" + name + ".olv")) << name;
        EXPECT_TRUE(boxes.Texts().empty()) << name;
        TBitmap* picture = OlvMonitor->FormShaper1->MaskedPicture.Picture();
        // Each skin sizes the client area to its own picture.
        EXPECT_EQ((std::vector<int>{OlvMonitor->ClientWidth(), OlvMonitor->ClientHeight()}),
                  (std::vector<int>{picture->Width(), picture->Height()})) << name;
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        // COMPLEXREGION means the shape is made of more than one rectangle.
        EXPECT_EQ(GetWindowRgn(OlvMonitor->Handle(), region), COMPLEXREGION) << name;
        // The grid panel lies on the shape.
        RECT grid = OlvMonitor->Panel4->BoundsRect();
        // BoundsRect's right and bottom edges are exclusive, so the last pixel of the grid is
        // tested at one less on each axis.
        EXPECT_TRUE(PtInRegion(region, grid.left, grid.top) && PtInRegion(region, grid.right - 1, grid.bottom - 1)) << name;
        DeleteObject(region);
    }
    OlvMonitor->FormShaper1->SetActive(false);
}

TEST_F(Skins, HugeSkinFileLoadsWithoutHanging) {
    std::string text = kPictureOnly;
    // 10,000 junk keys of about 50 characters each make a file of roughly half a megabyte, with
    // the Desktop Grid section only at its end.
    for (int i = 0; i < 10000; ++i) text += "Junk" + std::to_string(i) + "=" + std::string(40, 'x') + "\r\n";
    text += "[Desktop Grid]\r\nWidth=77\r\n";
    skins_.Write("huge.olv", text);
    DWORD start = GetTickCount();
    ASSERT_TRUE(Load("huge.olv"));
    // The load must finish within ten seconds; the unsigned tick difference still works if the
    // counter wraps.
    EXPECT_LT(GetTickCount() - start, 10000u);
    // The key after all the junk is still read.
    EXPECT_EQ(OlvMonitor->Panel4->Width(), 77);
}

}  // namespace
