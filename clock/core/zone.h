// The time-zone tokens' texts for a GetTimeZoneInformation result.
#pragma once
#include <windows.h>

// Texts of the time-zone tokens for a GetTimeZoneInformation result: the
// offset of local time from UTC ("+0100") and the zone's name. Each returns
// the length written to pszOut, 0 when there is nothing to show.
// pszOut must hold 64 bytes.
int FormatZoneOffset(DWORD dwZoneId, const TIME_ZONE_INFORMATION* ptzi, char* pszOut);
int FormatZoneName(DWORD dwZoneId, const TIME_ZONE_INFORMATION* ptzi, char* pszOut);
