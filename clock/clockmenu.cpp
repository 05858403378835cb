// The clock's items in the taskbar's menu, its banner column and the popup-menu subclass.
#include "clockmenu.h"

#include "quandrix.h"
#include "settings.h"

HMENU hTaskbarMenu;
HWND hwndMenuWindow;
WNDPROC pfnMenuProc;

namespace {

// Messages the system's popup-menu window gets when a choice is made with the mouse.
constexpr UINT kMenuButtonUp = 0x1EF;
constexpr UINT kMenuChoice = 0x4CE;

// The order in which a highlighted clock item is looked for; the banner is not a choice.
constexpr WORD ClockMenuCommands[] = {IDM_PROPERTIES, IDM_EXIT, IDM_COPY, IDM_CALENDAR, IDM_HELP};

constexpr COLORREF kBannerNavy = RGB(0, 0, 128);
constexpr int kBannerPictureHeight = 120;

// A mouse choice can come as both menu messages, and Enter after a click:
// the clock gets one command per opening of the menu.
BOOL bMenuCommandPosted;

// Whether the menu of this opening has asked its owner to draw the banner.
// Wine never asks for an item of height 0: until a menu asks, the banner is
// drawn after each paint of the menu window, within what that paint covered.
BOOL bBannerAsked;

struct MenuItem {
    WORD id;
    const char* pszText;
};
constexpr MenuItem kProperties = {IDM_PROPERTIES, "Quandri&x Properties..."};
constexpr MenuItem kCalendar = {IDM_CALENDAR, "Ca&lendar..."};
constexpr MenuItem kCopy = {IDM_COPY, "&Copy"};
constexpr MenuItem kExit = {IDM_EXIT, "E&xit Quandrix"};
constexpr MenuItem kHelp = {IDM_HELP, "Quandrix &Help"};
constexpr MenuItem kSeparator = {0, nullptr};

UINT ItemFlags(const MenuItem& item, UINT extra)
{
    return (item.pszText ? MF_STRING : MF_SEPARATOR) | extra;
}

// Inserted at the top: the item inserted last stands first.
void InsertAtTop(HMENU hMenu, const MenuItem& item, UINT extra = 0)
{
    InsertMenuA(hMenu, 0, MF_BYPOSITION | ItemFlags(item, extra), item.id, item.pszText);
}

void Append(HMENU hMenu, const MenuItem& item)
{
    AppendMenuA(hMenu, ItemFlags(item, 0), item.id, item.pszText);
}

void PostChosenClockCommand()
{
    if (bMenuCommandPosted)
        return;
    for (WORD id : ClockMenuCommands) {
        UINT state = GetMenuState(hTaskbarMenu, id, MF_BYCOMMAND);
        if (state != UINT(-1) && (state & MF_HILITE)) {
            PostMessageA(hwndClock, WM_COMMAND, id, 0);
            bMenuCommandPosted = TRUE;
            return;
        }
    }
}

int BannerPosition(HMENU hMenu)
{
    for (int i = 0, n = GetMenuItemCount(hMenu); i < n; ++i)
        if (GetMenuItemID(hMenu, i) == IDM_BANNER)
            return i;
    return -1;
}

// Draws the banner as the menu would have asked for it, clipped to hrgnPainted
// (client coordinates).
void DrawUnaskedBanner(HWND hwndMenu, HRGN hrgnPainted)
{
    const int pos = BannerPosition(hTaskbarMenu);
    RECT rcItem;
    if (pos < 0 || !GetMenuItemRect(hwndMenu, hTaskbarMenu, UINT(pos), &rcItem))
        return;
    MapWindowPoints(HWND_DESKTOP, hwndMenu, reinterpret_cast<POINT*>(&rcItem), 2);
    HDC hdc = GetDC(hwndMenu);
    if (!hdc)
        return;
    SelectClipRgn(hdc, hrgnPainted);
    DRAWITEMSTRUCT dis{ODT_MENU, 0, IDM_BANNER, ODA_DRAWENTIRE, 0, reinterpret_cast<HWND>(hTaskbarMenu), hdc, rcItem, 0};
    DrawMenuBanner(hwndMenu, &dis);
    ReleaseDC(hwndMenu, hdc);
}

LRESULT MenuWindow_OnPaint(HWND hwnd, WNDPROC pfnPrev, WPARAM wParam, LPARAM lParam)
{
    // What this paint covers, read before the menu's own paint validates it.
    HRGN hrgnPainted = CreateRectRgn(0, 0, 0, 0);
    const bool bPainting = hrgnPainted && GetUpdateRgn(hwnd, hrgnPainted, FALSE) > NULLREGION;
    LRESULT result = CallWindowProcA(pfnPrev, hwnd, WM_PAINT, wParam, lParam);
    if (bPainting && !bBannerAsked)
        DrawUnaskedBanner(hwnd, hrgnPainted);
    if (hrgnPainted)
        DeleteObject(hrgnPainted);
    return result;
}

}  // namespace

