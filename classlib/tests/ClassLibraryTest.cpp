// The class-library layer on real windows: forms, controls, timers, threads.
#include <gtest/gtest.h>

#include <CheckLst.h>
#include <ExtCtrls.h>
#include <Forms.h>
#include <Grids.h>
#include <StdCtrls.h>

#include <atomic>
#include <commctrl.h>

namespace {

// A form carrying a check box and a sorted check list whose handlers record what fired, so tests
// can count events.
class TTestForm : public TForm {
public:
    explicit TTestForm(TComponent* Owner) : TForm(Owner, "TTestForm", WS_OVERLAPPEDWINDOW) {
        Box = new TCheckBox(this, this);
        Box->SetBounds(8, 8, 120, 20);  // a click needs something to land on
        List = new TCheckListBox(this, this, true);
        Box->OnClick = [this](TObject*) { ++BoxClicks; };
        // Records the selection as it stands when the event runs, showing whether the toggled
        // entry was selected first.
        List->OnClickCheck = [this](TObject*) { ChecksSeen.push_back(List->ItemIndex()); };
    }
    TCheckBox* Box;
    TCheckListBox* List;
    int BoxClicks = 0;
    std::vector<int> ChecksSeen;
};

// Dispatches every queued message for this thread, so timers and posted notifications run within a
// test.
void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

TEST(ClassLibrary, FormWindowClassIsTheFormsClassName) {
    // Application is initialised once here and the later tests depend on that.
    Application->Initialize();
    TTestForm form(nullptr);
    char name[64] = {};
    GetClassNameA(form.Handle(), name, sizeof name);
    EXPECT_STREQ(name, "TTestForm");
    // FromHandle maps a window back to the object that made it, for the form and its children
    // alike.
    EXPECT_EQ(TWinControl::FromHandle(form.Handle()), &form);
    EXPECT_EQ(TWinControl::FromHandle(form.Box->Handle()), form.Box);
    EXPECT_FALSE(form.Visible());
}

TEST(ClassLibrary, CheckBoxClicksReachTheHandlerThroughTheParent) {
    TTestForm form(nullptr);
    // BM_CLICK makes the control behave as under a real click, so the count proves the parent
    // routed BN_CLICKED on.
    SendMessageA(form.Box->Handle(), BM_CLICK, 0, 0);  // as the user's click
    EXPECT_EQ(form.BoxClicks, 1);
    EXPECT_TRUE(form.Box->Checked());
    form.Box->SetChecked(true);  // no change, no event
    EXPECT_EQ(form.BoxClicks, 1);
    form.Box->SetChecked(false);
    EXPECT_EQ(form.BoxClicks, 2);
}

TEST(ClassLibrary, CheckListKeepsItemsSortedWithTheirChecks) {
    TTestForm form(nullptr);
    TCheckListBox* list = form.List;
    // Checks are set on the index Add answers, the sorted position; sorted, the list is Apple,
    // fig, pear with fig unchecked.
    for (const char* text : {"pear", "Apple", "fig"}) list->SetChecked(list->Add(text), std::string(text) != "fig");
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Items(0), "Apple");
    EXPECT_EQ(list->Items(1), "fig");
    EXPECT_EQ(list->Items(2), "pear");
    EXPECT_TRUE(list->Checked(0));
    EXPECT_FALSE(list->Checked(1));
    EXPECT_TRUE(list->Checked(2));
    EXPECT_TRUE(form.ChecksSeen.empty());  // the program's own changes raise nothing

    // A check box toggled from outside (as a click does) raises OnClickCheck
    // with that entry selected.
    list->SetItemIndex(0);
    // The list is a list view underneath; unchecking entry 2 (pear) by its own message stands in
    // for a click.
    ListView_SetCheckState(list->Handle(), 2, FALSE);
    ASSERT_EQ(form.ChecksSeen.size(), 1u);
    EXPECT_EQ(form.ChecksSeen[0], 2);
    EXPECT_EQ(list->ItemIndex(), 2);
    // Deleting Apple moves fig to the top.
    list->Delete(0);
    EXPECT_EQ(list->Items(0), "fig");
    list->Clear();
    EXPECT_EQ(list->Count(), 0);
}

TEST(ClassLibrary, TimerTicksWhileEnabled) {
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject*) { ++ticks; };
    // Setting the interval is enough for ticks to arrive; the loop gives up after two seconds.
    timer.SetInterval(20);
    DWORD start = GetTickCount();
    while (ticks < 3 && GetTickCount() - start < 2000) {
        Pump();
        Sleep(5);
    }
    EXPECT_GE(ticks, 3);
    timer.SetEnabled(false);
    int stopped = ticks;
    // About 100 ms of pumping with no tick proves disabling stopped the timer.
    for (int i = 0; i < 10; ++i) {
        Pump();
        Sleep(10);
    }
    EXPECT_EQ(ticks, stopped);
}

