// The time-zone tokens' texts: offset from UTC and the zone's name.
#include "zone.h"

int FormatZoneOffset(DWORD dwZoneId, const TIME_ZONE_INFORMATION* ptzi, char* pszOut)
{
    if (dwZoneId == TIME_ZONE_ID_INVALID)
        return 0;
    // The bias is minutes to add to local time to reach UTC, hence the
    // inverted sign. 64 bits keep a nonsense bias from overflowing.
    long long bias = ptzi->Bias;
    if (dwZoneId == TIME_ZONE_ID_DAYLIGHT)
        bias += ptzi->DaylightBias;
    if (bias > 0)
        return wsprintfA(pszOut, "-%02d%02d", (int)(bias / 60), (int)(bias % 60));
    bias = -bias;
    return wsprintfA(pszOut, "+%02d%02d", (int)(bias / 60), (int)(bias % 60));
}

int FormatZoneName(DWORD dwZoneId, const TIME_ZONE_INFORMATION* ptzi, char* pszOut)
{
    if (dwZoneId == TIME_ZONE_ID_INVALID)
        return 0;
    const WCHAR* pszName = dwZoneId == TIME_ZONE_ID_DAYLIGHT ? ptzi->DaylightName : ptzi->StandardName;
    // The system does not promise a terminated name; 31 characters at most.
    WCHAR szName[32];
    lstrcpynW(szName, pszName, 32);
    return wsprintfA(pszOut, "%S", szName);
}
