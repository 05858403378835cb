#pragma once
#include <windows.h>

// Replaces the shell taskbar's procedure from installation to removal.
LRESULT CALLBACK TaskbarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The clock's Copy command.
void CopyClockTextToClipboard(void);
