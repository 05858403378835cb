// What the settings program's command line asks for, and how it is parsed.
#pragma once
#include <windows.h>

#include "settings.h"

// What a person asked for on the command line.
struct SettingsOptions {
    BOOL bUninstall;     // /U
    BOOL bAnySetting;    // any option that changes the block
    ClockSettings block; // defaults, changed by the options
    BOOL bClickCommand, bDblClickCommand;  // /click: and /dblclick: given
    DWORD dwClickCommand, dwDblClickCommand;
};

void DefaultClockSettings(ClockSettings* pcs);

// Parses the arguments (the command line without the program's name). FALSE
// with a message in pszError for an unknown option or a bad value.
BOOL ParseSettingsOptions(const char* pszArgs, SettingsOptions* po, char* pszError, int cchError);

// The command line without the program's own name, which may be quoted, or,
// as the clock library starts us, a bare path with blanks in it.
const char* SkipProgramName(const char* pszCommandLine, const char* pszModulePath);

extern const char kUsage[];
