// Times one monitor refresh over 200 windows of another process against a
// bare loop that only reads the same windows' visibility and rectangles, and
// counts the repaints that refreshing an unchanged desktop causes.
// Run: bash scripts/bench.sh tolvex_mini_bench
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchTiming.h"
#include "PagerForms.h"

#include "monitor/MiniWindows.h"
#include "monitor/ZOrder.h"

namespace {

// The least a refresh must do: look at every top-level window once.
int BareLoop(const std::vector<HWND>& Windows) {
    int visible = 0;
    for (HWND wnd : Windows) {
        RECT r;
        GetWindowRect(wnd, &r);
        if (IsWindowVisible(wnd)) ++visible;
    }
    return visible;
}

// Whether the last refresh left anything of the grid panel to repaint.
bool GridInvalid() { return GetUpdateRect(OlvMonitor->Panel4->Handle(), nullptr, FALSE) != FALSE; }

}  // namespace

int main() {
    CreatePagerForms();
    OptionsDlg->SizeX->SetText("3");
    OptionsDlg->SizeY->SetText("3");
    OlvMonitor->Panel4->SetBounds(8, 8, 120, 90);
    Olv->Desktopsize1Click(nullptr);
    OlvMonitor->Show();
    OlvMonitor->Timer1->SetEnabled(false);  // refreshes only when timed
    constexpr int kWindows = 200, kRuns = 21;
    const int w = ScreenWidth(), h = ScreenHeight();
    FixtureClient fixture;
    for (int i = 0; i < kWindows; ++i)
        fixture.New("v", (i % 3) * w + (i * 7) % 800, (i / 3 % 3) * h + (i * 5) % 600, 120, 90, "BenchWindow");
    const std::vector<HWND> all = TopLevelWindows();

    std::vector<double> bare, refresh;
    int repainted = 0;
    for (int i = 0; i <= kRuns; ++i) {  // round 0 lays the mini windows out and is not counted
        double t0 = Now();
        BareLoop(all);
        double t1 = Now();
        RefreshMonitor();
        double t2 = Now();
        if (i > 0 && GridInvalid()) ++repainted;
        PumpMessages();
        if (i == 0) continue;
        bare.push_back(t1 - t0);
        refresh.push_back(t2 - t1);
    }
    const double bareMs = Median(bare), refreshMs = Median(refresh);
    std::printf("%zu top-level windows, %d of the fixture, %d mini windows\n", all.size(), kWindows,
                OlvMonitor->Panel4->ComponentCount());
    std::printf("%14s %14s %8s\n", "bare loop ms", "refresh ms", "ratio");
    std::printf("%14.3f %14.3f %8.2f\n", bareMs, refreshMs, refreshMs / bareMs);
    std::printf("refreshes of an unchanged desktop that left something to repaint: %d of %d\n", repainted, kRuns);
    return 0;
}
