// ClockSettings, the fixed-layout block the settings program sends, with its flag bits and the current settings.
#pragma once
#include <windows.h>
#include <cstddef>

// The block the settings program sends with WM_COPYDATA. It is a wire format
// shared with a separate program, so its layout is fixed byte for byte and
// must not depend on the build's pointer size.
#pragma pack(push, 1)
struct ClockSettings {
    BYTE bReserved;
    BYTE bFlags;
    BYTE bFlags2;
    BYTE bCopySource;
    COLORREF crBackground;
    COLORREF crText;
    COLORREF crCpuBar;
    COLORREF crMemoryBar;
    LOGFONTA lfFont;
    LONG nFixedWidth;
    char szClockFormat[120];
    char szTooltipFormat[120];
    char szCopyFormat[120];
    DWORD dwClickCommand;
    DWORD dwDblClickCommand;
    DWORD dwReserved;
};
#pragma pack(pop)

static_assert(sizeof(LOGFONTA) == 60);
static_assert(sizeof(ClockSettings) == 456);
static_assert(offsetof(ClockSettings, bReserved) == 0);
static_assert(offsetof(ClockSettings, bFlags) == 1);
static_assert(offsetof(ClockSettings, bFlags2) == 2);
static_assert(offsetof(ClockSettings, bCopySource) == 3);
static_assert(offsetof(ClockSettings, crBackground) == 4);
static_assert(offsetof(ClockSettings, crText) == 8);
static_assert(offsetof(ClockSettings, crCpuBar) == 12);
static_assert(offsetof(ClockSettings, crMemoryBar) == 16);
static_assert(offsetof(ClockSettings, lfFont) == 20);
static_assert(offsetof(ClockSettings, nFixedWidth) == 80);
static_assert(offsetof(ClockSettings, szClockFormat) == 84);
static_assert(offsetof(ClockSettings, szTooltipFormat) == 204);
static_assert(offsetof(ClockSettings, szCopyFormat) == 324);
static_assert(offsetof(ClockSettings, dwClickCommand) == 444);
static_assert(offsetof(ClockSettings, dwDblClickCommand) == 448);
static_assert(offsetof(ClockSettings, dwReserved) == 452);

// ClockSettings::bFlags
constexpr BYTE CSF_MONDAY_FIRST = 0x08;
constexpr BYTE CSF_CUSTOM_COLORS = 0x10;
constexpr BYTE CSF_CUSTOM_FONT = 0x20;
constexpr BYTE CSF_PHYS_MEMORY_LOAD = 0x80;

// ClockSettings::bFlags2
constexpr BYTE CSF2_MEMORY_BAR = 0x01;
constexpr BYTE CSF2_MENU_BANNER = 0x04;
constexpr BYTE CSF2_MENU_APPEND = 0x08;
constexpr BYTE CSF2_FIXED_WIDTH = 0x10;
constexpr BYTE CSF2_CPU_BAR = 0x20;
constexpr BYTE CSF2_CUSTOM_TOOLTIP = 0x40;
constexpr BYTE CSF2_HOLD_TOOLTIP = 0x80;

// ClockSettings::bCopySource; with neither bit the copy format is used.
constexpr BYTE CSC_CLOCK_FORMAT = 0x01;
constexpr BYTE CSC_TOOLTIP_FORMAT = 0x02;

// The last block received; all zero until the first one. Defined in the core
// library because the text engine reads it.
extern ClockSettings curSettings;
