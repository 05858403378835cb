// The tray icon component: what it hands the shell, and how the shell's
// callbacks, posted to its window as the shell posts them, become events.
#include <gtest/gtest.h>

#include <Forms.h>
#include <TrayIcon.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct ShellCall {
    // The shell message passed to the hook.
    DWORD message;
    // A copy of the record, so later writes to the component's own record cannot change what was
    // recorded.
    NOTIFYICONDATAA data;
};

// Kept global because the hook is a plain function pointer with no context of its own.
std::vector<ShellCall> calls;
// The hook's reply; FALSE stands for the shell refusing the call.
BOOL shellAnswer = TRUE;

// Installed as TTrayIcon::ShellNotify in place of the real shell call, so every add, modify and
// delete lands in calls.
BOOL WINAPI RecordShellCall(DWORD Message, PNOTIFYICONDATAA Data) {
    calls.push_back({Message, *Data});
    return shellAnswer;
}

// Dispatches everything queued for this thread, including posted callbacks and queued re-applies.
void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// A 32 x 32 picture of our own, so every icon handle is distinct.
HICON MakePicture() {
    // Each mask is 32 rows of 4 bytes, which is 32 by 32 pixels at one bit each; each call returns
    // a new handle.
    BYTE andBits[32 * 4] = {};
    BYTE xorBits[32 * 4];
    for (BYTE& b : xorBits) b = 0xAA;
    return CreateIcon(GetModuleHandleA(nullptr), 32, 32, 1, 1, andBits, xorBits);
}

class TrayIcon : public ::testing::Test {
protected:
    void SetUp() override {
        // Drains messages left by an earlier test first, so a late re-apply cannot add calls to
        // this test's record.
        Pump();
        calls.clear();
        shellAnswer = TRUE;
        TTrayIcon::ShellNotify = RecordShellCall;
        icon = std::make_unique<TTrayIcon>(nullptr);
    }
    void TearDown() override {
        icon.reset();
        // Restored only after the icon is gone, so a delete made while it is destroyed still
        // reaches the recorder and not the real shell.
        TTrayIcon::ShellNotify = Shell_NotifyIconA;
    }
    void ExpectCalls(std::initializer_list<DWORD> messages) {
        // The count is compared first, then each message in order; the streamed index names the
        // call that differs.
        ASSERT_EQ(calls.size(), messages.size());
        size_t i = 0;
        for (DWORD m : messages) EXPECT_EQ(calls[i++].message, m) << "call " << i - 1;
    }
    // Delivers a mouse action on the icon as the shell does.
    void ShellReports(HWND Wnd, UINT MouseMessage) {
        // Posted and then pumped, so it arrives through the queue; wParam is the icon id 0 and
        // lParam carries the mouse message.
        PostMessageA(Wnd, kTrayCallback, 0, MouseMessage);
        Pump();
    }

    std::unique_ptr<TTrayIcon> icon;
};

TEST_F(TrayIcon, AddHandsTheShellTheFilledRecord) {
    icon->Icon()->SetHandle(MakePicture());
    icon->SetToolTip("Tolvex");
    icon->SetActive(true);
    Pump();

    ExpectCalls({NIM_ADD});
    const NOTIFYICONDATAA& d = calls[0].data;
    // The expected record size depends on pointer size: 88 bytes in a 32-bit build, otherwise the
    // V1 size.
    EXPECT_EQ(d.cbSize, sizeof(void*) == 4 ? 88u : NOTIFYICONDATAA_V1_SIZE);
    EXPECT_EQ(d.hWnd, icon->Handle());
    EXPECT_EQ(d.uID, 0u);
    // The flag and callback message values are compared as plain numbers.
    EXPECT_EQ(d.uFlags, 7u);
    EXPECT_EQ(d.uCallbackMessage, 0x401u);
    EXPECT_EQ(d.hIcon, icon->Icon()->Handle());
    EXPECT_NE(d.hIcon, nullptr);
    EXPECT_STREQ(d.szTip, "Tolvex");
}

