// Applying a settings block sent to the clock, and reading the click commands.
#pragma once
#include <windows.h>

extern HFONT hClockFont;       // made from curSettings.lfFont with each block
extern BOOL bSettingsLoaded;   // the first block has arrived; never cleared

void ApplySettingsBlock(const COPYDATASTRUCT* pcds);
void ReadClickCommands(void);
