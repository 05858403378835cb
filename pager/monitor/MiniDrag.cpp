// Presses, moves and releases on the mini windows: go to a desktop, or drag a
// window with its mini window, across desktops too.
#include "monitor/MiniWindows.h"

#include "desktops/DeskGeometry.h"
#include "desktops/HiddenWindows.h"
#include "monitor/Olv2.h"
#include "monitor/OlvMonitor.h"
#include "options/OptionsDlg.h"
#include "tray/Olv.h"

bool DraggingMini = false;
HWND DragWnd = nullptr;
int DragOffsetX = 0;
int DragOffsetY = 0;

namespace {

constexpr UINT kProbeMs = 1000;

// A refresh can free the dragged mini window or hand it to another window, so
// the drag holds the window and looks its mini window up at every step; a
// drag whose mini window has gone ends.
TPaintBox* DragBox() {
    TPaintBox* box = FindMiniWindow(DragWnd);
    if (!box) EndMiniDrag();
    return box;
}

// Shows (when it was given back) and raises a window of any program, without
// activating it: the monitor keeps the foreground, and with it the mouse
// capture of the drag that follows (Wine routes the mouse to a capture only on
// the foreground thread); the drag's end brings the monitor to the front
// anyway. One that does not answer gets the requests queued: a frozen window
// would hold the monitor up for as long as it stays frozen.
void ShowAndRaise(HWND Wnd, bool GiveBack, int MiniX, int MiniY) {
    const bool responsive = IsResponsive(Wnd, kProbeMs);
    if (GiveBack) {
        if (responsive) {
            PlaceWindowAtMiniPos(Wnd, MiniX, MiniY);
            ShowWindow(Wnd, SW_SHOWNA);
        } else {
            ShowWindowAsync(Wnd, SW_SHOWNA);
        }
        RemoveHiddenWindow(Wnd);
    }
    SetWindowPos(Wnd, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | (responsive ? 0 : SWP_ASYNCWINDOWPOS));
}

}  // namespace

void EndMiniDrag() {
    if (!DraggingMini) return;
    DraggingMini = false;
    HWND wnd = DragWnd;
    DragWnd = nullptr;
    TOlvMonitor* monitor = OlvMonitor;
    if (const TPaintBox* box = FindMiniWindow(wnd)) {
        MoveWindowToMiniPos(wnd, box->Left(), box->Top());
        // A maximised window sits on its desktop as it would on the screen.
        if (IsZoomed(wnd)) {
            POINT desk = GetWindowDesktopOffset(wnd);
            if (IsResponsive(wnd, kProbeMs))
                SetWindowPos(wnd, nullptr, ScreenWidth() * desk.x - 4, ScreenHeight() * desk.y - 4, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // Set before the release, whose capture-lost report then finds no drag.
    if (GetCapture() == monitor->Panel4->Handle()) ReleaseCapture();
    Application->BringToFront();
    monitor->Timer1->SetEnabled(true);
    Olv->Timer2->SetEnabled(true);
}

void TOlvMonitor::Shape1MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    (void)Shift;
    auto* pressed = static_cast<TPaintBox*>(Sender);
    if (Button != mbRight) {
        int col, row;
        DrawGrid1->MouseToCell(pressed->Left() + X, pressed->Top() + Y, col, row);
        bool canSelect;
        DrawGrid1SelectCell(Sender, col, row, canSelect);
        return;  // the switch may have freed the pressed mini window
    }
    auto wnd = reinterpret_cast<HWND>(pressed->Tag);
    bool giveBack = OptionsDlg->HideAllWC->Checked() || IsHiddenClass(wnd);
    ShowAndRaise(wnd, giveBack, pressed->Left(), pressed->Top());
    RefreshMonitor();  // frees or re-uses the pressed mini window
    if (wnd == Handle() || wnd == OptionsDlg->Handle() || !FindMiniWindow(wnd)) return;
    DraggingMini = true;
    DragWnd = wnd;
    Timer1->SetEnabled(false);
    Olv->Timer2->SetEnabled(false);
    DragOffsetX = X;
    DragOffsetY = Y;
    // The release ends the drag wherever it happens.
    SetCapture(Panel4->Handle());
}

void TOlvMonitor::Shape1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
    (void)Shift;
    if (!DraggingMini) return;
    const auto* over = static_cast<TControl*>(Sender);
    const int gridX = over->Left() + X, gridY = over->Top() + Y;
    TPaintBox* box = DragBox();
    if (!box) return;
    box->SetBounds(gridX - DragOffsetX, gridY - DragOffsetY, box->Width(), box->Height());
    MoveWindowToMiniPos(DragWnd, box->Left(), box->Top());
}

void TOlvMonitor::PaintBox1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y) {
    (void)Sender, (void)Shift;
    if (!DraggingMini) return;
    if (TPaintBox* box = DragBox()) box->SetBounds(X - DragOffsetX, Y - DragOffsetY, box->Width(), box->Height());
}

void TOlvMonitor::Shape1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    (void)Sender, (void)Shift, (void)X, (void)Y;
    if (Button != mbRight) return;
    if (DraggingMini)
        EndMiniDrag();
    else
        Olv2->Close();
}