TEST_F(TrayIcon, EveryInstanceHasAHiddenWindowOfItsOwn) {
    TTrayIcon second(nullptr);
    HWND first = icon->Handle();
    ASSERT_TRUE(IsWindow(first));
    ASSERT_TRUE(IsWindow(second.Handle()));
    // Each instance has its own hidden window, and destroying one instance destroys only that
    // window.
    EXPECT_NE(first, second.Handle());
    EXPECT_FALSE(IsWindowVisible(first));
    icon.reset();
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(second.Handle()));
}

TEST_F(TrayIcon, TheTipKeepsAtMost62Characters) {
    icon->SetActive(true);
    // Lengths around the limit: 61 and 62 are kept whole, 63 loses its last character, 200 keeps
    // the first 62, and 0 gives an empty tip.
    for (size_t length : {size_t{0}, size_t{1}, size_t{61}, size_t{62}, size_t{63}, size_t{200}}) {
        SCOPED_TRACE(length);
        std::string tip;
        // The text cycles through a to z, so cutting at the wrong place changes the kept text.
        for (size_t i = 0; i < length; ++i) tip += static_cast<char>('a' + i % 26);
        calls.clear();
        icon->SetToolTip(tip);
        std::string kept = tip.substr(0, 62);
        EXPECT_EQ(icon->ToolTip(), kept);
        // While active, every tip write sends exactly one modify, even when the tip is empty.
        ExpectCalls({NIM_MODIFY});
        EXPECT_EQ(std::string(calls[0].data.szTip), kept);
    }
}

