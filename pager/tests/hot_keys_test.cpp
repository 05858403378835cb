// The four system-wide hot keys: registration on the options dialog's window,
// the conflict message and the switches they run.
#include "PagerForms.h"

#include "BoxWatcher.h"
#include "desktops/GoToDesktop.h"

namespace {

// A window of our own on which a test tries the same keys: a key the options
// dialog holds cannot be registered here.
class Probe {
public:
    // A hidden popup window owned by this thread, used only as the target for hot keys the test
    // registers itself.
    Probe() : wnd_(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr)) {}
    ~Probe() {
        // Only the ids that Take actually registered are given back; the 99 used by Taken is
        // already released each time.
        for (int id : ids_) UnregisterHotKey(wnd_, id);
        DestroyWindow(wnd_);
    }
    bool Take(UINT Modifiers, UINT Key) {
        // Ids start at 100 and rise with each successful Take, so they never meet the fixed 99 of
        // Taken. After a failure the same id is tried again next time.
        int id = 100 + static_cast<int>(ids_.size());
        if (!RegisterHotKey(wnd_, id, Modifiers, Key)) return false;
        ids_.push_back(id);
        return true;
    }
    // Whether somebody else holds the key: a free key is taken and given back.
    bool Taken(UINT Modifiers, UINT Key) {
        // Registration fails when any hot key already holds this modifier and key pair, including
        // one this probe took with Take. A success is undone at once, so the check leaves nothing
        // behind.
        if (!RegisterHotKey(wnd_, 99, Modifiers, Key)) return true;
        UnregisterHotKey(wnd_, 99);
        return false;
    }

private:
    HWND wnd_;
    std::vector<int> ids_;
};

// Entry i goes into HotKey(i + 1) in SetUp, and the dialog registers it under id i.
constexpr UINT kKeys[] = {VK_F9, VK_F10, VK_F11, VK_F12};
constexpr UINT kCtrlAlt = MOD_CONTROL | MOD_ALT;
// Compared whole against the box's text, so it must match the dialog's message character for
// character.
const char kConflict[] = "A Hotkey conflict detected! One or more shortcuts you defined has allready been taken.";

class HotKeys : public PagerTest {
protected:
    void SetUp() override {
        PagerTest::SetUp();
        // A message box runs a message loop: no tick may scroll meanwhile.
        TickByHandOn3x3();
        THotKey* const fields[] = {OptionsDlg->HotKey1, OptionsDlg->HotKey2, OptionsDlg->HotKey3, OptionsDlg->HotKey4};
        // The fields' own Shift/Ctrl/Alt bits never count; the boxes give the modifiers.
        for (int i = 0; i < 4; ++i) fields[i]->SetHotKey(static_cast<WORD>(kKeys[i] | (i % 2 ? 0x2000 : 0x4000)));
        OptionsDlg->CheckShift->SetChecked(false);
        OptionsDlg->CheckControl->SetChecked(true);
        OptionsDlg->CheckAlt->SetChecked(true);
        OptionsDlg->CheckWin->SetChecked(false);
        // Without this box checked, Button3Click would register nothing.
        OptionsDlg->CheckBox5->SetChecked(true);
    }
    void TearDown() override {
        for (int id = 0; id < 4; ++id) UnregisterHotKey(OptionsDlg->Handle(), id);
        PagerTest::TearDown();
    }
    // Texts of every message box shown while the dialog registers. An empty result means no
    // conflict was reported.
    std::vector<std::string> Register() {
        BoxWatcher watcher;
        OptionsDlg->Button3Click(nullptr);
        return watcher.Texts();
    }
};

TEST_F(HotKeys, AllFourRegisterWithTheCheckedModifiersOnly) {
    EXPECT_TRUE(Register().empty());
    Probe probe;
    for (UINT key : kKeys) {
        // Only exactly Ctrl+Alt is held. Ctrl alone and Ctrl+Alt+Shift stay free, so the fields'
        // own bits added nothing.
        EXPECT_TRUE(probe.Taken(kCtrlAlt, key)) << key;
        EXPECT_FALSE(probe.Taken(MOD_CONTROL, key)) << key;
        EXPECT_FALSE(probe.Taken(kCtrlAlt | MOD_SHIFT, key)) << key;
    }
    // Registering again first gives the old keys up: no conflict with itself.
    OptionsDlg->CheckAlt->SetChecked(false);
    OptionsDlg->CheckWin->SetChecked(true);
    EXPECT_TRUE(Register().empty());
    for (UINT key : kKeys) {
        EXPECT_FALSE(probe.Taken(kCtrlAlt, key)) << key;
        EXPECT_TRUE(probe.Taken(MOD_CONTROL | MOD_WIN, key)) << key;
    }
}