TEST(ClassLibrary, DrawGridAsksBeforeSelecting) {
    TDrawGrid grid(nullptr);
    grid.SetColCount(3);
    grid.SetColWidths(0, 40);
    EXPECT_EQ(grid.ColCount(), 3);
    EXPECT_EQ(grid.ColWidths(0), 40);
    EXPECT_EQ(grid.ColWidths(2), grid.DefaultColWidth);
    // The handler allows columns 0 and 1 only, so SelectCell answers its verdict.
    grid.OnSelectCell = [](TObject*, int c, int, bool& ok) { ok = c < 2; };
    EXPECT_TRUE(grid.SelectCell(1, 0));
    EXPECT_FALSE(grid.SelectCell(2, 0));
}

// Counts worker destructors; atomic because each worker frees itself on its own thread.
std::atomic<int> workersDone{0};

class TWorker : public TThread {
public:
    explicit TWorker(TThreadList<int>& AList) : list_(AList) {
        // Set before Start, so the thread deletes the worker when Execute ends and the test never
        // does.
        FreeOnTerminate = true;
        Start();
    }
    ~TWorker() override { ++workersDone; }

protected:
    void Execute() override {
        for (int i = 0; i < 1000; ++i) {
            // Each push takes the list's lock, so four workers interleave without losing entries.
            TThreadList<int>::Locked lock(list_);
            lock.List.push_back(i);
        }
    }

private:
    TThreadList<int>& list_;
};

TEST(ClassLibrary, ThreadsFreeThemselvesAndTheListKeepsEveryEntry) {
    TThreadList<int> list;
    for (int i = 0; i < 4; ++i) new TWorker(list);
    DWORD start = GetTickCount();
    while (workersDone < 4 && GetTickCount() - start < 5000) Sleep(5);
    EXPECT_EQ(workersDone, 4);
    // The list is read under its lock, expecting 4 x 1000 entries.
    TThreadList<int>::Locked lock(list);
    EXPECT_EQ(lock.List.size(), 4000u);
}

TEST(ClassLibrary, ComponentsFreeWhatTheyOwn) {
    // Static so the local type's destructor can reach it without a capture.
    static int freed = 0;
    struct Counted : TComponent {
        using TComponent::TComponent;
        ~Counted() override { ++freed; }
    };
    auto* owner = new Counted(nullptr);
    auto* child = new Counted(owner);
    new Counted(child);
    auto* early = new Counted(owner);
    EXPECT_EQ(owner->ComponentCount(), 2);
    // Leaves owner with one owned component, so deleting owner frees owner, child and grandchild:
    // 4 with early.
    delete early;  // leaves its owner's list
    EXPECT_EQ(owner->ComponentCount(), 1);
    delete owner;
    EXPECT_EQ(freed, 4);
}

TEST(ClassLibrary, CheckListFindsExchangesAndKeepsLongTexts) {
    TTestForm form(nullptr);
    form.List->SetBounds(0, 0, 200, 200);
    TCheckListBox unsorted(&form, &form, false);
    unsorted.SetBounds(0, 0, 200, 200);
    const std::string longText = std::string(700, 'x') + "end";
    for (const std::string& text : {std::string("Pear"), longText, std::string("apple")})
        unsorted.SetChecked(unsorted.Add(text), text == "Pear");
    // 703 characters come back whole.
    EXPECT_EQ(unsorted.Items(1), longText);  // never cut
    EXPECT_EQ(unsorted.IndexOf("PEAR"), 0);
    EXPECT_EQ(unsorted.IndexOf("plum"), -1);
    // Swaps entries 0 and 2 with their check marks: Pear was checked, apple not.
    unsorted.Exchange(0, 2);
    EXPECT_EQ(unsorted.Items(0), "apple");
    EXPECT_EQ(unsorted.Items(2), "Pear");
    EXPECT_FALSE(unsorted.Checked(0));
    EXPECT_TRUE(unsorted.Checked(2));  // the check mark went with its text
    // ChecksSeen belongs to form.List, which this work must not disturb.
    EXPECT_TRUE(form.ChecksSeen.empty());

    // Rows span the list's width; below the last row there is no entry.
    RECT row{};
    ListView_GetItemRect(unsorted.Handle(), 1, &row, LVIR_BOUNDS);
    // x = 190 lies near the right edge of the 200-wide list, yet still hits row 1.
    EXPECT_EQ(unsorted.ItemAtPos(190, (row.top + row.bottom) / 2), 1);
    EXPECT_EQ(unsorted.ItemAtPos(5, row.top), 1);
    EXPECT_EQ(unsorted.ItemAtPos(5, 195), -1);
}

}  // namespace
