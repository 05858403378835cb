// The cost of each call in one input-loop tick, and how often a tick makes it.
#include "TickProfile.h"

#include <commctrl.h>

#include <cstdio>
#include <functional>

namespace {

double MicrosecondsPerCall(const std::function<void()>& Call) {
    constexpr int kCalls = 2000;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    Call();  // warm-up
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kCalls; ++i) Call();
    QueryPerformanceCounter(&end);
    return 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart) / kCalls;
}

}  // namespace

void PrintTickProfile(HWND Foreign) {
    InitCommonControls();
    HWND form = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_CAPTION, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    HWND box = CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 50, 20, form, nullptr, nullptr, nullptr);
    HWND bar = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD, 0, 20, 100, 20, form, nullptr, nullptr, nullptr);
    HWND timerWnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    volatile LONG_PTR sink = 0;
    RECT r;
    POINT p;
    // Per tick with mouse scroll and auto switch on, the cursor off the edges
    // and the foreground window on the screen: the options' check boxes, the
    // cursor, the foreground window and its rectangle, and the title-bar
    // estimate from the options dialog's two sizes. The screen size is read
    // only when the display changes, and the message loop no longer looks for
    // the form of a message that is not a key (the timer's window is
    // message-only; its root is not ours).
    const struct {
        const char* call;
        int perTick;
        std::function<void()> run;
    } kCalls[] = {
        {"SendMessage BM_GETCHECK (own check box)", 2, [&] { sink = SendMessageA(box, BM_GETCHECK, 0, 0); }},
        {"GetSystemMetrics (screen width or height)", 0, [&] { sink = GetSystemMetrics(SM_CXSCREEN); }},
        {"GetCursorPos", 1, [&] { GetCursorPos(&p); }},
        {"SendMessage TBM_GETPOS (own track bar)", 0, [&] { sink = SendMessageA(bar, TBM_GETPOS, 0, 0); }},
        {"GetForegroundWindow", 1, [&] { sink = reinterpret_cast<LONG_PTR>(GetForegroundWindow()); }},
        {"GetWindowRect (another process's window)", 1, [&] { GetWindowRect(Foreign, &r); }},
        {"GetWindowRect (own window)", 1, [&] { GetWindowRect(form, &r); }},
        {"GetClientRect (own window)", 1, [&] { GetClientRect(form, &r); }},
        {"GetAncestor GA_ROOT (the timer's window)", 0, [&] { sink = reinterpret_cast<LONG_PTR>(GetAncestor(timerWnd, GA_ROOT)); }},
        {"GetWindowLongA GWL_EXSTYLE (that root)", 0, [&] { sink = GetWindowLongA(GetAncestor(timerWnd, GA_ROOT), GWL_EXSTYLE); }},
    };
    std::printf("Tick profile (microseconds per call under this platform):\n");
    std::printf("  %-44s %9s %12s %12s\n", "call", "per tick", "us per call", "us per tick");
    double total = 0;
    for (const auto& c : kCalls) {
        double us = MicrosecondsPerCall(c.run);
        total += us * c.perTick;
        std::printf("  %-44s %9d %12.1f %12.1f\n", c.call, c.perTick, us, us * c.perTick);
    }
    std::printf("  %-44s %9s %12s %12.1f\n", "one tick, default settings", "", "", total);
    DestroyWindow(timerWnd);
    DestroyWindow(form);
}
