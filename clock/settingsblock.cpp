// Taking a settings block from WM_COPYDATA, bounding its font, the system's fonts, and reading the click commands from the registry.
#include "settingsblock.h"

#include <algorithm>
#include <cstddef>

#include "creg.h"
#include "quandrix.h"
#include "settings.h"

HFONT hClockFont;
BOOL bSettingsLoaded;

namespace {

// Glyphs larger than the screen cannot be shown in a clock, and measuring
// or drawing them stalls the shell's thread. An angle far outside one turn
// (tenths of a degree) is the same angle taken modulo 3600, but Wine takes
// hundreds of milliseconds to lay out the first glyphs at such an angle.
void BoundClockFont(LOGFONTA* plf)
{
    const LONG cyMax = GetSystemMetrics(SM_CYSCREEN), cxMax = GetSystemMetrics(SM_CXSCREEN);
    plf->lfHeight = std::clamp(plf->lfHeight, -cyMax, cyMax);
    plf->lfWidth = std::clamp(plf->lfWidth, -cxMax, cxMax);
    plf->lfEscapement %= 3600;
    plf->lfOrientation %= 3600;
}

}  // namespace

void ApplySettingsBlock(const COPYDATASTRUCT* pcds)
{
    // Any process can send the clock WM_COPYDATA; a block we cannot read is ignored.
    if (!pcds || IsBadReadPtr(pcds, sizeof *pcds))
        return;
    if (!pcds->lpData || IsBadReadPtr(pcds->lpData, pcds->cbData))
        return;

    ZeroMemory(&curSettings, sizeof curSettings);
    CopyMemory(&curSettings, pcds->lpData, std::min<DWORD>(pcds->cbData, sizeof curSettings));
    curSettings.szClockFormat[sizeof curSettings.szClockFormat - 1] = '\0';
    curSettings.szTooltipFormat[sizeof curSettings.szTooltipFormat - 1] = '\0';
    curSettings.szCopyFormat[sizeof curSettings.szCopyFormat - 1] = '\0';

    if (hClockFont) {
        DeleteObject(hClockFont);
        hClockFont = nullptr;
    }
    if (!(curSettings.bFlags & CSF_CUSTOM_FONT)) {
        NONCLIENTMETRICSA ncm;
        if (GetNonClientMetrics(&ncm))
            curSettings.lfFont = ncm.lfMenuFont;
    }
    BoundClockFont(&curSettings.lfFont);
    hClockFont = CreateFontIndirectA(&curSettings.lfFont);
    bSettingsLoaded = TRUE;

    SendMessageA(hwndTaskbar, WM_EXITSIZEMOVE, 0, 0);
    InvalidateRect(hwndClock, nullptr, TRUE);
}

BOOL GetNonClientMetrics(NONCLIENTMETRICSA* pncm)
{
    // The size without iPaddedBorderWidth is the one every system accepts.
    constexpr UINT kClassicSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
    static_assert(kClassicSize == 340);
    ZeroMemory(pncm, sizeof *pncm);
    pncm->cbSize = kClassicSize;
    return SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, kClassicSize, pncm, 0);
}

void ReadClickCommands(void)
{
    cReg reg(HKEY_CURRENT_USER, "Software\\Quandrix\\Settings", nullptr);
    curSettings.dwClickCommand = reg.ReadDword("ClickCommand", IDM_CALENDAR);
    curSettings.dwDblClickCommand = reg.ReadDword("DblClickCommand", IDM_COPY);
}
