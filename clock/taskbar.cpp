// The taskbar subclass: clicks on the clock, the clock's menu items, its tooltip text, and Copy.
#include "taskbar.h"

#include <algorithm>

#include <commctrl.h>
#include <windowsx.h>

#include "clockmenu.h"
#include "format.h"
#include "heldtip.h"
#include "quandrix.h"
#include "settings.h"

// Screen point of the last non-client press or double click, recorded even off the clock; the
// click timer tests it against where the clock stands when it fires.
POINT ptLastClick;

namespace {

// The taskbar's own context menu holds this command; other menus are left alone.
constexpr UINT kTaskbarMenuCommand = 408;
// The size of szText in the tooltip notification, in characters for both the ANSI and wide forms.
constexpr int kTooltipTextSize = 80;
constexpr int kCopyTextSize = 240;

// GetWindowRect gives screen coordinates, like the non-client mouse points; a failed call counts
// as off the clock.
bool PointOnClock(POINT pt)
{
    RECT rc;
    return GetWindowRect(hwndClock, &rc) && PtInRect(&rc, pt);
}

void PostClockCommand(DWORD dwCommand)
{
    // Only the low word of the stored command is posted, as the WM_COMMAND identifier with no
    // lParam.
    PostMessageA(hwndClock, WM_COMMAND, LOWORD(dwCommand), 0);
}

// A press only arms the timer: a double click may still follow.
bool Taskbar_OnNCLButtonDown(HWND hwnd, POINT pt)
{
    ptLastClick = pt;
    if (!PointOnClock(pt))
        return false;
    // The double-click time is the window for a second press; returning true keeps the press from
    // the shell.
    SetTimer(hwnd, TIMER_CLICK, GetDoubleClickTime(), nullptr);
    return true;
}

bool Taskbar_OnNCLButtonDblClk(HWND hwnd, POINT pt)
{
    ptLastClick = pt;
    KillTimer(hwnd, TIMER_CLICK);  // a double click never runs the single-click command
    if (!PointOnClock(pt) || !curSettings.dwDblClickCommand)
        return false;
    PostClockCommand(curSettings.dwDblClickCommand);
    return true;
}

// No second press came: the single click runs, if the press was on the clock
// where it stands now.
void Taskbar_OnClickTimer(HWND hwnd)
{
    KillTimer(hwnd, TIMER_CLICK);
    if (PointOnClock(ptLastClick) && curSettings.dwClickCommand)
        PostClockCommand(curSettings.dwClickCommand);
}

void Taskbar_OnInitMenu(HMENU hMenu)
{
    hTaskbarMenu = hMenu;
    // GetMenuState returns -1 when the command is absent, so the clock's items are added only to
    // the taskbar's own menu; hTaskbarMenu is still set for every menu.
    if (GetMenuState(hTaskbarMenu, kTaskbarMenuCommand, MF_BYCOMMAND) == UINT(-1))
        return;
    AddClockMenuItems(hTaskbarMenu);
    SubclassMenuWindow();
}

// The banner item's width is 22 less the check-mark width, so a check mark of 15 leaves 7; its
// height is 0.
void Taskbar_OnMeasureItem(MEASUREITEMSTRUCT* pmis)
{
    // A check-mark column wider than the banner would wrap the unsigned width.
    pmis->itemWidth = UINT(std::max(0, 22 - GetSystemMetrics(SM_CXMENUCHECK)));
    pmis->itemHeight = 0;
}

void FillTooltipTextA(NMTTDISPINFOA* pdi)
{
    ExpandClockFormat(&stNow, curSettings.szTooltipFormat, pdi->szText, kTooltipTextSize);
}

void FillTooltipTextW(NMTTDISPINFOW* pdi)
{
    // The ANSI expansion is made in a heap buffer and converted into the wide szText, at most 80
    // characters including the terminator.
    char* pszText = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, kTooltipTextSize));
    if (!pszText)
        return;
    ExpandClockFormat(&stNow, curSettings.szTooltipFormat, pszText, kTooltipTextSize);
    MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, pszText, -1, pdi->szText, kTooltipTextSize);
    HeapFree(GetProcessHeap(), 0, pszText);
}

