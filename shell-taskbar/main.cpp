// The stand-in shell taskbar program: creates the taskbar and runs until it closes.
#include "ShellTaskbar.h"

// Runs until the taskbar is closed (its menu's Exit item, or WM_CLOSE).
int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    HWND hwnd = CreateShellTaskbar(hInstance);
    if (!hwnd)
        return 1;
    MSG msg;
    while (IsWindow(hwnd) && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
