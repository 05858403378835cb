// Where the user's attention goes back to: an error box belongs to the form
// the user works in, and a hint gives way once its control is clicked.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "BoxWatcher.h"
#include "PagerForms.h"
#include "SkinFiles.h"
#include "monitor/Skins.h"

#include "ModalLater.h"

namespace {

// The plate skin with the "Options" and "Menu" buttons side by side, clear of the grid.
const char kButtonsSkin[] =
    "[Background Image]\r\nFilename=plate.bmp\r\nTransparentColor=16711935\r\n"
    "[Desktop Grid]\r\nLeft=20\r\nTop=20\r\nWidth=120\r\nHeight=60\r\n"
    "[Options Button]\r\nLeft=160\r\nTop=60\r\nWidth=20\r\nHeight=20\r\n"
    "[Menu Button]\r\nLeft=200\r\nTop=60\r\nWidth=20\r\nHeight=20\r\n";
constexpr POINT kMonitorAt{100, 100};

BOOL CALLBACK CollectTips(HWND Wnd, LPARAM List) {
    char name[32] = {};
    GetClassNameA(Wnd, name, sizeof name);
    if (lstrcmpiA(name, TOOLTIPS_CLASSA) == 0) reinterpret_cast<std::vector<HWND>*>(List)->push_back(Wnd);
    return TRUE;
}

// Whether one of this thread's tooltips shows Text now.
bool HintShown(const std::string& Text) {
    std::vector<HWND> tips;
    EnumThreadWindows(GetCurrentThreadId(), CollectTips, reinterpret_cast<LPARAM>(&tips));
    for (HWND tip : tips) {
        char text[128] = {};
        GetWindowTextA(tip, text, sizeof text);
        if (IsWindowVisible(tip) && Text == text) return true;
    }
    return false;
}

// The cursor brought to P as a hand brings it: the last moves arrive there.
void MoveTo(POINT P) {
    SetCursorPos(P.x - 1, P.y);
    WaitUntil([] { return false; }, 100);
    SetCursorPos(P.x, P.y);
}

void LeftClick() {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_MOUSE;
    in[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, in, sizeof(INPUT));
}

class Focus : public PagerTest {
protected:
    void SetUp() override {
        PagerTest::SetUp();
        OptionsDlg->Hide();
        OptionsDlg->Edit1->SetText(skins_.Path());
        skins_.WritePlate("plate.bmp", 300, 150, 10, RGB(192, 192, 192));
        skins_.Write("buttons.olv", kButtonsSkin);
        skins_.Write("broken.olv", "[Background Image]\r\nFilename=gone.bmp\r\n");
        OptionsDlg->RefillSkinList();
        OptionsDlg->ComboBox1->SetItemIndex(OptionsDlg->ComboBox1->IndexOf("buttons.olv"));
        ASSERT_TRUE(LoadSkin(skins_ / "buttons.olv"));
        // The monitor outside the skin editor: the skin fills it.
        OlvMonitor->Panel2->Hide();
        OlvMonitor->Panel3->Hide();
        OlvMonitor->Show();
        SetWindowPos(OlvMonitor->Handle(), nullptr, kMonitorAt.x, kMonitorAt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
    }
    void TearDown() override {
        SetCursorPos(0, 700);
        OptionsDlg->Hide();
        OlvMonitor->Hide();
        PagerTest::TearDown();
    }
    SkinFolder skins_;
};

TEST_F(Focus, ASkinErrorBoxBelongsToTheOptionsDialogWhichIsActiveAgainAfterIt) {
    OptionsDlg->Show();
    ASSERT_TRUE(BringToFront(OptionsDlg->Handle()));
    BoxWatcher boxes("Error");
    OptionsDlg->ComboBox1->SetItemIndex(OptionsDlg->ComboBox1->IndexOf("broken.olv"));
    OptionsDlg->ComboBox1->OnChange(OptionsDlg->ComboBox1);  // as the user's pick runs it
    EXPECT_EQ(boxes.Owners(), std::vector<HWND>{OptionsDlg->Handle()});
    EXPECT_TRUE(WaitUntil([] { return GetForegroundWindow() == OptionsDlg->Handle(); }, 2000));
    EXPECT_EQ(GetActiveWindow(), OptionsDlg->Handle());
    EXPECT_TRUE(IsWindowEnabled(OlvMonitor->Handle()));
}

// A click on a skin button, made while its hint shows or before it has come
// up: the hint is not on the screen while the button's menu or dialog is.
TEST_F(Focus, AHintGivesWayToAClickOnItsButton) {
    const struct {
        const char* hint;
        TSpeedButton* button;
        bool hintFirst;
        bool opensMenu;
    } kCases[] = {
        {"Options", OlvMonitor->SpeedButton4, true, false},
        {"Options", OlvMonitor->SpeedButton4, false, false},
        {"Menu", OlvMonitor->SpeedButton2, true, true},
        {"Menu", OlvMonitor->SpeedButton2, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.hint) + (c.hintFirst ? ", clicked once it shows" : ", clicked at once"));
        POINT away = OlvMonitor->Panel1->ClientToScreen(POINT{250, 130});
        MoveTo(away);
        ASSERT_TRUE(WaitUntil([&] { return !HintShown(c.hint); }, 3000));
        POINT on = c.button->ClientToScreen(POINT{c.button->Width() / 2, c.button->Height() / 2});
        MoveTo(on);
        if (c.hintFirst) {
            ASSERT_TRUE(WaitUntil([&] { return HintShown(c.hint); }, 3000));
        }
        if (c.opensMenu) {
            bool hintOverMenu = true, menuShown = false;
            Later([&] {
                menuShown = FindWindowA("#32768", nullptr) != nullptr;
                hintOverMenu = HintShown(c.hint);
                EndMenu();
            }, 1500);
            LeftClick();
            EXPECT_TRUE(WaitUntil([&] { return !hintOverMenu; }, 4000));
            EXPECT_TRUE(menuShown);
        } else {
            LeftClick();
            ASSERT_TRUE(WaitUntil([] { return OptionsDlg->Visible(); }, 2000));
            // The hand resting on the button moves a little.
            SetCursorPos(on.x + 1, on.y);
            EXPECT_FALSE(WaitUntil([&] { return HintShown(c.hint); }, 1500));
            OptionsDlg->Hide();
        }
    }
}

}  // namespace