// True when the notification is answered here and must not reach the shell.
bool Taskbar_OnNotify(WPARAM idTool, NMHDR* pnm)
{
    // Only text requests for the clock's own tool, and only with a custom tooltip set, are
    // answered here; the rest go to the shell.
    const bool bClockText = idTool == reinterpret_cast<WPARAM>(hwndClock) &&
                            (curSettings.bFlags2 & CSF2_CUSTOM_TOOLTIP);
    switch (pnm->code) {
    case TTN_NEEDTEXTA:
        if (bClockText)
            FillTooltipTextA(reinterpret_cast<NMTTDISPINFOA*>(pnm));
        return bClockText;
    case TTN_NEEDTEXTW:
        if (bClockText)
            FillTooltipTextW(reinterpret_cast<NMTTDISPINFOW*>(pnm));
        return bClockText;
    // Holding and releasing return false, so the shell still sees TTN_SHOW and TTN_POP.
    case TTN_SHOW:
        if (curSettings.bFlags2 & CSF2_HOLD_TOOLTIP)
            HoldTooltip(pnm->hwndFrom);
        return false;
    case TTN_POP:
        // Released on every pop; ReleaseTooltip ignores any tooltip other than the held one.
        ReleaseTooltip(pnm->hwndFrom);
        return false;
    default:
        return false;
    }
}

POINT PointOf(LPARAM lParam)
{
    // GET_X_LPARAM and GET_Y_LPARAM keep the sign, so points on monitors left of or above the
    // primary one stay correct.
    return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

bool IsBannerItem(WPARAM idCtl, UINT itemID)
{
    // Menus send WM_MEASUREITEM and WM_DRAWITEM with a control id of 0, which sets the banner
    // apart from owner-drawn controls.
    return idCtl == 0 && LOWORD(itemID) == IDM_BANNER;
}

}  // namespace

LRESULT CALLBACK TaskbarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCLBUTTONDOWN:
        if (Taskbar_OnNCLButtonDown(hwnd, PointOf(lParam)))
            return 0;
        break;
    case WM_NCLBUTTONDBLCLK:
        if (Taskbar_OnNCLButtonDblClk(hwnd, PointOf(lParam)))
            return 0;
        break;
    case WM_TIMER:
        if (wParam == TIMER_CLICK) {
            Taskbar_OnClickTimer(hwnd);
            return 0;
        }
        break;
    case WM_INITMENU:
        Taskbar_OnInitMenu(reinterpret_cast<HMENU>(wParam));
        break;
    case WM_MENUSELECT:
        // Flags of 0xFFFF in WM_MENUSELECT mean the menu has closed.
        if (HIWORD(wParam) == 0xFFFF)
            RestoreMenuWindow();
        break;
    case WM_MEASUREITEM:
        if (IsBannerItem(wParam, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemID)) {
            Taskbar_OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_DRAWITEM:
        if (IsBannerItem(wParam, reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->itemID)) {
            DrawAskedMenuBanner(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_NOTIFY:
        if (Taskbar_OnNotify(wParam, reinterpret_cast<NMHDR*>(lParam)))
            return 0;
        break;
    default:
        break;
    }
    // Every message not answered above reaches the shell's own taskbar procedure.
    return CallWindowProcA(pfnTaskbarProc, hwnd, msg, wParam, lParam);
}

void CopyClockTextToClipboard(void)
{
    if (!OpenClipboard(nullptr))
        return;
    HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, kCopyTextSize);
    if (!hText) {
        CloseClipboard();
        return;
    }
    char* pszText = static_cast<char*>(GlobalLock(hText));
    if (!pszText) {
        GlobalFree(hText);
        CloseClipboard();
        return;
    }
    // The clock format wins over the tooltip format when both copy-source bits are set; with
    // neither, szCopyFormat is used.
    const char* pszFormat = (curSettings.bCopySource & CSC_CLOCK_FORMAT)     ? curSettings.szClockFormat
                            : (curSettings.bCopySource & CSC_TOOLTIP_FORMAT) ? curSettings.szTooltipFormat
                                                                             : curSettings.szCopyFormat;
    // The block's 240 bytes bound the expansion.
    ExpandClockFormat(&stNow, pszFormat, pszText, kCopyTextSize);
    GlobalUnlock(hText);
    EmptyClipboard();
    // Once taken, the block is the clipboard's; a refused one is still ours.
    if (!SetClipboardData(CF_TEXT, hText))
        GlobalFree(hText);
    CloseClipboard();
}

void UndoTaskbarExtras(void)
{
    // The click timer is stopped before removal so that no pending single click is left behind.
    if (hwndTaskbar)
        KillTimer(hwndTaskbar, TIMER_CLICK);
    RestoreMenuWindow();
    ReleaseHeldTooltip();
}