TEST_F(HotKeys, ATakenKeyShowsOneMessageAndStopsThere) {
    Probe holder;
    // kKeys[1] is held before the dialog tries it. Registration goes in field order and stops
    // there: key 0 is already registered, keys 2 and 3 are never tried.
    ASSERT_TRUE(holder.Take(kCtrlAlt, kKeys[1]));
    BoxWatcher watcher;
    OptionsDlg->Button3Click(nullptr);
    EXPECT_EQ(watcher.Texts(), std::vector<std::string>{kConflict});
    EXPECT_EQ(watcher.Captions(), std::vector<std::string>{"Error"});
    Probe probe;
    EXPECT_TRUE(probe.Taken(kCtrlAlt, kKeys[0]));   // "Switch Left:" stays
    EXPECT_FALSE(probe.Taken(kCtrlAlt, kKeys[2]));  // "Switch Up:" not registered
    EXPECT_FALSE(probe.Taken(kCtrlAlt, kKeys[3]));  // nor "Switch Down:"
}

TEST_F(HotKeys, EnableShortcutKeysUnregistersAtOnceButRegistersNothing) {
    ASSERT_TRUE(Register().empty());
    Probe probe;
    // Unchecking releases all four at once. Checking again only enables the controls; the keys
    // come back on the next Button3 click.
    OptionsDlg->CheckBox5->SetChecked(false);
    for (UINT key : kKeys) EXPECT_FALSE(probe.Taken(kCtrlAlt, key)) << key;
    for (TWinControl* c : std::initializer_list<TWinControl*>{OptionsDlg->Modifiers, OptionsDlg->CheckAlt, OptionsDlg->HotKey4,
                                                               OptionsDlg->Button3})
        EXPECT_FALSE(IsWindowEnabled(c->Handle()));
    OptionsDlg->CheckBox5->SetChecked(true);
    for (UINT key : kKeys) EXPECT_FALSE(probe.Taken(kCtrlAlt, key)) << key;
    for (TWinControl* c : std::initializer_list<TWinControl*>{OptionsDlg->Modifiers, OptionsDlg->CheckAlt, OptionsDlg->HotKey4,
                                                               OptionsDlg->Button3})
        EXPECT_TRUE(IsWindowEnabled(c->Handle()));
}

TEST_F(HotKeys, EachIdSwitchesItsWayAndTheInputLoopComesBack) {
    // From (1, 1): id 0 goes left, 1 right, 2 up and 3 down. Ids 4 and 99 leave the desktop where
    // it is.
    struct Case { WPARAM id; int col, row; } const kCases[] = {
        {0, 0, 1}, {1, 2, 1}, {2, 1, 0}, {3, 1, 2}, {4, 1, 1}, {99, 1, 1},
    };
    for (bool inputLoop : {true, false}) {
        for (const auto& c : kCases) {
            ASSERT_TRUE(GoTo(1, 1));
            // Whatever state the input loop's timer had before the message, it has again
            // afterwards.
            Olv->Timer2->SetEnabled(inputLoop);
            EXPECT_EQ(SendMessageA(OptionsDlg->Handle(), WM_HOTKEY, c.id, 0), 0);
            EXPECT_EQ(CurDeskX, c.col) << "id " << c.id;
            EXPECT_EQ(CurDeskY, c.row) << "id " << c.id;
            EXPECT_EQ(Olv->Timer2->Enabled(), inputLoop);
        }
    }
}

TEST_F(HotKeys, AtTheGridEdgeTheTopWindowIsStillActivated) {
    FixtureClient fixture;
    HWND here = fixture.Visible(100, 100);
    HWND away = fixture.Visible(W + 100, 100);
    // away ends on top, yet it lies one screen to the right. The window activated is here, the top
    // one on the current desktop.
    for (HWND wnd : {here, away}) ASSERT_TRUE(BringToFront(wnd));
    SendMessageA(OptionsDlg->Handle(), WM_HOTKEY, 0, 0);  // left from column 0
    EXPECT_EQ(CurDeskX, 0);
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == here; }, 2000));
}

TEST_F(HotKeys, AKeyPressReachesTheDialog) {
    ASSERT_TRUE(Register().empty());
    // With the timer off, only the hot key can move the desktop; id 1 is the right switch.
    Olv->Timer2->SetEnabled(false);
    INPUT keys[6] = {};
    const WORD sequence[] = {VK_CONTROL, VK_MENU, static_cast<WORD>(kKeys[1])};
    // Each key's release mirrors its press: keys 0 to 2 press Ctrl, Alt and F10, and keys 3 to 5
    // release F10, Alt and Ctrl.
    for (int i = 0; i < 3; ++i) {
        keys[i].type = keys[5 - i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = keys[5 - i].ki.wVk = sequence[i];
        keys[5 - i].ki.dwFlags = KEYEVENTF_KEYUP;
    }
    ASSERT_EQ(SendInput(6, keys, sizeof(INPUT)), 6u);
    EXPECT_TRUE(WaitUntil([] { return CurDeskX == 1; }, 3000));
}

}  // namespace
