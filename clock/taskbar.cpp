#include "taskbar.h"

#include "quandrix.h"

// Clicks on the clock, the clock's menu items and its tooltip text are not
// taken over yet: the taskbar behaves exactly as the shell's own.
LRESULT CALLBACK TaskbarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(pfnTaskbarProc, hwnd, msg, wParam, lParam);
}

// Not built yet: the command leaves the clipboard as it is.
void CopyClockTextToClipboard(void) {}
