// The 50 ms input loop: scrolling to the next desktop when the cursor rests
// on a screen edge, and following the foreground window to its desktop.
#include "tray/Olv.h"

#include "desktops/DeskGeometry.h"
#include "desktops/GoToDesktop.h"
#include "desktops/OlvMoveWnd.h"
#include "monitor/MiniWindows.h"
#include "monitor/OlvMonitor.h"
#include "options/OptionsDlg.h"

int EdgeTime = 0;

namespace {

// Pauses the input loop and the monitor's refresh for a scroll step; each
// comes back as it was, the input loop first, even when the step fails.
class PauseTimers {
public:
    PauseTimers(TTimer* InputLoop, TTimer* Refresh)
        : inputLoop_(InputLoop), refresh_(Refresh), inputLoopWas_(InputLoop->Enabled()), refreshWas_(Refresh->Enabled()) {
        inputLoop_->SetEnabled(false);
        refresh_->SetEnabled(false);
    }
    ~PauseTimers() {
        inputLoop_->SetEnabled(inputLoopWas_);
        refresh_->SetEnabled(refreshWas_);
    }
    PauseTimers(const PauseTimers&) = delete;
    PauseTimers& operator=(const PauseTimers&) = delete;

private:
    TTimer* inputLoop_;
    TTimer* refresh_;
    bool inputLoopWas_;
    bool refreshWas_;
};

// The foreground window's desktop becomes the current one when the window
// lies off the visible screen, W x H.
void FollowForegroundWindow(int W, int H) {
    HWND wnd = GetForegroundWindow();
    if (!wnd) return;
    RECT r{};
    GetWindowRect(wnd, &r);
    // A sliver of 20 pixels (a title bar's height downwards) still counts as on screen.
    if (r.right >= 20 && r.bottom >= 20 && r.left + 20 <= W && r.top + TitleBarEstimate() <= H) return;
    // Minimised windows of old programs lie near -32000 and belong to no desktop.
    if (!IsWindowVisible(wnd) || IsIconic(wnd) || !IsWindow(wnd) || r.left <= -31000 || IsSticky(wnd)) return;
    POINT offset = GetWindowDesktopOffset(wnd);
    if (offset.x == 0 && offset.y == 0) return;
    // A switch cannot move a frozen window (its mover will), so the next tick
    // would find it off the screen again and walk on to the grid's edge.
    if (HasLiveMover(wnd) || !IsResponsive(wnd, kSwitchProbeMs)) return;
    bool canSelect;
    OlvMonitor->DrawGrid1SelectCell(Olv, CurDeskX + offset.x, CurDeskY + offset.y, canSelect);
}

}  // namespace

void TOlv::Timer2Timer(TObject* Sender) {
    (void)Sender;
    // The loop runs from the tray form's creation, and a message box shown
    // while the later forms are made lets it tick before the options dialog,
    // which it reads, exists.
    if (!OptionsDlg) return;
    const bool mouseScroll = OptionsDlg->CheckBox2->Checked(), autoSwitch = OptionsDlg->CheckBox3->Checked();
    if (!mouseScroll && !autoSwitch) return;
    bool scrolled = false;
    const int w = ScreenWidth(), h = ScreenHeight();
    if (mouseScroll) {
        POINT p{};
        GetCursorPos(&p);
        const bool onEdge = p.x == 0 || p.y == 0 || p.x == w - 1 || p.y == h - 1;
        EdgeTime = onEdge ? EdgeTime + static_cast<int>(Timer2->Interval()) : 0;
        // The delay is at least 1 ms: off the edges it cannot be reached.
        if (EdgeTime > 0 && EdgeTime >= OptionsDlg->TrackBar1->Position()) {
            EdgeTime = 0;
            PauseTimers pause(Timer2, OlvMonitor->Timer1);
            MouseScroll();
            scrolled = true;
            RefreshMonitor();
        }
    }
    if (autoSwitch && !scrolled) FollowForegroundWindow(w, h);
}

void TOlv::MouseScroll() {
    POINT p{};
    GetCursorPos(&p);
    const int w = ScreenWidth(), h = ScreenHeight();
    const int cols = OptionsDlg->SizeX->Value(), rows = OptionsDlg->SizeY->Value();
    // The cursor lands 10 pixels in from the opposite edge, where it would be
    // had it crossed into the neighbouring desktop.
    if (p.x == w - 1 && cols - 1 != CurDeskX) {
        SetCursorPos(10, p.y);
        LabelEffect5Click(this);
    } else if (p.x == 0 && CurDeskX != 0) {
        SetCursorPos(w - 10, p.y);
        LabelEffect4Click(this);
    } else if (p.y == h - 1 && rows - 1 != CurDeskY) {
        SetCursorPos(p.x, 10);
        LabelEffect3Click(this);
    } else if (p.y == 0 && CurDeskY != 0) {
        SetCursorPos(p.x, h - 10);
        LabelEffect6Click(this);
    }
    ActivateTopWindow();
}
