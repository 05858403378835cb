// The month calendar opened by the clock's Calendar command; at most one per process.
#pragma once
#include <windows.h>

extern HWND hwndCalendar;

ATOM RegisterCalendarClass(HINSTANCE hInstance);
// At removal: a class left behind would point into the library once it is unloaded.
void UnregisterCalendarClass(HINSTANCE hInstance);
void ShowCalendar(HINSTANCE hInstance);
