// TOlvMoveWnd, the worker that moves a frozen window after it answers, and the list of live movers.
#pragma once

#include <windows.h>

#include <Classes.h>

// A worker that waits for a frozen window to answer and then moves it by the
// offsets of every switch made meanwhile. It frees itself when done.
class TOlvMoveWnd : public TThread {
public:
    TOlvMoveWnd(HWND AWnd, int ADX, int ADY);

    const HWND Wnd;
    int DX;  // pending offset; guarded by MoverList's lock
    int DY;

protected:
    void Execute() override;

private:
    bool RetireIfSettled(int& PendingDX, int& PendingDY);
};

// The live movers, in start order, and their number (changed under the lock).
extern TThreadList<TOlvMoveWnd*> MoverList;
extern int MoverCount;

// More movers than this never run at a time.
constexpr int kMaxMovers = 17;
// Pause between two probes of a frozen window: a window the system deems hung
// fails the probe at once, so without it a mover would spin.
constexpr DWORD kMoverPauseMs = 200;

// Hands a visible window that failed the switch probe to its mover (new or
// running) with the current switch offset, or warns when no mover is free.
void QueueFrozenWindow(HWND Wnd);
// Adds the current switch offset to the window's running mover, if it has one.
bool AddToLiveMover(HWND Wnd);
// Whether a mover waits for the window.
bool HasLiveMover(HWND Wnd);
// Removes the first mover of Wnd from a locked list; false when there is none.
bool RemoveMoverOf(std::vector<TOlvMoveWnd*>& List, HWND Wnd);
