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

void SubclassMenuWindow(void)
{
    bMenuCommandPosted = FALSE;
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
    // Wine destroys the menu window before the owner hears that the menu closed.
    if (msg == WM_NCDESTROY)
        RestoreMenuWindow();
    return CallWindowProcA(pfnPrev, hwnd, msg, wParam, lParam);
}
