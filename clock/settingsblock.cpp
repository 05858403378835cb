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
// or drawing them stalls the shell's thread. Text at an angle runs out of the
// box it is measured in, and costs hundreds of milliseconds at every paint
// and size query, once a second, because no rotated glyph is cached.
void BoundClockFont(LOGFONTA* plf)
{
    const LONG cyMax = GetSystemMetrics(SM_CYSCREEN), cxMax = GetSystemMetrics(SM_CXSCREEN);
    plf->lfHeight = std::clamp(plf->lfHeight, -cyMax, cyMax);
    plf->lfWidth = std::clamp(plf->lfWidth, -cxMax, cxMax);
    plf->lfEscapement = 0;
    plf->lfOrientation = 0;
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
        // The size without iPaddedBorderWidth is the one every system accepts.
        NONCLIENTMETRICSA ncm{};
        ncm.cbSize = offsetof(NONCLIENTMETRICSA, iPaddedBorderWidth);
        if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0))
            curSettings.lfFont = ncm.lfMenuFont;
    }
    BoundClockFont(&curSettings.lfFont);
    hClockFont = CreateFontIndirectA(&curSettings.lfFont);
    bSettingsLoaded = TRUE;

    SendMessageA(hwndTaskbar, WM_EXITSIZEMOVE, 0, 0);
    InvalidateRect(hwndClock, nullptr, TRUE);
}

void ReadClickCommands(void)
{
    cReg reg(HKEY_CURRENT_USER, "Software\\Quandrix\\Settings", nullptr);
    curSettings.dwClickCommand = reg.ReadDword("ClickCommand", IDM_CALENDAR);
    curSettings.dwDblClickCommand = reg.ReadDword("DblClickCommand", IDM_COPY);
}