TEST_F(TrayIcon, AddedWithoutATipItReappliesOnceTheLoopRuns) {
    // The order a stored form applies: Active first, then the picture straight
    // into the icon, then the tip through its writer.
    icon->SetActive(true);
    HICON picture = MakePicture();
    icon->Icon()->SetHandle(picture);
    icon->SetToolTip("Tolvex");
    // Add goes out with no picture and an empty tip; setting the handle straight into the icon
    // sends nothing, and the tip writer then sends one modify.
    ExpectCalls({NIM_ADD, NIM_MODIFY});
    EXPECT_EQ(calls[0].data.hIcon, nullptr);
    EXPECT_STREQ(calls[0].data.szTip, "");

    MSG msg;
    int reapplies = 0;
    // Only the window's queued re-apply messages are taken; exactly one is expected, and
    // dispatching it sends a third call that carries both the picture and the tip.
    while (PeekMessageA(&msg, icon->Handle(), kTrayReapply, kTrayReapply, PM_REMOVE)) {
        ++reapplies;
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(reapplies, 1);
    ExpectCalls({NIM_ADD, NIM_MODIFY, NIM_MODIFY});
    EXPECT_EQ(calls[2].data.hIcon, picture);
    EXPECT_STREQ(calls[2].data.szTip, "Tolvex");
}

TEST_F(TrayIcon, AddedWithATipPostsNothing) {
    icon->SetToolTip("Tolvex");
    icon->SetActive(true);
    MSG msg;
    // PM_NOREMOVE only looks, and the queue must be empty when the icon is added with a tip
    // already set.
    EXPECT_FALSE(PeekMessageA(&msg, icon->Handle(), 0, 0, PM_NOREMOVE));
}

TEST_F(TrayIcon, WritingTheCurrentActiveStateCallsNothing) {
    // Writing the current state is a no-op: two trues then two falses give one add and one delete,
    // and the delete names the icon's own window.
    icon->SetActive(false);
    ExpectCalls({});
    icon->SetToolTip("t");
    icon->SetActive(true);
    icon->SetActive(true);
    icon->SetActive(false);
    icon->SetActive(false);
    ExpectCalls({NIM_ADD, NIM_DELETE});
    EXPECT_EQ(calls[1].data.hWnd, icon->Handle());
}

TEST_F(TrayIcon, WritesWhileInactiveWaitForTheNextAdd) {
    TIcon picture;
    picture.SetHandle(MakePicture());
    // Writes made while inactive are only stored; the next add carries them.
    icon->SetIcon(&picture);
    icon->SetToolTip("later");
    ExpectCalls({});

    icon->SetActive(true);
    ExpectCalls({NIM_ADD});
    EXPECT_NE(calls[0].data.hIcon, nullptr);
    // SetIcon copies the picture, so the handle sent differs from the one given.
    EXPECT_NE(calls[0].data.hIcon, picture.Handle()) << "the icon keeps a copy of its own";
    EXPECT_STREQ(calls[0].data.szTip, "later");
}

TEST_F(TrayIcon, OnlyTheWritersReachTheShell) {
    icon->SetToolTip("t");
    icon->SetActive(true);
    calls.clear();

    // Assigning the icon its own picture sends nothing.
    icon->SetIcon(icon->Icon());
    ExpectCalls({});

    HICON inside = MakePicture();
    // Changing the handle inside the icon sends nothing; the next writer call then carries it.
    icon->Icon()->SetHandle(inside);
    ExpectCalls({});
    icon->SetToolTip("t2");
    ExpectCalls({NIM_MODIFY});
    EXPECT_EQ(calls[0].data.hIcon, inside);

    TIcon other;
    other.SetHandle(MakePicture());
    icon->SetIcon(&other);
    // The first modify comes from the tip write above, the second from SetIcon, and that one
    // carries the new copy's handle.
    ExpectCalls({NIM_MODIFY, NIM_MODIFY});
    EXPECT_NE(calls[1].data.hIcon, inside);
    EXPECT_EQ(calls[1].data.hIcon, icon->Icon()->Handle());
}

TEST_F(TrayIcon, DestroyingRemovesOnlyAShownIcon) {
    // An icon that was never shown sends no delete when destroyed.
    TTrayIcon* hidden = new TTrayIcon(nullptr);
    delete hidden;
    ExpectCalls({});

    icon->SetToolTip("t");
    icon->SetActive(true);
    HWND wnd = icon->Handle();
    icon.reset();
    ExpectCalls({NIM_ADD, NIM_DELETE});
    EXPECT_EQ(calls[1].data.hWnd, wnd);
}

TEST_F(TrayIcon, ARefusedAddKeepsTheWrittenState) {
    // The shell refuses the add, but Active stays true, so turning it off still sends a delete.
    shellAnswer = FALSE;
    icon->SetToolTip("t");
    icon->SetActive(true);
    EXPECT_TRUE(icon->Active());
    icon->SetActive(false);
    ExpectCalls({NIM_ADD, NIM_DELETE});
}

TEST_F(TrayIcon, LeftButtonMessagesBecomeClicksAndDoubleClicks) {
    std::string events;
    icon->OnClick = [&](TObject* s) {
        EXPECT_EQ(s, icon.get());
        events += 'C';
    };
    icon->OnDblClick = [&](TObject* s) {
        EXPECT_EQ(s, icon.get());
        events += 'D';
    };
    // A double click as the shell reports it: no release is held back.
    for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) ShellReports(icon->Handle(), m);
    EXPECT_EQ(events, "CDC");

    events.clear();
    // Moves, middle and right presses and the other double clicks fire neither event.
    for (UINT m : {WM_MOUSEMOVE, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK})
        ShellReports(icon->Handle(), m);
    EXPECT_EQ(events, "");
    // A handled callback answers 0.
    EXPECT_EQ(SendMessageA(icon->Handle(), kTrayCallback, 0, WM_LBUTTONUP), 0);
}

TEST_F(TrayIcon, ClicksWithoutHandlersAreHarmless) {
    // Passes as long as nothing throws or faults when no handler is set.
    for (UINT m : {WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONUP}) ShellReports(icon->Handle(), m);
}

TEST_F(TrayIcon, RightClickWithoutMenuReportsTheCursorAndLeavesTheQueue) {
    // The cursor is placed where the handler expects x and y.
    ASSERT_TRUE(SetCursorPos(210, 170));
    HWND foreground = GetForegroundWindow();
    bool markerHandled = false;
    TTrayIcon other(nullptr);
    other.OnClick = [&](TObject*) { markerHandled = true; };

    int rightClicks = 0;
    icon->OnRightClick = [&](TObject* s, TMouseButton button, TShiftState shift, int x, int y) {
        ++rightClicks;
        EXPECT_EQ(s, icon.get());
        EXPECT_EQ(button, mbRight);
        EXPECT_EQ(shift, 0u);
        EXPECT_EQ(x, 210);
        EXPECT_EQ(y, 170);
        EXPECT_FALSE(markerHandled) << "pending messages were processed without a menu";
        EXPECT_EQ(GetForegroundWindow(), foreground);
    };
    // Sent, not posted: this icon has no OnClick, so the call does nothing.
    SendMessageA(icon->Handle(), kTrayCallback, 0, WM_LBUTTONUP);  // nothing: no OnClick on this icon
    // The click posted to the other icon waits in the queue as a marker; if the right-click path
    // pumped messages, markerHandled would already be true.
    PostMessageA(other.Handle(), kTrayCallback, 0, WM_LBUTTONUP);
    // Handled synchronously, so the right-click handler runs before SendMessageA returns and
    // before any pump.
    SendMessageA(icon->Handle(), kTrayCallback, 0, WM_RBUTTONUP);
    EXPECT_EQ(rightClicks, 1);
    Pump();
    EXPECT_TRUE(markerHandled);
}

