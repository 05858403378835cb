// Times a whole switch against raw loops over the same windows of another
// process: one that only moves them, one that probes and moves them (what a
// switch must do at least), all in the order a switch meets the windows.
// Run: bash scripts/bench.sh tolvex_switch_bench
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchTiming.h"
#include "PagerForms.h"
#include "desktops/GoToDesktop.h"
#include "monitor/MiniWindows.h"

namespace {

BOOL CALLBACK Collect(HWND Wnd, LPARAM List) {
    reinterpret_cast<std::vector<HWND>*>(List)->push_back(Wnd);
    return TRUE;
}

// The windows in the order a switch meets them (top of the z-order first):
// how much a move costs depends on what it uncovers.
std::vector<HWND> InSwitchOrder(const std::vector<HWND>& Windows) {
    std::vector<HWND> all;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&all));
    std::vector<HWND> ordered;
    for (HWND wnd : all)
        if (std::find(Windows.begin(), Windows.end(), wnd) != Windows.end()) ordered.push_back(wnd);
    return ordered;
}

void RawMove(const std::vector<HWND>& Windows, int DX, bool Probe) {
    for (HWND wnd : Windows) {
        if (Probe && !IsResponsive(wnd, 100)) continue;
        RECT r;
        GetWindowRect(wnd, &r);
        SetWindowPos(wnd, nullptr, r.left + DX, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL CALLBACK CountWindow(HWND Wnd, LPARAM Count) {
    (void)Wnd;
    ++*reinterpret_cast<int*>(Count);
    return TRUE;
}

// The steps of one switch to (Col, 0), in the switch's own order, each timed
// on its own; Times gets each step's milliseconds added.
void TimedSteps(int Col, std::vector<double>& Times) {
    TTimer* inputLoop = Olv->Timer2;
    const int dc = Col - CurDeskX;
    double t[8];
    t[0] = Now();
    inputLoop->SetEnabled(false);
    t[1] = Now();
    PlaySwitchSound();
    t[2] = Now();
    CurDeskX = Col;
    int walked = 0;
    EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&walked));
    t[3] = Now();
    SwitchDesktop(dc, 0);
    t[4] = Now();
    RefreshMonitor();
    t[5] = Now();
    OlvMonitor->Label2->SetCaption("(" + std::to_string(CurDeskX) + "," + std::to_string(CurDeskY) + ")");
    t[6] = Now();
    inputLoop->SetEnabled(true);
    t[7] = Now();
    for (int i = 0; i < 7; ++i) Times[i] += t[i + 1] - t[i];
}

const char* const kStepNames[] = {"pause input loop", "play sound", "walk the windows only",
                                  "move every window", "refresh monitor", "coordinates label", "restore input loop"};

}  // namespace

int main() {
    CreatePagerForms();
    TDrawGrid* grid = OlvMonitor->DrawGrid1;
    grid->SetColCount(2);
    grid->SetRowCount(1);
    OptionsDlg->StickyWList->SetChecked(OptionsDlg->StickyWList->Add("a caption nobody has"), true);
    const int w = ScreenWidth();
    constexpr int kRuns = 21;
    std::printf("%8s %12s %12s %12s %14s %14s\n", "windows", "raw move ms", "probe+move", "switch ms",
                "switch/raw", "switch/(probe+move)");
    for (int count : {50, 200}) {
        FixtureClient fixture;
        std::vector<HWND> created;
        for (int i = 0; i < count; ++i) created.push_back(fixture.New("v", (i * 7) % 800, (i * 5) % 600, 120, 90, "BenchWindow"));
        const std::vector<HWND> windows = InSwitchOrder(created);
        // The three kinds take turns, so a slow spell of the system hits
        // them alike. Each times a switch there and one back (2 x count
        // moves), so every round starts from the same place.
        std::vector<double> raw, probed, sw;
        std::vector<std::vector<double>> steps(7);
        bool ok;
        // Round 0 warms up caches on both sides and is not counted.
        for (int i = 0; i <= kRuns; ++i) {
            double t0 = Now();
            RawMove(windows, -w, false);
            RawMove(windows, w, false);
            double t1 = Now();
            RawMove(windows, -w, true);
            RawMove(windows, w, true);
            double t2 = Now();
            OlvMonitor->DrawGrid1SelectCell(nullptr, 1, 0, ok);
            OlvMonitor->DrawGrid1SelectCell(nullptr, 0, 0, ok);
            double t3 = Now();
            std::vector<double> stepTimes(7, 0.0);
            TimedSteps(1, stepTimes);
            TimedSteps(0, stepTimes);
            if (i == 0) continue;
            raw.push_back(t1 - t0);
            probed.push_back(t2 - t1);
            sw.push_back(t3 - t2);
            for (int k = 0; k < 7; ++k) steps[k].push_back(stepTimes[k]);
        }
        double rawMs = Median(raw), probedMs = Median(probed), switchMs = Median(sw);
        std::printf("%8d %12.2f %12.2f %12.2f %14.2f %14.2f\n", count, rawMs, probedMs, switchMs, switchMs / rawMs, switchMs / probedMs);
        std::printf("         steps of a switch there and back, medians in ms:");
        for (int k = 0; k < 7; ++k) std::printf("%s %s %.2f", k ? "," : "", kStepNames[k], Median(steps[k]));
        std::printf("\n");
    }
    return 0;
}
