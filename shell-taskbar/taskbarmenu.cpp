// The taskbar's context menu, and the menu messages a real shell's menu window gets.
#include "ShellTaskbar.h"

namespace {

// What the shell's menu window gets for a choice made with the mouse.
constexpr UINT kMenuButtonUp = 0x1EF;

HHOOK hMenuFilter;
HMENU hOpenMenu;

HWND OpenMenuWindow()
{
    for (HWND hwnd = FindWindowExA(nullptr, nullptr, "#32768", nullptr); hwnd;
         hwnd = FindWindowExA(nullptr, hwnd, "#32768", nullptr))
        if (IsWindowVisible(hwnd) && GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId())
            return hwnd;
    return nullptr;
}

// Wine's menu window never hears of the button release or the Enter key that
// chooses an item; a real shell's does, while the item is still highlighted.
LRESULT CALLBACK MenuFilterProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == MSGF_MENU) {
        const MSG* pmsg = reinterpret_cast<const MSG*>(lParam);
        HWND hwndMenu = OpenMenuWindow();
        RECT rc;
        if (hwndMenu && (pmsg->message == WM_LBUTTONUP || pmsg->message == WM_RBUTTONUP) &&
            GetWindowRect(hwndMenu, &rc) && PtInRect(&rc, pmsg->pt)) {
            int item = MenuItemFromPoint(nullptr, hOpenMenu, pmsg->pt);
            SendMessageA(hwndMenu, kMenuButtonUp, WPARAM(item), 0);
        } else if (hwndMenu && pmsg->message == WM_KEYDOWN && pmsg->wParam == VK_RETURN) {
            SendMessageA(hwndMenu, WM_KEYDOWN, VK_RETURN, pmsg->lParam);
        }
    }
    return CallNextHookEx(hMenuFilter, code, wParam, lParam);
}

}  // namespace

void ShowTaskbarMenu(HWND hwnd, int x, int y)
{
    // Built afresh each time, as the clock library expects.
    HMENU hMenu = CreatePopupMenu();
    AppendMenuA(hMenu, MF_STRING, IDM_TASKBAR_LAYOUT, "&Lay Out Tray");
    AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(hMenu, MF_STRING, IDM_TASKBAR_EXIT, "E&xit Taskbar");
    SetForegroundWindow(hwnd);
    hOpenMenu = hMenu;
    hMenuFilter = SetWindowsHookExA(WH_MSGFILTER, MenuFilterProc, nullptr, GetCurrentThreadId());
    // Items others put into the menu are theirs to carry out.
    UINT cmd = TrackPopupMenu(hMenu, TPM_RIGHTBUTTON | TPM_RETURNCMD, x, y, 0, hwnd, nullptr);
    if (hMenuFilter)
        UnhookWindowsHookEx(hMenuFilter);
    hMenuFilter = nullptr;
    hOpenMenu = nullptr;
    PostMessageA(hwnd, WM_NULL, 0, 0);
    DestroyMenu(hMenu);
    if (cmd == IDM_TASKBAR_LAYOUT || cmd == IDM_TASKBAR_EXIT)
        SendMessageA(hwnd, WM_COMMAND, cmd, 0);
}
