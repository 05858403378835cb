// TOlvMoveWnd: the worker threads that move frozen windows once they answer, and their shared list.
#include "desktops/OlvMoveWnd.h"

#include <algorithm>

#include <Forms.h>

#include "desktops/DeskGeometry.h"
#include "desktops/GoToDesktop.h"
#include "tray/Olv.h"

TThreadList<TOlvMoveWnd*> MoverList;
int MoverCount = 0;

namespace {

constexpr UINT kMoverProbeMs = 1000;

TOlvMoveWnd* FindMover(const std::vector<TOlvMoveWnd*>& List, HWND Wnd) {
    auto it = std::find_if(List.begin(), List.end(), [Wnd](const TOlvMoveWnd* m) { return m->Wnd == Wnd; });
    return it == List.end() ? nullptr : *it;
}

bool AddOffset(std::vector<TOlvMoveWnd*>& List, HWND Wnd) {
    TOlvMoveWnd* mover = FindMover(List, Wnd);
    if (!mover) return false;
    mover->DX += SwitchDX;
    mover->DY += SwitchDY;
    return true;
}

}  // namespace

TOlvMoveWnd::TOlvMoveWnd(HWND AWnd, int ADX, int ADY) : Wnd(AWnd), DX(ADX), DY(ADY) {
    FreeOnTerminate = true;
    Start();
}

bool RemoveMoverOf(std::vector<TOlvMoveWnd*>& List, HWND Wnd) {
    auto it = std::find_if(List.begin(), List.end(), [Wnd](const TOlvMoveWnd* m) { return m->Wnd == Wnd; });
    if (it == List.end()) return false;
    List.erase(it);
    --MoverCount;
    return true;
}

bool HasLiveMover(HWND Wnd) {
    TThreadList<TOlvMoveWnd*>::Locked lock(MoverList);
    return FindMover(lock.List, Wnd) != nullptr;
}

bool AddToLiveMover(HWND Wnd) {
    TThreadList<TOlvMoveWnd*>::Locked lock(MoverList);
    return AddOffset(lock.List, Wnd);
}

void QueueFrozenWindow(HWND Wnd) {
    bool noRoom = false;
    {
        TThreadList<TOlvMoveWnd*>::Locked lock(MoverList);
        if (!AddOffset(lock.List, Wnd)) {
            if (MoverCount < kMaxMovers) {
                // Appended under the lock: a mover that ends at once waits for
                // the lock and then finds itself in the list.
                lock.List.push_back(new TOlvMoveWnd(Wnd, SwitchDX, SwitchDY));
                ++MoverCount;
            } else {
                noRoom = true;
            }
        }
    }
    if (noRoom)
        Application->MessageBox(
            "The system appears to have more than 16 frozen windows! Tolvex can loose some of them if not taken care of.",
            "Warning", MB_OK | MB_ICONWARNING);
}

// Takes the pending offset; when it is (0, 0) the mover leaves the list in the
// same locked step, so no switch can hand it an offset that nobody applies.
bool TOlvMoveWnd::RetireIfSettled(int& PendingDX, int& PendingDY) {
    TThreadList<TOlvMoveWnd*>::Locked lock(MoverList);
    PendingDX = DX;
    PendingDY = DY;
    DX = DY = 0;
    return PendingDX == 0 && PendingDY == 0 && RemoveMoverOf(lock.List, Wnd);
}

void TOlvMoveWnd::Execute() {
    RECT r;
    bool ok = GetWindowRect(Wnd, &r);
    while (ok && !IsResponsive(Wnd, kMoverProbeMs)) {
        Sleep(kMoverPauseMs);
        {
            TThreadList<TOlvMoveWnd*>::Locked lock(MoverList);
            // Switches that cancelled out leave the window on its own desktop.
            if (DX == 0 && DY == 0) {
                RemoveMoverOf(lock.List, Wnd);
                return;
            }
        }
        ok = GetWindowRect(Wnd, &r);
    }
    if (ok) {
        // The rectangle is read again right before each move, and switches
        // made while we move add to the offset that the next round takes.
        int dx, dy;
        while (!RetireIfSettled(dx, dy)) {
            if (!GetWindowRect(Wnd, &r)) break;
            SetWindowPos(Wnd, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        if (dx == 0 && dy == 0) return;  // retired by RetireIfSettled
    }
    TOlv::DelThread(Wnd);
}
