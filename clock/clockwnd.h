// The tray clock's replacement procedure, its size answer and the taskbar's edge.
#pragma once
#include <windows.h>

// Replaces the tray clock's procedure from installation to removal.
LRESULT CALLBACK ClockWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The library's answer to the clock-size query, from the shell's own answer.
LRESULT CalcClockSize(HWND hwnd, LRESULT shellSize);

// ABE_LEFT, ABE_TOP, ABE_RIGHT or ABE_BOTTOM; a failed query counts as bottom.
int GetTaskbarEdge(RECT* prcTaskbar);
