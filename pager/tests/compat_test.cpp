// Compatibility mode: windows hidden instead of parked, and given back.
#include "PagerForms.h"

#include "desktops/HiddenWindows.h"

namespace {

class Compat : public PagerTest {
protected:
    THiddenWindow* RecordOf(HWND Wnd) {
        for (THiddenWindow* r = HiddenWindows; r; r = r->Next)
            if (r->Wnd == Wnd) return r;
        return nullptr;
    }
    int Records() {
        int n = 0;
        for (THiddenWindow* r = HiddenWindows; r; r = r->Next) ++n;
        return n;
    }
    bool ShownSoon(HWND Wnd) { return WaitUntil([&] { return IsWindowVisible(Wnd) != FALSE; }, 2000); }
};

TEST_F(Compat, HiddenOnLeavingShownOnComingBack) {
    AddEntry(OptionsDlg->HiddenWCList, "CompatCls", true);
    FixtureClient fixture;
    HWND wnd = fixture.New("v", 100, 60, 200, 150, "CompatCls");
    HWND plain = fixture.Visible(100, 60);
    ASSERT_TRUE(GoTo(1, 0));
    EXPECT_FALSE(IsWindowVisible(wnd));
    EXPECT_EQ(WindowPos(wnd).x, 100);  // hidden where it was, not parked
    ASSERT_NE(RecordOf(wnd), nullptr);
    EXPECT_EQ(RecordOf(wnd)->Col, 0);
    EXPECT_EQ(RecordOf(wnd)->Row, 0);
    EXPECT_EQ(RecordOf(wnd)->Hidden, 1);
    EXPECT_EQ(WindowPos(plain).x, 100 - W);
    ASSERT_TRUE(GoTo(2, 1));  // still hidden, not moved
    EXPECT_FALSE(IsWindowVisible(wnd));
    EXPECT_EQ(WindowPos(wnd).x, 100);
    ASSERT_TRUE(GoTo(0, 0));
    EXPECT_TRUE(IsWindowVisible(wnd));
    EXPECT_EQ(WindowPos(wnd).x, 100);
    EXPECT_EQ(WindowPos(wnd).y, 60);
    EXPECT_EQ(Records(), 0);
}

TEST_F(Compat, ParkedWindowIsGatheredAndComesBackWithItsDesktop) {
    SetGrid(2, 2);
    FixtureClient fixture;
    HWND wnd = fixture.New("v", W + 100, 60, 200, 150, "CompatCls");  // on desktop (1, 0)
    AddEntry(OptionsDlg->HiddenWCList, "CompatCls", true);              // checked afterwards
    EXPECT_TRUE(IsWindowVisible(wnd));
    ASSERT_TRUE(GoTo(0, 1));
    ASSERT_NE(RecordOf(wnd), nullptr);
    EXPECT_EQ(RecordOf(wnd)->Col, 1);
    EXPECT_EQ(RecordOf(wnd)->Row, 0);
    EXPECT_FALSE(IsWindowVisible(wnd));
    EXPECT_EQ(WindowPos(wnd).x, 100);  // gathered onto the screen
    EXPECT_EQ(WindowPos(wnd).y, 60);
    for (auto [c, r] : {std::pair{0, 0}, std::pair{1, 1}}) {
        ASSERT_TRUE(GoTo(c, r));
        EXPECT_FALSE(IsWindowVisible(wnd)) << c << "," << r;
    }
    ASSERT_TRUE(GoTo(1, 0));
    EXPECT_TRUE(IsWindowVisible(wnd));
    EXPECT_EQ(WindowPos(wnd).x, 100);
    EXPECT_EQ(WindowPos(wnd).y, 60);
}

// A window flush against the visible screen, one desktop away: hidden, it
// waits on the screen, and its desktop brings it back onto the screen.
TEST_F(Compat, WindowFlushAgainstTheScreenComesBackOnIt) {
    struct Case { POINT start; RECT rect; POINT away, own, expected; const char* what; } const kCases[] = {
        {{0, 0}, {W, 60, W + 200, 210}, {0, 1}, {1, 0}, {0, 60}, "left edge on the right border"},
        {{0, 0}, {100, H, 300, H + 150}, {1, 0}, {0, 1}, {100, 0}, "top edge on the bottom border"},
        {{1, 0}, {-200, 60, 0, 210}, {1, 1}, {0, 0}, {W - 200, 60}, "right edge on the left border"},
        {{0, 1}, {100, -150, 300, 0}, {1, 1}, {0, 0}, {100, H - 150}, "bottom edge on the top border"},
    };
    SetGrid(2, 2);
    AddEntry(OptionsDlg->HiddenWCList, "CompatCls", true);
    FixtureClient fixture;
    for (const auto& c : kCases) {
        ASSERT_TRUE(GoTo(c.start.x, c.start.y)) << c.what;
        const RECT& r = c.rect;
        HWND wnd = fixture.New("v", r.left, r.top, r.right - r.left, r.bottom - r.top, "CompatCls");
        ASSERT_TRUE(GoTo(c.away.x, c.away.y)) << c.what;
        ASSERT_NE(RecordOf(wnd), nullptr) << c.what;
        ASSERT_TRUE(GoTo(c.own.x, c.own.y)) << c.what;
        EXPECT_TRUE(IsWindowVisible(wnd)) << c.what;
        EXPECT_EQ(WindowPos(wnd).x, c.expected.x) << c.what;
        EXPECT_EQ(WindowPos(wnd).y, c.expected.y) << c.what;
        fixture.Close(wnd);
    }
}

TEST_F(Compat, StraddlingWindowStaysVisibleAndMoves) {
    AddEntry(OptionsDlg->HiddenWCList, "CompatCls", true);
    FixtureClient fixture;
    HWND wnd = fixture.New("v", W - 100, 60, 300, 150, "CompatCls");  // reaches into (1, 0)
    ASSERT_TRUE(GoTo(1, 0));
    EXPECT_TRUE(IsWindowVisible(wnd));
    EXPECT_EQ(WindowPos(wnd).x, -100);
    EXPECT_EQ(Records(), 0);
}

TEST_F(Compat, CheckingHidesNothingUntilTheNextSwitch) {
    FixtureClient fixture;
    HWND parked = fixture.Visible(W + 50, 10);
    HWND here = fixture.Visible(50, 10);
    OptionsDlg->HideAllWC->SetChecked(true);
    EXPECT_TRUE(IsWindowVisible(parked));
    ASSERT_TRUE(GoTo(0, 0));  // the current desktop again
    EXPECT_FALSE(IsWindowVisible(parked));
    EXPECT_TRUE(IsWindowVisible(here));
    EXPECT_EQ(WindowPos(here).x, 50);
    EXPECT_EQ(Records(), 1);
}

TEST_F(Compat, StickyMinimisedAndFrozenWindowsAreNeverHidden) {
    AddEntry(OptionsDlg->StickyWCList, "KeepCls", true);
    OptionsDlg->HideAllWC->SetChecked(true);
    FixtureClient fixture;
    HWND sticky = fixture.New("v", 10, 10, 100, 100, "KeepCls");
    HWND minimised = fixture.New("m", 10, 10, 100, 100, "Plain");
    HWND frozen = fixture.Visible(30, 30);
    fixture.Hang(frozen);
    ASSERT_TRUE(GoTo(1, 0));
    EXPECT_TRUE(IsWindowVisible(sticky));
    EXPECT_EQ(WindowPos(sticky).x, 10);
    EXPECT_TRUE(IsIconic(minimised));
    EXPECT_EQ(RecordOf(minimised), nullptr);
    // A frozen window under compatibility mode is left as it is: hiding it
    // would wait for its thread.
    EXPECT_EQ(RecordOf(frozen), nullptr);
    EXPECT_EQ(WindowPos(frozen).x, 30);
    // Answering again, it belongs to the desktop it was left on, (1, 0), and
    // is hidden when that desktop is left.
    fixture.Resume(frozen);
    ASSERT_TRUE(GoTo(0, 0));
    ASSERT_NE(RecordOf(frozen), nullptr);
    EXPECT_EQ(RecordOf(frozen)->Col, 1);
    EXPECT_FALSE(IsWindowVisible(frozen));
}

TEST_F(Compat, UncheckingAClassGivesBackOnlyExactMatches) {
    AddEntry(OptionsDlg->HiddenWCList, "compatcls", true);
    AddEntry(OptionsDlg->HiddenWCList, "OtherCls", true);
    FixtureClient fixture;
    HWND caseDiffers = fixture.New("v", 100, 60, 200, 150, "CompatCls");
    HWND other = fixture.New("v", 100, 60, 200, 150, "OtherCls");
    ASSERT_TRUE(GoTo(1, 0));
    ASSERT_EQ(Records(), 2);

    auto uncheck = [&](const std::string& entry) {
        TCheckListBox* list = OptionsDlg->HiddenWCList;
        for (int i = 0; i < list->Count(); ++i)
            if (list->Items(i) == entry) {
                list->SetItemIndex(i);
                list->SetChecked(i, false);
            }
        OptionsDlg->HiddenWCListClickCheck(list);
    };
    uncheck("compatcls");  // hidden by a case-blind look-up, not given back by the exact one
    EXPECT_EQ(Records(), 2);
    EXPECT_FALSE(IsWindowVisible(caseDiffers));
    uncheck("OtherCls");
    EXPECT_TRUE(ShownSoon(other));
    EXPECT_EQ(WindowPos(other).x, 100);  // where it lies, on the current desktop
    EXPECT_EQ(Records(), 1);
    EXPECT_EQ(RecordOf(caseDiffers)->Wnd, caseDiffers);
}

TEST_F(Compat, UncheckingHideAllGivesBackEveryWindowEvenAFrozenOne) {
    AddEntry(OptionsDlg->HiddenWCList, "CompatCls", true);
    OptionsDlg->HideAllWC->SetChecked(true);
    FixtureClient fixture;
    HWND a = fixture.New("v", 100, 60, 200, 150, "CompatCls");
    HWND b = fixture.Visible(300, 60);
    ASSERT_TRUE(GoTo(1, 0));
    ASSERT_EQ(Records(), 2);
    fixture.Hang(b);
    DWORD start = GetTickCount();
    OptionsDlg->HideAllWC->SetChecked(false);
    EXPECT_LT(GetTickCount() - start, 1500u);  // a frozen window does not hold us up
    EXPECT_EQ(Records(), 0);
    EXPECT_TRUE(ShownSoon(a));
    fixture.Resume(b);
    EXPECT_TRUE(ShownSoon(b));
}

TEST_F(Compat, RecordsOfWindowsThatAreGoneAreDropped) {
    // A record outliving its window would act on whatever window is given
    // that handle next.
    AddEntry(OptionsDlg->HiddenWCList, "GoneCls", true);
    FixtureClient fixture;
    auto hideTwo = [&] {
        HWND gone = fixture.New("v", 100, 60, 200, 150, "GoneCls");
        HWND kept = fixture.New("v", 300, 60, 200, 150, "GoneCls");
        EXPECT_TRUE(GoTo(1, 0));
        EXPECT_EQ(Records(), 2);
        fixture.Close(gone);
        return kept;
    };
    HWND kept = hideTwo();
    ASSERT_TRUE(GoTo(2, 0));  // at each switch
    EXPECT_EQ(Records(), 1);
    EXPECT_NE(RecordOf(kept), nullptr);
    ASSERT_TRUE(GoTo(0, 0));
    EXPECT_EQ(Records(), 0);
    fixture.Close(kept);

    // In the give-back of an unchecked class: a gone window's class cannot be
    // read, so nothing else would ever free its record.
    AddEntry(OptionsDlg->HiddenWCList, "OtherCls", true);
    kept = hideTwo();
    TCheckListBox* list = OptionsDlg->HiddenWCList;
    for (int i = 0; i < list->Count(); ++i)
        if (list->Items(i) == "OtherCls") {
            list->SetItemIndex(i);
            list->SetChecked(i, false);
        }
    OptionsDlg->HiddenWCListClickCheck(list);
    EXPECT_EQ(Records(), 1);
    EXPECT_NE(RecordOf(kept), nullptr);
}

}  // namespace
