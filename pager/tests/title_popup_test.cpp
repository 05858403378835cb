// The window-title popup: which titles it lists for a desktop, its size and place.
#include <algorithm>

#include "PagerForms.h"

#include "monitor/Olv2.h"

namespace {

using TitlePopup = PagerTest;

// A linear search of the listed titles for an exact match.
bool Lists(const std::vector<std::string>& Titles, const std::string& Title) {
    return std::find(Titles.begin(), Titles.end(), Title) != Titles.end();
}

// The forty-character title must come back cut to its first 29 characters. The exact titles
// "Pager", "Pager monitor" and "ProgramsInScreen" are left out, while "Pager monitor and more" is
// kept, so the exclusion applies to the whole title only.
TEST_F(TitlePopup, ListsTheTitlesOfOneDesktop) {
    FixtureClient fixture;
    const std::string forty = "0123456789012345678901234567890123456789";
    fixture.New("v", 100, 100, 200, 150, "TitleCls", forty);
    fixture.New("v", 120, 100, 200, 150, "TitleCls", "Pager monitor and more");
    fixture.New("v", 140, 100, 200, 150, "TitleCls", "Pager");
    fixture.New("v", 160, 100, 200, 150, "TitleCls", "Pager monitor");
    fixture.New("v", 180, 100, 200, 150, "TitleCls", "ProgramsInScreen");
    fixture.New("v", 200, 100, 200, 150, "TitleCls", "");
    fixture.New("-", 220, 100, 200, 150, "TitleCls", "invisible one");
    // A window at (-32000, -32000) is expected in the list of (0, 0) neither here nor anywhere.
    fixture.New("v", -32000, -32000, 160, 24, "TitleCls", "parked as minimised");
    fixture.New("v", W + 10, 100, 200, 150, "TitleCls", "right neighbour");
    // It spans x from W - 100 to W + 100 and y from H - 100 to H + 50. It therefore overlaps (0,
    // 0), (1, 0) and (1, 1), and each of those lists it.
    fixture.New("v", W - 100, H - 100, 200, 150, "TitleCls", "straddler");
    // It spans x -300 to -200 and y -200 to -100, lying wholly at negative coordinates. So only
    // the cell (-1, -1) lists it.
    fixture.New("v", -300, -200, 100, 100, "TitleCls", "above and left");

    std::vector<std::string> here = ProgramsInScreen(0, 0);
    EXPECT_TRUE(Lists(here, forty.substr(0, 29)));
    EXPECT_FALSE(Lists(here, forty));
    EXPECT_TRUE(Lists(here, "Pager monitor and more"));
    for (const char* absent : {"Pager", "Pager monitor", "ProgramsInScreen", "", "invisible one", "parked as minimised",
                               "right neighbour", "above and left"})
        EXPECT_FALSE(Lists(here, absent)) << absent;
    EXPECT_TRUE(Lists(here, "straddler"));

    std::vector<std::string> right = ProgramsInScreen(1, 0);
    EXPECT_TRUE(Lists(right, "right neighbour"));
    EXPECT_TRUE(Lists(right, "straddler"));
    EXPECT_FALSE(Lists(right, "Pager monitor and more"));
    EXPECT_TRUE(Lists(ProgramsInScreen(1, 1), "straddler"));
    // The cell (-1, -1): one screen left of and above desktop (0, 0).
    EXPECT_TRUE(Lists(ProgramsInScreen(-1, -1), "above and left"));

    // Desktops count from the current one: after a switch to (1, 0) the
    // neighbour still lies on desktop (1, 0).
    ASSERT_TRUE(GoTo(1, 0));
    // The switch has moved the neighbour by -W, but the cell to ask for is still (1, 0).
    EXPECT_TRUE(Lists(ProgramsInScreen(1, 0), "right neighbour"));
    EXPECT_TRUE(Lists(ProgramsInScreen(0, 0), forty.substr(0, 29)));
}

// Reads WS_EX_TOPMOST from the window's extended style.
bool TopMost(HWND Wnd) { return (GetWindowLongA(Wnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

// Four windows on (2, 0), one title given twice. The list comes back sorted with the duplicate
// kept. The popup is 168 wide and 13 high per entry: 4 * 13 = 52.
TEST_F(TitlePopup, FillSortsTheTitlesAndFitsTheHeight) {
    FixtureClient fixture;
    for (const char* title : {"zeta", "Alpha", "beta", "Alpha"}) fixture.New("v", 2 * W + 50, 50, 100, 100, "TitleCls", title);
    FillProgramsInScreen(2, 0);
    std::vector<std::string> listed;
    for (int i = 0; i < Olv2->ListBox1->Count(); ++i) listed.push_back(Olv2->ListBox1->Items(i));
    EXPECT_EQ(listed, (std::vector<std::string>{"Alpha", "Alpha", "beta", "zeta"}));
    EXPECT_EQ(Olv2->Width(), 168);
    EXPECT_EQ(Olv2->Height(), 4 * 13);
    // An empty desktop leaves the list empty and the popup's height at 0.
    FillProgramsInScreen(2, 2);  // no windows there: nothing to show
    EXPECT_EQ(Olv2->ListBox1->Count(), 0);
    EXPECT_EQ(Olv2->Height(), 0);
}

// Runs with the always-on-top option both off and on. While the popup shows, neither the monitor
// nor the popup may be topmost. Once the popup closes, the monitor's topmost state must match
// CheckBox4 again.
TEST_F(TitlePopup, MonitorLeavesTheTopMostBandWhileItShows) {
    for (bool alwaysOnTop : {false, true}) {
        OptionsDlg->CheckBox4->SetChecked(alwaysOnTop);
        // The monitor is made topmost every time, so the drop out of the band can be seen whatever
        // the option says.
        OlvMonitor->TopMostWindow1->SetAlwaysOnTop(true);
        ASSERT_TRUE(TopMost(OlvMonitor->Handle()));
        FillProgramsInScreen(0, 0);
        Olv2->Show();
        EXPECT_FALSE(TopMost(OlvMonitor->Handle()));
        EXPECT_FALSE(TopMost(Olv2->Handle()));
        // Any press in the list closes it; the band follows the option again.
        SendMessageA(Olv2->ListBox1->Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
        EXPECT_FALSE(Olv2->Visible());
        EXPECT_EQ(TopMost(OlvMonitor->Handle()), alwaysOnTop) << alwaysOnTop;
        Olv2->Show();
        // A left-button release closes the popup just as the right-button press does.
        SendMessageA(Olv2->ListBox1->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        EXPECT_FALSE(Olv2->Visible());
    }
}

}  // namespace
