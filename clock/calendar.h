#pragma once
#include <windows.h>

// The month calendar opened by the clock's Calendar command; at most one per process.
extern HWND hwndCalendar;

ATOM RegisterCalendarClass(HINSTANCE hInstance);
void ShowCalendar(HINSTANCE hInstance);