void AddClockMenuItems(HMENU hMenu)
{
    const BOOL bBanner = (curSettings.bFlags2 & CSF2_MENU_BANNER) != 0;
    // The item below the banner starts a new column, so the banner stands alone at the left.
    const UINT breakFlag = bBanner ? MF_MENUBREAK : 0;
    if (curSettings.bFlags2 & CSF2_MENU_APPEND) {
        InsertAtTop(hMenu, kSeparator);
        InsertAtTop(hMenu, kHelp);
        InsertAtTop(hMenu, kExit, breakFlag);
        Append(hMenu, kProperties);
        Append(hMenu, kSeparator);
        Append(hMenu, kCalendar);
        Append(hMenu, kCopy);
    } else {
        InsertAtTop(hMenu, kSeparator);
        InsertAtTop(hMenu, kHelp);
        InsertAtTop(hMenu, kExit);
        InsertAtTop(hMenu, kSeparator);
        InsertAtTop(hMenu, kCopy);
        InsertAtTop(hMenu, kCalendar);
        InsertAtTop(hMenu, kProperties, breakFlag);
    }
    if (bBanner)
        InsertMenuA(hMenu, 0, MF_BYPOSITION | MF_OWNERDRAW, IDM_BANNER, nullptr);
    if (curSettings.dwDblClickCommand)
        SetMenuDefaultItem(hMenu, curSettings.dwDblClickCommand, FALSE);
}

void DrawMenuBanner(HWND hwndMenu, const DRAWITEMSTRUCT* pdis)
{
    // Stretched to the menu window's height, so the banner fills its whole column.
    RECT rc = pdis->rcItem;
    RECT rcMenu;
    if (hwndMenu && GetClientRect(hwndMenu, &rcMenu))
        rc.bottom = rc.top + rcMenu.bottom;

    HBRUSH hbr = CreateSolidBrush(kBannerNavy);
    FillRect(pdis->hDC, &rc, hbr);
    DeleteObject(hbr);

    HDC hdcMem = CreateCompatibleDC(pdis->hDC);
    if (!hdcMem)
        return;
    // The picture stands at the foot of the column; navy fills the rest.
    if (HBITMAP hbm = LoadBitmapA(hSelf, MAKEINTRESOURCEA(IDB_MENU_BANNER))) {
        HGDIOBJ hOld = SelectObject(hdcMem, hbm);
        BitBlt(pdis->hDC, rc.left, rc.bottom - kBannerPictureHeight, rc.right - rc.left, kBannerPictureHeight, hdcMem,
               0, 0, SRCCOPY);
        SelectObject(hdcMem, hOld);
        DeleteObject(hbm);
    }
    DeleteDC(hdcMem);
}

void DrawAskedMenuBanner(const DRAWITEMSTRUCT* pdis)
{
    bBannerAsked = TRUE;
    DrawMenuBanner(hwndMenuWindow, pdis);
}

void SubclassMenuWindow(void)
{
    bMenuCommandPosted = FALSE;
    bBannerAsked = FALSE;
    hwndMenuWindow = FindWindowA("#32768", nullptr);
    // A menu window of another thread is not ours to subclass: it would call
    // into the library from a thread that none of our state belongs to.
    if (!hwndMenuWindow || pfnMenuProc || GetWindowThreadProcessId(hwndMenuWindow, nullptr) != GetCurrentThreadId())
        return;
    pfnMenuProc = ReplaceWindowProc(hwndMenuWindow, MenuWndProc);
}

void RestoreMenuWindow(void)
{
    if (!pfnMenuProc)
        return;
    if (IsWindow(hwndMenuWindow))
        ReplaceWindowProc(hwndMenuWindow, pfnMenuProc);
    pfnMenuProc = nullptr;
}

LRESULT CALLBACK MenuWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC pfnPrev = pfnMenuProc;
    if ((msg == WM_KEYDOWN && wParam == VK_RETURN) || msg == kMenuButtonUp || msg == kMenuChoice)
        PostChosenClockCommand();
    if (msg == WM_PAINT)
        return MenuWindow_OnPaint(hwnd, pfnPrev, wParam, lParam);
    // Wine destroys the menu window before the owner hears that the menu closed.
    if (msg == WM_NCDESTROY)
        RestoreMenuWindow();
    return CallWindowProcA(pfnPrev, hwnd, msg, wParam, lParam);
}
