// Holding a shown tooltip open: its timer 4 is kept from it until it pops.
#include "heldtip.h"

#include "quandrix.h"

WNDPROC pfnTooltipProc;

namespace {

// The timer with which a shell tooltip hides itself.
constexpr UINT_PTR kTooltipPopTimer = 4;

// Any tooltip of the taskbar may report TTN_SHOW and TTN_POP; only the one
// that was subclassed may be given its procedure back.
HWND hwndHeldTooltip;

}  // namespace

void HoldTooltip(HWND hwndTip)
{
    if (pfnTooltipProc || !hwndTip)
        return;
    pfnTooltipProc = ReplaceWindowProc(hwndTip, TooltipWndProc);
    if (pfnTooltipProc)
        hwndHeldTooltip = hwndTip;
}

void ReleaseTooltip(HWND hwndTip)
{
    if (hwndTip == hwndHeldTooltip)
        ReleaseHeldTooltip();
}

void ReleaseHeldTooltip(void)
{
    if (!pfnTooltipProc)
        return;
    if (IsWindow(hwndHeldTooltip))
        ReplaceWindowProc(hwndHeldTooltip, pfnTooltipProc);
    pfnTooltipProc = nullptr;
    hwndHeldTooltip = nullptr;
}

LRESULT CALLBACK TooltipWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TIMER && wParam == kTooltipPopTimer)
        return 0;
    WNDPROC pfnPrev = pfnTooltipProc;
    // A tooltip destroyed while held never reports TTN_POP.
    if (msg == WM_NCDESTROY)
        ReleaseHeldTooltip();
    return CallWindowProcA(pfnPrev, hwnd, msg, wParam, lParam);
}
