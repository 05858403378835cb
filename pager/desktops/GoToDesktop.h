#pragma once

#include <windows.h>

#include <string>

// The one switch operation's engine: every window moves by the switch offset.

// Offset the switch under way applies: (-columns moved x W, -rows moved x H).
extern int SwitchDX;
extern int SwitchDY;
// How long a switch waits for a window to answer before it counts as frozen.
constexpr UINT kSwitchProbeMs = 100;
// Wave file played on every switch; empty plays nothing.
extern std::string SoundFileName;

void PlaySwitchSound();
// Moves every window by the given number of desktops; the current desktop is
// already the target.
void SwitchDesktop(int Cols, int Rows);
BOOL CALLBACK SwitchWindowProc(HWND Wnd, LPARAM Param);
// Makes the top-most window lying on the current desktop the foreground window.
void ActivateTopWindow();
