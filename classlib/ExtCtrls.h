#pragma once

#include "Classes.h"

// TTimer: raises OnTimer every Interval milliseconds while enabled. It ticks
// through a message-only window of its own, so modal loops keep it running.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* Owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool Value);
    UINT Interval() const { return interval_; }
    void SetInterval(UINT Value);

    TNotifyEvent OnTimer;

private:
    static LRESULT CALLBACK WndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
    void Update();
    HWND wnd_;
    bool enabled_ = true;
    UINT interval_ = 1000;
};
