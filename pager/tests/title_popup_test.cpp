// The window-title popup: which titles it lists for a desktop, its size and place.
#include <algorithm>

#include "PagerForms.h"

#include "monitor/Olv2.h"

namespace {

using TitlePopup = PagerTest;

bool Lists(const std::vector<std::string>& Titles, const std::string& Title) {
    return std::find(Titles.begin(), Titles.end(), Title) != Titles.end();
}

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
    fixture.New("v", -32000, -32000, 160, 24, "TitleCls", "parked as minimised");
    fixture.New("v", W + 10, 100, 200, 150, "TitleCls", "right neighbour");
    fixture.New("v", W - 100, H - 100, 200, 150, "TitleCls", "straddler");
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
    EXPECT_TRUE(Lists(ProgramsInScreen(1, 0), "right neighbour"));
    EXPECT_TRUE(Lists(ProgramsInScreen(0, 0), forty.substr(0, 29)));
}

}  // namespace