// The menu's own loop runs timers, so a timer can act as the user.
std::vector<std::string>* menuLog;
// The menu's window, which receives the keys the timer posts.
HWND menuOwner;
// Fires once because it kills its own timer; it logs whether the menu's owner is in the
// foreground, moves the cursor away, then posts down, down and enter, which lands on Second
// because Hidden is not shown.
void CALLBACK ChooseSecondShownItem(HWND, UINT, UINT_PTR Id, DWORD) {
    KillTimer(nullptr, Id);
    menuLog->push_back(GetForegroundWindow() == menuOwner ? "menu open" : "menu open, its owner in the background");
    SetCursorPos(400, 300);  // the user moves on while the menu shows
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) PostMessageA(menuOwner, WM_KEYDOWN, key, 0);
}

TEST_F(TrayIcon, RightClickOpensTheMenuThenReportsThePointItOpenedAt) {
    std::vector<std::string> log;
    menuLog = &log;
    TPopupMenu menu(nullptr);
    TMenuItem hidden(nullptr, "Hidden");
    TMenuItem first(nullptr, "First");
    TMenuItem second(nullptr, "Second");
    hidden.Visible = false;
    hidden.OnClick = [&](TObject*) { log.push_back("hidden"); };
    first.OnClick = [&](TObject*) { log.push_back("first"); };
    second.OnClick = [&](TObject*) { log.push_back("second"); };
    // Hidden comes first but is invisible, so it must not count when the keys move the selection.
    menu.Items = {&hidden, &first, &second};
    menuOwner = menu.Handle();
    icon->PopupMenu = &menu;

    int x = 0, y = 0;
    icon->OnRightClick = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
        log.push_back("right click");
        x = X;
        y = Y;
    };
    ASSERT_TRUE(SetCursorPos(250, 200));
    // A timer on no window gets an id from the system, which the callback receives as Id and uses
    // to kill it.
    SetTimer(nullptr, 0, 100, ChooseSecondShownItem);

    // SendMessageA returns only after the menu closes, so the log order shows the menu opening,
    // the choice, and then the right-click event, reporting 250,200 although the cursor has since
    // moved to 400,300.
    SendMessageA(icon->Handle(), kTrayCallback, 0, WM_RBUTTONUP);
    EXPECT_EQ(log, (std::vector<std::string>{"menu open", "second", "right click"}));
    EXPECT_EQ(x, 250);
    EXPECT_EQ(y, 200);
}

TEST_F(TrayIcon, FiveIconsAnswerEachOnItsOwnWindow) {
    std::vector<std::unique_ptr<TTrayIcon>> icons;
    std::string clicked;
    // Names a to e make five icons, each added while its tip is set.
    for (char name = 'a'; name < 'f'; ++name) {
        icons.push_back(std::make_unique<TTrayIcon>(nullptr));
        icons.back()->SetToolTip("Tolvex");
        icons.back()->OnClick = [&clicked, name](TObject*) { clicked += name; };
        icons.back()->SetActive(true);
    }
    ASSERT_EQ(calls.size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(calls[i].data.hWnd, icons[i]->Handle());
        EXPECT_EQ(calls[i].data.uID, 0u);
        // Each add names its own icon's window with id 0, and no two windows are the same.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(calls[i].data.hWnd, calls[j].data.hWnd);
    }
    // Clicks on indices 3, 0 and 4 must reach only those icons' handlers, giving d, a, e.
    for (int i : {3, 0, 4}) ShellReports(icons[i]->Handle(), WM_LBUTTONUP);
    EXPECT_EQ(clicked, "dae");
}

