// The new-skin prompt as the user meets it, and the skin editor's file
// names: the new skin's name and the picture list of the skin directory.
#include "PagerForms.h"

#include <filesystem>
#include <functional>
#include <fstream>

#include "monitor/OKBottomDlg.h"
#include "monitor/SkinEditorFiles.h"

#include "ModalLater.h"

namespace {

// Reads the extended style and tests only the WS_EX_TOPMOST bit, so any other extended styles on
// the window do not affect the answer.
bool TopMost(HWND Wnd) { return (GetWindowLongA(Wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// The zero-filled 256-byte buffer gives an empty string when GetWindowTextA copies nothing, and
// cuts a longer title to 255 characters.
std::string WindowText(HWND Wnd) {
    char text[256] = {};
    GetWindowTextA(Wnd, text, sizeof text);
    return text;
}

class SkinPromptTest : public ::testing::Test {
protected:
    // Building the forms before each test makes OKBottomDlg, OptionsDlg and OlvMonitor exist
    // before any test uses them.
    void SetUp() override { CreatePagerForms(); }
};

TEST_F(SkinPromptTest, LayoutTextsAndTabOrder) {
    TOKBottomDlg* dlg = OKBottomDlg;
    EXPECT_EQ(WindowText(dlg->Handle()), "Create new skin from current");
    EXPECT_EQ(dlg->ClientWidth(), 313);
    EXPECT_EQ(dlg->ClientHeight(), 145);
    // The dialog is centred on the screen by its outer size; for example, a 321-pixel-wide dialog
    // on a 1024-pixel screen sits at (1024 - 321) / 2 = 351 after integer division.
    EXPECT_EQ(dlg->Left(), (GetSystemMetrics(SM_CXSCREEN) - dlg->Width()) / 2);
    EXPECT_EQ(dlg->Top(), (GetSystemMetrics(SM_CYSCREEN) - dlg->Height()) / 2);
    // WS_EX_DLGMODALFRAME gives the prompt the double border of a dialog rather than a sizeable
    // frame.
    EXPECT_TRUE(GetWindowLongA(dlg->Handle(), GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
    EXPECT_EQ(dlg->Label1->Caption(), "Type in a name for the new skin:");
    // Each row holds a control, its expected bounds as left, top, right and bottom, and its
    // caption; an empty caption means the caption is not checked.
    struct Case {
        TControl* control;
        RECT bounds;
        const char* text;
    } cases[] = {
        {dlg->Bevel1, {8, 8, 305, 105}, ""},
        {dlg->Label1, {38, 32, 278, 45}, "Type in a name for the new skin:"},
        {dlg->Edit1, {38, 62, 283, 83}, ""},
        {dlg->OKBtn, {79, 114, 154, 139}, "OK"},
        {dlg->CancelBtn, {159, 114, 234, 139}, "Cancel"},
    };
    for (const Case& c : cases) {
        RECT r = c.control->BoundsRect();
        // Streaming the caption names the failing row; the bevel and edit rows print nothing
        // because their text is empty.
        EXPECT_EQ(r.left, c.bounds.left) << c.text;
        EXPECT_EQ(r.top, c.bounds.top) << c.text;
        EXPECT_EQ(r.right, c.bounds.right) << c.text;
        EXPECT_EQ(r.bottom, c.bounds.bottom) << c.text;
        // The caption check is skipped for the bevel and the edit, because the edit's text is
        // tested with the modal results instead.
        if (*c.text) {
            EXPECT_EQ(c.control->Caption(), c.text);
        }
    }
    // The low four bits of a button's style hold its kind, and BS_DEFPUSHBUTTON makes OK the
    // button that Enter presses.
    EXPECT_EQ(GetWindowLongA(dlg->OKBtn->Handle(), GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
    // The tab order runs from OK to Cancel to the edit and back to OK, so the three checks
    // together prove the order wraps around.
    EXPECT_EQ(GetNextDlgTabItem(dlg->Handle(), dlg->OKBtn->Handle(), FALSE), dlg->CancelBtn->Handle());
    EXPECT_EQ(GetNextDlgTabItem(dlg->Handle(), dlg->CancelBtn->Handle(), FALSE), dlg->Edit1->Handle());
    EXPECT_EQ(GetNextDlgTabItem(dlg->Handle(), dlg->Edit1->Handle(), FALSE), dlg->OKBtn->Handle());
}

TEST_F(SkinPromptTest, ModalResultsAndTheEditKeepsItsText) {
    TOKBottomDlg* dlg = OKBottomDlg;
    // The action is handed to Later before ShowModal is called, because ShowModal does not return
    // until the dialog has a result.
    Later([&] {
        dlg->Edit1->SetText("blue2");
        // BM_CLICK is posted rather than sent, so it reaches OK through the dialog's own message
        // loop like a real click.
        PostMessageA(dlg->OKBtn->Handle(), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(dlg->ShowModal(), mrOk);
    // Enter confirms the text left from the last use.
    Later([&] { PostMessageA(dlg->Edit1->Handle(), WM_KEYDOWN, VK_RETURN, 1); });
    // Enter pressed in the edit ends the dialog with mrOk through the default OK button.
    EXPECT_EQ(dlg->ShowModal(), mrOk);
    // Confirming with OK does not clear the edit, so the next prompt starts with "blue2".
    EXPECT_EQ(dlg->Edit1->Text(), "blue2");
    // A click on Cancel must give mrCancel.
    Later([&] { PostMessageA(dlg->CancelBtn->Handle(), BM_CLICK, 0, 0); });
    EXPECT_EQ(dlg->ShowModal(), mrCancel);
    // Escape pressed in the edit must also give mrCancel.
    Later([&] { PostMessageA(dlg->Edit1->Handle(), WM_KEYDOWN, VK_ESCAPE, 1); });
    EXPECT_EQ(dlg->ShowModal(), mrCancel);
    // Cancelling leaves the typed text in the edit as well.
    EXPECT_EQ(dlg->Edit1->Text(), "blue2");
}

TEST_F(SkinPromptTest, MonitorLeavesTheTopMostBandWhileItShowsAndIsTopMostAfter) {
    OptionsDlg->CheckBox4->SetChecked(false);  // "Monitor Always On Top" off
    OlvMonitor->Show();
    // The flag starts true, so if the queued lambda never runs, the EXPECT_FALSE below fails
    // instead of passing silently.
    bool monitorTopMostMeanwhile = true;
    Later([&] {
        // This is sampled while the prompt is still modal, before the Cancel click ends it.
        monitorTopMostMeanwhile = TopMost(OlvMonitor->Handle());
        PostMessageA(OKBottomDlg->CancelBtn->Handle(), BM_CLICK, 0, 0);
    });
    OKBottomDlg->ShowModal();
    EXPECT_FALSE(monitorTopMostMeanwhile);
    // After ShowModal returns, the monitor is top-most again, and the component below reports
    // AlwaysOnTop even though the option was switched off.
    EXPECT_TRUE(TopMost(OlvMonitor->Handle()));
    EXPECT_TRUE(OlvMonitor->TopMostWindow1->AlwaysOnTop());
    // This puts the shared forms back as the other tests expect them: the monitor hidden and the
    // option checked.
    OlvMonitor->Hide();
    OptionsDlg->CheckBox4->SetChecked(true);
}

// For each row, the typed name gets ".olv" appended: "blue" becomes "blue.olv". A result equal to
// the edited name is returned as it is, typing the edited name itself gives "", the comparison is
// case-sensitive, and dots are never trimmed, so "blue." becomes "blue..olv".
TEST(SkinEditorFiles, NewSkinNameChangesOnlyForAnotherName) {
    struct Case {
        const char* edited;
        const char* typed;
        const char* result;
    } cases[] = {
        {"silver.olv", "blue", "blue.olv"},
        {"silver.olv", "silver", "silver.olv"},          // the same file again
        {"silver.olv", "silver.olv", ""},                // the edited name itself
        {"silver.olv", "SILVER.OLV", "SILVER.OLV.olv"},  // differs in case: a name of its own
        {"silver.olv", "x.olv", "x.olv.olv"},
        {"silver.olv", "", ""},
        {"silver.olv", "my..skin", "my..skin.olv"},
        {"silver.olv", "blue.", "blue..olv"},
    };
    // Each failing row is named by its typed text.
    for (const Case& c : cases) EXPECT_EQ(NewSkinFileName(c.edited, c.typed), c.result) << c.typed;
}

// An empty fault means the name is accepted. Device names are matched whatever their case, with an
// extension ("Con.dark"), or with a trailing space ("LPT9 "). Path separators, the drive colon,
// wildcards, quotes, angle brackets, the pipe and control characters such as the tab all give the
// same characters message, and 300 characters are too long.
TEST(SkinEditorFiles, NamesThatCannotNameASkinFileSayWhy) {
    const std::string kCharacters =
        "A skin name cannot contain any of the characters \\ / : * ? \" < > | or a control character.";
    struct Case {
        std::string typed;
        std::string fault;
    } cases[] = {
        {"blue", ""},
        {"my..skin", ""},
        {"..", ""},  // "...olv" is a file name like any other
        {"NUL", "\"NUL\" is the name of a device. Please choose another name for the skin."},
        {"com1", "\"com1\" is the name of a device. Please choose another name for the skin."},
        {"Con.dark", "\"Con.dark\" is the name of a device. Please choose another name for the skin."},
        {"LPT9 ", "\"LPT9 \" is the name of a device. Please choose another name for the skin."},
        {"CONIN$", "\"CONIN$\" is the name of a device. Please choose another name for the skin."},
        {"..\\evil", kCharacters},
        {"sub\\blue", kCharacters},
        {"sub/blue", kCharacters},
        {"C:blue", kCharacters},
        {"a*b", kCharacters},
        {"a?b", kCharacters},
        {"a\"b", kCharacters},
        {"a<b>", kCharacters},
        {"a|b", kCharacters},
        {"tab\there", kCharacters},
        {std::string(300, 'x'), "The skin name is too long."},
    };
    // Every row is checked against the same skin directory, "C:\\skins".
    for (const Case& c : cases) EXPECT_EQ(SkinNameFault(c.typed, "C:\\skins"), c.fault) << c.typed;
}

// A minimal popup form that owns one combo box, so that FillPictureList works on a real,
// window-backed list.
class TListForm : public TForm {
public:
    explicit TListForm(TComponent* Owner) : TForm(Owner, "TListForm", WS_POPUP) { List = new TComboBox(this, this); }
    TComboBox* List;
};

TEST(SkinEditorFiles, PictureListHoldsTheBitmapsAndJpegsAndKeepsTheSelection) {
    namespace fs = std::filesystem;
    // Removing the folder first keeps files left over from an earlier run out of the list.
    fs::path dir = fs::temp_directory_path() / "tolvex_picture_list";
    fs::remove_all(dir);
    // A directory whose name ends in ".bmp" is expected in the list, just as a file would be.
    fs::create_directories(dir / "folder.bmp");  // entries of every kind count
    // Each ofstream is a temporary, so every file is written and closed before the next one;
    // "e.png" and "skin.olv" must stay out of the list.
    for (const char* name : {"b.bmp", "A.BMP", "c.jpg", "d.jpeg", "e.png", "skin.olv"}) std::ofstream(dir / name) << "x";
    TListForm form(nullptr);
    TComboBox* list = form.List;
    // The old entries check that filling replaces the items, and the "c.JPG" selection checks that
    // the choice is found again in a different case.
    list->Add("stale.bmp");
    list->Add("c.JPG");
    list->SetItemIndex(list->IndexOf("c.JPG"));
    FillPictureList(list, dir.string());
    std::vector<std::string> items;
    for (int i = 0; i < list->Count(); ++i) items.push_back(list->Items(i));
    // Wine's 8.3 names may let "*.jpg" find "d.jpeg" as well, as Windows does.
    std::erase(items, "d.jpeg");
    // "stale.bmp" is gone, the PNG and the skin file are left out, and the upper-case "A.BMP"
    // counts as a bitmap.
    EXPECT_EQ(items, (std::vector<std::string>{"A.BMP", "b.bmp", "c.jpg", "folder.bmp"}));
    // The selection takes the spelling that is on disk now, "c.jpg", not the old "c.JPG".
    EXPECT_EQ(list->Text(), "c.jpg");  // found again without regard to case

    fs::remove(dir / "c.jpg");
    FillPictureList(list, dir.string());
    // Once the selected picture is gone, a refill leaves nothing selected (-1) rather than moving
    // to another item.
    EXPECT_EQ(list->ItemIndex(), -1);
    // Removing the folder afterwards keeps this test's files out of the next run.
    fs::remove_all(dir);
}

}  // namespace
