// TTimer: ticking through a message-only window of its own, so modal loops keep it running.
#include "ExtCtrls.h"

#include "Forms.h"

namespace {
const char kTimerWindowClass[] = "TTimerWindow";
}

TTimer::TTimer(TComponent* Owner) : TComponent(Owner) {
    // WndProc finds the timer again through the window's GWLP_USERDATA. Update then starts ticking
    // at once, since a new timer is enabled with 1000 ms.
    wnd_ = AllocateHWnd(kTimerWindowClass, WndProc, this);
    if (!wnd_) throw Exception("Not enough timers available");
    Update();
}

TTimer::~TTimer() { DestroyWindow(wnd_); }

void TTimer::SetEnabled(bool Value) {
    if (Value == enabled_) return;
    enabled_ = Value;
    Update();
}

void TTimer::SetInterval(UINT Value) {
    if (Value == interval_) return;
    interval_ = Value;
    Update();
}

void TTimer::Update() {
    // Timer id 1 is always killed first, so a disabled timer or an interval of 0 leaves it
    // stopped.
    KillTimer(wnd_, 1);
    if (enabled_ && interval_ != 0 && !SetTimer(wnd_, 1, interval_, nullptr)) throw Exception("Not enough timers available");
}

LRESULT CALLBACK TTimer::WndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_TIMER) {
        auto* timer = reinterpret_cast<TTimer*>(GetWindowLongPtrA(Wnd, GWLP_USERDATA));
        // enabled_ is checked again because a WM_TIMER may already be queued when the timer is
        // disabled.
        if (timer && timer->enabled_ && timer->OnTimer) {
            try {
                timer->OnTimer(timer);
            } catch (const std::exception& e) {
                // A std::exception from the handler is shown here and does not unwind through the
                // window procedure.
                Application->ShowException(e);
            }
        }
        return 0;
    }
    return DefWindowProcA(Wnd, Msg, WParam, LParam);
}