TEST_F(TrayIcon, ShowDesigningIsIgnoredAtRunTime) {
    // Outside designing the write is ignored: the value stays false and the shell gets no call.
    icon->SetShowDesigning(true);
    EXPECT_FALSE(icon->ShowDesigning());
    ExpectCalls({});
}

class DesignedTrayIcon : public TrayIcon {
protected:
    void SetUp() override {
        TrayIcon::SetUp();
        // The designer is flagged before the icon is created under it, so the icon is in designing
        // state.
        designer.SetDesigning(true);
        designed = new TTrayIcon(&designer);
    }
    void TearDown() override {
        // Before the recorder goes: a designed icon may still be shown.
        while (designer.ComponentCount() > 0) delete designer.Components(0);
        TrayIcon::TearDown();
    }
    TComponent designer{nullptr};
    TTrayIcon* designed;  // owned by the designer
};

TEST_F(DesignedTrayIcon, ActiveIsStoredButShowsNothing) {
    // In designing state Active is stored, but the shell gets no call.
    designed->SetActive(true);
    EXPECT_TRUE(designed->Active());
    designed->SetActive(false);
    ExpectCalls({});
}

TEST_F(DesignedTrayIcon, ShowDesigningAddsAndDeletes) {
    designed->SetToolTip("t");
    // ShowDesigning adds, writing true again does nothing, and false deletes.
    designed->SetShowDesigning(true);
    EXPECT_TRUE(designed->ShowDesigning());
    designed->SetShowDesigning(true);
    designed->SetShowDesigning(false);
    ExpectCalls({NIM_ADD, NIM_DELETE});
}

TEST_F(DesignedTrayIcon, WritesModifyOnlyWhenActive) {
    designed->SetShowDesigning(true);
    Pump();
    calls.clear();
    // Shown only through ShowDesigning but not active, so a tip write sends nothing; once Active
    // is true the next write sends a modify.
    designed->SetToolTip("not active");
    ExpectCalls({});
    designed->SetActive(true);
    designed->SetToolTip("active");
    ExpectCalls({NIM_MODIFY});
}

TEST_F(DesignedTrayIcon, DestroyingDeletesOnlyWhatShowDesigningShows) {
    designed->SetActive(true);
    // Active alone shows nothing at design time, so destroying the icon deletes nothing; an icon
    // shown through ShowDesigning sends a delete.
    delete designed;
    ExpectCalls({});

    auto* shown = new TTrayIcon(&designer);
    shown->SetToolTip("t");
    shown->SetShowDesigning(true);
    delete shown;
    ExpectCalls({NIM_ADD, NIM_DELETE});
}

TEST(DesigningFlag, FollowsTheOwner) {
    TComponent owner(nullptr);
    auto* before = new TComponent(&owner);
    owner.SetDesigning(true);
    // after is owned by before and so sits two levels below owner; the flag reaches it, whether
    // set before or after it is created, and clearing the owner clears it too.
    auto* after = new TComponent(before);
    EXPECT_TRUE(before->ComponentState() & csDesigning);
    EXPECT_TRUE(after->ComponentState() & csDesigning);
    owner.SetDesigning(false);
    EXPECT_FALSE(after->ComponentState() & csDesigning);
}

TEST(TrayPictures, AreLinkedAs32By32Icons) {
    for (const char* name : {"MAINICON", "TRAYUP", "TRAYDOWN", "TRAYLEFT", "TRAYRIGHT"}) {
        SCOPED_TRACE(name);
        HRSRC group = FindResourceA(nullptr, name, MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
        ASSERT_NE(group, nullptr);
        auto* dir = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, group)));
        ASSERT_NE(dir, nullptr);
        // The group's first entry: width, height, colour count.
        EXPECT_EQ(dir[6], 32);
        EXPECT_EQ(dir[7], 32);
        EXPECT_EQ(dir[8], 16);
        // The picture must also load at 32 by 32; the loaded copy is then destroyed.
        HICON loaded = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), name, IMAGE_ICON, 32, 32, 0));
        EXPECT_NE(loaded, nullptr);
        DestroyIcon(loaded);
    }
}

}  // namespace
