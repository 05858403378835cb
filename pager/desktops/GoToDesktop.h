// The desktop switch's engine, its offset, timeout and sound, and the guard that marks a switch under way.
#pragma once

#include <windows.h>

#include <string>

class TTimer;

// The one switch operation's engine: every window moves by the switch offset.

// Offset the switch under way applies: (-columns moved x W, -rows moved x H).
extern int SwitchDX;
extern int SwitchDY;
// How long a switch waits for a window to answer before it counts as frozen.
constexpr UINT kSwitchProbeMs = 100;
// Wave file played on every switch; empty plays nothing.
extern std::string SoundFileName;

// Set while a switch runs. A message box inside a switch runs a message loop;
// a switch or an exit asked for there must not run into this one.
extern bool SwitchUnderWay;
// Set when the program's exit had to run inside a switch (the session was
// ending): the rest of that switch moves nothing.
extern bool SwitchAbandoned;

// A switch from its start to its end, also when a step fails: the input loop
// pauses, and an exit asked for meanwhile runs once the switch has ended.
class TSwitchUnderWay {
public:
    explicit TSwitchUnderWay(TTimer* InputLoop);
    ~TSwitchUnderWay();
    TSwitchUnderWay(const TSwitchUnderWay&) = delete;
    TSwitchUnderWay& operator=(const TSwitchUnderWay&) = delete;

private:
    TTimer* inputLoop_;
    bool inputLoopWasEnabled_;
};

void PlaySwitchSound();
// Moves every window by the given number of desktops; the current desktop is
// already the target.
void SwitchDesktop(int Cols, int Rows);
BOOL CALLBACK SwitchWindowProc(HWND Wnd, LPARAM Param);
// Makes the top-most window lying on the current desktop the foreground window.
void ActivateTopWindow();
