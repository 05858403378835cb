// The taskbar's replacement procedure, the clock's Copy command and the undoing at removal.
#pragma once
#include <windows.h>

// Replaces the shell taskbar's procedure from installation to removal.
LRESULT CALLBACK TaskbarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The clock's Copy command.
void CopyClockTextToClipboard(void);

// Undoes what the taskbar subclass may have left running: the pending single
// click and the menu and tooltip subclasses. Called at removal.
void UndoTaskbarExtras(void);

// Screen point of the last left press or double click on the taskbar.
extern POINT ptLastClick;
constexpr UINT_PTR TIMER_CLICK = 1002;
