// Exiting while a switch waits in its frozen-window warning: no window may be
// left off the screen by the rest of the switch.
#include "PagerForms.h"

#include <ExtCtrls.h>

#include <functional>

#include "BoxWatcher.h"
#include "StoreGuard.h"

namespace {

StoreGuard storeGuard;

using ExitDuringSwitch = PagerTest;

TEST_F(ExitDuringSwitch, MenuExitWaitsForTheSwitchAndSessionEndStopsIt) {
    const struct {
        const char* what;
        std::function<void()> request;
    } kCases[] = {
        // The tray menu opens in the warning's message loop.
        {"Exit Tolvex", [] { Olv->close1Click(Olv); }},
        // The session cannot wait: the exit runs at once and the switch
        // moves nothing more.
        {"session end", [] { SendMessageA(Olv->Handle(), WM_ENDSESSION, 1, 0); }},
    };
    for (const auto& c : kCases) {
        StoreGuard::Clear();
        Olv->Timer2->SetEnabled(true);
        FixtureClient fixture;
        // Met after the frozen windows: the switch goes from the top of the z-order down.
        HWND plain = fixture.Visible(100, 50);
        std::vector<HWND> frozen;
        for (int i = 0; i < 18; ++i) frozen.push_back(fixture.Visible(10, 20));
        for (HWND w : frozen) fixture.Hang(w);
        TTimer request(nullptr);
        request.SetEnabled(false);
        request.SetInterval(30);
        request.OnTimer = [&](TObject*) {
            request.SetEnabled(false);
            c.request();
        };
        {
            BoxWatcher slowWatcher("Warning", 500);
            request.SetEnabled(true);
            GoTo(1, 0);
        }
        EXPECT_TRUE(WaitUntil([] { return StoreText("Olv", "Visible") == "0"; }, 5000)) << c.what;
        EXPECT_EQ(WindowPos(plain).x, 100) << c.what;
        EXPECT_FALSE(Olv->Timer2->Enabled()) << c.what;
        for (HWND w : frozen) fixture.Resume(w);
        EXPECT_TRUE(MoversDone(8000));
    }
}

}  // namespace
