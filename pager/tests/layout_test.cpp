// Dialogs that fit their texts: every page of the options dialog, the skin
// editor at both opening sizes and the new-skin prompt, read back from the
// windows with the fonts the system really gives them.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "LayoutFaults.h"
#include "PagerForms.h"
#include "SkinFiles.h"
#include "monitor/OKBottomDlg.h"
#include "monitor/Skins.h"

#include "ModalLater.h"

namespace {

const std::vector<std::string> kNone;

class TFaultyForm : public TForm {
public:
    TFaultyForm() : TForm(nullptr, "TFaultyForm", WS_POPUP) {
        SetBounds(0, 0, 200, 100);
        auto* frame = new TGroupBox(this, this);
        frame->SetBounds(4, 4, 90, 60);
        frame->SetCaption("Frame");
        auto* inside = new TCheckBox(this, this);
        inside->SetBounds(10, 20, 70, 18);
        inside->SetCaption("In");
        auto* narrow = new TButton(this, this);
        narrow->SetBounds(100, 4, 20, 23);
        narrow->SetCaption("Much too long");
        auto* beyond = new TCheckBox(this, this);
        beyond->SetBounds(150, 70, 40, 40);
        beyond->SetCaption("Off");
        auto* over = new TLabel(this, this);
        over->SetBounds(60, 30, 60, 14);
        over->SetCaption("Over");
        for (int i = 0; i < ControlCount(); ++i)
            if (auto* control = dynamic_cast<TWinControl*>(Controls(i)))
                SendMessageA(control->Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), FALSE);
    }
};

TEST(LayoutCheck, FindsEachKindOfFault) {
    Application->Initialize();
    TFaultyForm form;
    std::vector<std::string> faults = LayoutFaults(&form);
    ASSERT_EQ(faults.size(), 4u) << testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("\"Frame\" at (4,4)-(94,64) and \"Over\""), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("\"In\" at (10,20)-(80,38) and \"Over\""), std::string::npos) << faults[1];
    EXPECT_NE(faults[2].find("\"Much too long\" needs"), std::string::npos) << faults[2];
    EXPECT_NE(faults[3].find("\"Off\" at (150,70)-(190,110) lies outside"), std::string::npos) << faults[3];
}

class Layout : public PagerTest {
protected:
    void TearDown() override {
        OptionsDlg->Hide();
        PagerTest::TearDown();
    }
};

TEST_F(Layout, EveryPageOfTheOptionsDialogFits) {
    EXPECT_EQ(OptionsDlg->ClientWidth(), 346);
    EXPECT_EQ(OptionsDlg->ClientHeight(), 296);
    OptionsDlg->Show();
    TPageControl* pages = OptionsDlg->PageControl1;
    ASSERT_EQ(pages->PageCount(), 7);
    for (int i = 0; i < pages->PageCount(); ++i) {
        pages->SetActivePage(pages->Pages(i));
        EXPECT_EQ(LayoutFaults(OptionsDlg), kNone) << "page " << i;
    }
}

// The track bar drawn into a bitmap: whether each tick between its ends
// leaves a mark below the channel where the bar's background lies beside it.
TEST_F(Layout, TheDelayTrackBarShowsItsTicks) {
    HWND track = OptionsDlg->TrackBar1->Handle();
    const int inner = static_cast<int>(SendMessageA(track, TBM_GETNUMTICS, 0, 0)) - 2;
    EXPECT_EQ(inner, 14);  // every 200 from 1 up to 3000
    RECT client, channel;
    GetClientRect(track, &client);
    SendMessageA(track, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageA(track, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    int shown = 0;
    for (int i = 0; i < inner; ++i) {
        // The control may draw a tick a pixel off the place it reports.
        const int x = static_cast<int>(SendMessageA(track, TBM_GETTICPOS, i, 0));
        const int beside = x + 4;  // about halfway to the next tick
        bool mark = false;
        for (int y = channel.bottom; y < client.bottom; ++y)
            for (int dx = -1; dx <= 1; ++dx) mark |= GetPixel(dc, x + dx, y) != GetPixel(dc, beside, y);
        shown += mark;
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EXPECT_EQ(shown, inner);
}

TEST_F(Layout, TheNewSkinPromptFits) { EXPECT_EQ(LayoutFaults(OKBottomDlg), kNone); }

// The editor's tool bars on a small picture (the narrowest editor) and on a
// picture wider than that.
TEST_F(Layout, TheSkinEditorFitsAtBothOpeningSizes) {
    SkinFolder skins;
    OptionsDlg->Edit1->SetText(skins.Path());
    skins.WritePlate("small.bmp", 300, 150, 10, RGB(192, 192, 192));
    skins.WritePlate("wide.bmp", 600, 250, 10, RGB(192, 192, 192));
    skins.Write("small.olv", "[Background Image]\r\nFilename=small.bmp\r\n");
    skins.Write("wide.olv", "[Background Image]\r\nFilename=wide.bmp\r\n");
    const struct {
        const char* skin;
        int width;
    } kCases[] = {{"small.olv", 397}, {"wide.olv", 600}};
    for (const auto& c : kCases) {
        OptionsDlg->RefillSkinList();
        OptionsDlg->ComboBox1->SetItemIndex(OptionsDlg->ComboBox1->IndexOf(c.skin));
        ASSERT_TRUE(LoadSkin(skins / c.skin));
        SendMessageA(OptionsDlg->Button2->Handle(), BM_CLICK, 0, 0);
        Pump();
        ASSERT_TRUE(SkinEditing);
        EXPECT_EQ(OlvMonitor->Width(), c.width);
        // The skin area holds the skin's own elements, placed by the skin file.
        EXPECT_EQ(LayoutFaults(OlvMonitor, {OlvMonitor->Panel1}), kNone) << c.skin;
        OlvMonitor->CancelClick(nullptr);
    }
    OlvMonitor->Hide();
}

}  // namespace
