// Installing the clock library into the taskbar and handing it settings and click commands.
#pragma once
#include <windows.h>

#include "settings.h"

// The taskbar's clock, or null.
HWND FindTrayClock(HWND hwndTaskbar);
HWND FindTaskbarWithClock(void);

BOOL IsClockInstalled(void);
// The library's hook procedures run their work once per process: a shell
// that still holds the library from an earlier run cannot be hooked again.
BOOL IsClockLibraryLoadedIn(HWND hwndTaskbar);

// Gets the library's exported procedure pszProc called once on the taskbar's
// thread and waits until the library reports it has run.
BOOL RunOnTaskbarThread(HWND hwndTaskbar, const char* pszProc);

BOOL SendClockSettings(HWND hwndClock, const ClockSettings* pcs);
// Writes the click commands the library reads from the registry.
void WriteClickCommands(const DWORD* pdwClick, const DWORD* pdwDblClick);
void ReadClickCommands(ClockSettings* pcs);
BOOL SendSettingsChanged(HWND hwndClock);
