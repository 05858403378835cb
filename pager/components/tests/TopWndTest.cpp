// The top-most keeper on a real form: the band is read back from the window.
#include <gtest/gtest.h>

#include <TopWnd.h>

#include <memory>
#include <vector>

namespace {

// A real overlapped form at 120,90 with a 300 by 200 size, so a test can compare the window's
// rectangle before and after a change.
class TKeeperForm : public TForm {
public:
    explicit TKeeperForm(TComponent* Owner) : TForm(Owner, "TKeeperTestForm", WS_OVERLAPPEDWINDOW) {
        SetBounds(120, 90, 300, 200);
    }
};

// Reads the window's extended style bit, so the tests check the band the window really has rather
// than what the keeper stored.
bool IsTopMost(HWND Wnd) { return (GetWindowLongPtrA(Wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

RECT WindowRect(HWND Wnd) {
    RECT r{};
    GetWindowRect(Wnd, &r);
    return r;
}

// Counts the calls that arrive through the virtual slot.
class TCountingKeeper : public TTopMostWindow {
public:
    using TTopMostWindow::TTopMostWindow;
    // Tests reset this to 0 when they want to count only the writes that follow.
    int Applied = 0;

protected:
    // Counts first and then forwards to the base, so the window's band still changes while each
    // call through the virtual slot is counted.
    void ApplyTopMost() override {
        ++Applied;
        TTopMostWindow::ApplyTopMost();
    }
};

// What each event saw: the stored value and the window's real band.
struct Seen {
    const char* event;
    // The keeper's AlwaysOnTop() at the moment the event fired.
    bool stored;
    // The window's own band at that moment, read through IsTopMost.
    bool topMost;
};

class TopMostWindow : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TKeeperForm>(nullptr);
        keeper = new TCountingKeeper(form.get());
        // Both events go through Record, so seen keeps them in the order they fired.
        keeper->OnBeforeChange = [this](TObject* s) { Record("before", s); };
        keeper->OnAfterChange = [this](TObject* s) { Record("after", s); };
    }
    void Record(const char* event, TObject* sender) {
        // Every event must name the keeper as its sender.
        EXPECT_EQ(sender, keeper);
        seen.push_back({event, keeper->AlwaysOnTop(), IsTopMost(form->Handle())});
    }

    std::unique_ptr<TKeeperForm> form;
    TCountingKeeper* keeper;  // owned by the form
    std::vector<Seen> seen;
};

TEST_F(TopMostWindow, StartsOffWithoutTouchingTheWindowsBand) {
    TKeeperForm other(nullptr);
    // The other form is made top-most before its keeper exists, so a keeper that starts at false
    // must leave this band as it is.
    SetWindowPos(other.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    auto* fresh = new TTopMostWindow(&other);
    EXPECT_FALSE(fresh->AlwaysOnTop());
    EXPECT_TRUE(IsTopMost(other.Handle()));
}

TEST_F(TopMostWindow, EachChangeIsAppliedBetweenItsTwoEvents) {
    form->Show();
    RECT before = WindowRect(form->Handle());

    keeper->SetAlwaysOnTop(true);
    EXPECT_TRUE(IsTopMost(form->Handle()));
    keeper->SetAlwaysOnTop(false);
    EXPECT_FALSE(IsTopMost(form->Handle()));

    ASSERT_EQ(seen.size(), 4u);
    // Before the first change the stored value and the band are both false, and after it both are
    // true, so the value is stored and applied between the two events.
    const Seen expected[] = {{"before", false, false}, {"after", true, true}, {"before", true, true}, {"after", false, false}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(seen[i].event, expected[i].event);
        EXPECT_EQ(seen[i].stored, expected[i].stored);
        EXPECT_EQ(seen[i].topMost, expected[i].topMost);
    }
    // One apply for each real change, two in all.
    EXPECT_EQ(keeper->Applied, 2);
    RECT after = WindowRect(form->Handle());
    EXPECT_TRUE(EqualRect(&before, &after)) << "the band changes, never the place or size";
}

TEST_F(TopMostWindow, AHiddenFormSetOnTopIsTopMostWhenFirstShown) {
    keeper->SetAlwaysOnTop(true);
    form->Show();
    EXPECT_TRUE(IsTopMost(form->Handle()));
}

TEST_F(TopMostWindow, TheStoredValueAgainDoesNothingEvenWhenTheBandDiffers) {
    keeper->SetAlwaysOnTop(false);
    EXPECT_TRUE(seen.empty());
    keeper->SetAlwaysOnTop(true);
    seen.clear();
    keeper->Applied = 0;

    // The band is cleared behind the keeper's back; writing true again is compared only with the
    // stored true, so nothing fires, nothing is applied and the band stays off.
    SetWindowPos(form->Handle(), HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    keeper->SetAlwaysOnTop(true);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(keeper->Applied, 0);
    EXPECT_FALSE(IsTopMost(form->Handle()));
}

TEST_F(TopMostWindow, WhileDesigningOnlyTheValueChanges) {
    // In designing state the value is stored, but no event fires and the window is not touched.
    form->SetDesigning(true);
    keeper->SetAlwaysOnTop(true);
    EXPECT_TRUE(keeper->AlwaysOnTop());
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(keeper->Applied, 0);
    EXPECT_FALSE(IsTopMost(form->Handle()));
}

TEST_F(TopMostWindow, AFailedApplyStillStoresAndReports) {
    // With its window destroyed the apply has nothing to act on, yet the value is stored and both
    // events still fire.
    DestroyWindow(form->Handle());
    keeper->SetAlwaysOnTop(true);
    EXPECT_TRUE(keeper->AlwaysOnTop());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_STREQ(seen[1].event, "after");
}

TEST_F(TopMostWindow, DestroyingTheKeeperLeavesTheBand) {
    keeper->SetAlwaysOnTop(true);
    // Deleting the keeper does not reset the band it set.
    delete keeper;
    EXPECT_TRUE(IsTopMost(form->Handle()));
}

TEST(TopMostWindowOwner, OnlyAFormCanOwnIt) {
    TComponent notAForm(nullptr);
    try {
        // A plain component as owner makes the constructor throw, and the owner must not keep the
        // refused keeper; a null owner throws as well.
        new TTopMostWindow(&notAForm);
        FAIL() << "a plain component was taken as owner";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid class typecast");
    }
    EXPECT_EQ(notAForm.ComponentCount(), 0) << "the refused keeper must not stay among the owner's components";
    EXPECT_THROW(new TTopMostWindow(nullptr), Exception);
}

}  // namespace
