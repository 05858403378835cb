// The desktop switch: moving every top-level window by the offset, the switch sound and activating the top window.
#include "desktops/GoToDesktop.h"

#include <mmsystem.h>

#include <ExtCtrls.h>

#include "app/StartFolder.h"
#include "desktops/DeskGeometry.h"
#include "desktops/HiddenWindows.h"
#include "desktops/OlvMoveWnd.h"
#include "options/OptionsDlg.h"
#include "desktops/Wallpaper.h"
#include "tray/Olv.h"

int SwitchDX = 0;
int SwitchDY = 0;
std::string SoundFileName;
bool SwitchUnderWay = false;
bool SwitchAbandoned = false;

TSwitchUnderWay::TSwitchUnderWay(TTimer* InputLoop) : inputLoop_(InputLoop), inputLoopWasEnabled_(InputLoop->Enabled()) {
    inputLoop_->SetEnabled(false);
    SwitchUnderWay = true;
    SwitchAbandoned = false;
}

TSwitchUnderWay::~TSwitchUnderWay() {
    SwitchUnderWay = false;
    // An exit that ran inside the switch has stopped the loop for good.
    if (!SwitchAbandoned) inputLoop_->SetEnabled(inputLoopWasEnabled_);
    Olv->SwitchEnded();
    ReportWallpaperFailure();
}

void PlaySwitchSound() {
    // Asynchronous, never the system's default sound, nothing when the driver is busy.
    (void)PlaySoundA(FromStartFolder(SoundFileName).c_str(), nullptr, SND_FILENAME | SND_NOWAIT | SND_NODEFAULT | SND_ASYNC);
}

void SwitchDesktop(int Cols, int Rows) {
    SwitchDX = -Cols * ScreenWidth();
    SwitchDY = -Rows * ScreenHeight();
    DropGoneHiddenWindows();
    EnumWindows(SwitchWindowProc, 5);
    if (OptionsDlg->EnableWallpapers->Checked()) SetDesktopWallpaper(CurDeskX, CurDeskY);
}

BOOL CALLBACK SwitchWindowProc(HWND Wnd, LPARAM Param) {
    (void)Param;
    if (SwitchAbandoned) return FALSE;
    // One read of the style answers whether the window is minimised, still a
    // window and visible (a top-level window's parent is the desktop, which
    // is always visible): on some platforms every call on another program's
    // window is a round trip, and a switch meets every top-level window.
    SetLastError(ERROR_SUCCESS);
    const LONG style = GetWindowLongA(Wnd, GWL_STYLE);
    if (style & WS_MINIMIZE) return TRUE;
    if (style == 0 && GetLastError() != ERROR_SUCCESS) return TRUE;  // no longer a window
    const bool visible = (style & WS_VISIBLE) != 0;
    // Outside compatibility mode every later rule leaves an invisible window
    // alone, sticky or not; most top-level windows are such, so skip reading
    // their names.
    if (!visible && !CompatibilityModeOn()) return TRUE;
    WindowClassName className(Wnd);
    if (IsSticky(Wnd, className)) return TRUE;
    if (OptionsDlg->HideAllWC->Checked() || IsHiddenClass(className)) {
        HideOrRestoreWindow(Wnd);
        return TRUE;
    }
    if (!visible) return TRUE;
    // A window that still has a mover is left to it, even if it answers now:
    // moving it here too would let the mover's later move drop this offset.
    if (AddToLiveMover(Wnd)) return TRUE;
    if (IsResponsive(Wnd, kSwitchProbeMs))
        MoveWindowBy(Wnd, SwitchDX, SwitchDY);
    else
        QueueFrozenWindow(Wnd);
    return TRUE;
}

void ActivateTopWindow() {
    HWND wnd = GetForegroundWindow();
    while (wnd) {
        POINT offset = GetWindowDesktopOffset(wnd);
        if (offset.x == 0 && offset.y == 0 && IsWindowVisible(wnd) && IsWindow(wnd)) break;
        wnd = GetWindow(wnd, GW_HWNDNEXT);
    }
    SetForegroundWindow(wnd ? wnd : GetDesktopWindow());
}
