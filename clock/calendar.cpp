#include "calendar.h"

// The calendar window is not built yet: installation registers nothing and the
// Calendar command opens nothing, so removal never finds a window to destroy.
HWND hwndCalendar;

ATOM RegisterCalendarClass(HINSTANCE)
{
    return 0;
}

void ShowCalendar(HINSTANCE) {}
