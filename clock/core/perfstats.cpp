// Reading the CPU-usage performance statistic from the registry.
#include "perfstats.h"

BOOL ReadPerfStat(HKEY hRoot, const char* pszKey, DWORD* pdwValue)
{
    HKEY hKey;
    if (RegOpenKeyExA(hRoot, pszKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return FALSE;
    DWORD dwValue = 0;
    DWORD cb = sizeof(dwValue);
    // The value's type is not checked, but a value longer than four bytes fails the read. The key
    // is closed before the result is looked at, and *pdwValue changes only on success.
    LONG lResult = RegQueryValueExA(hKey, "Kernel\\CPUUsage", nullptr, nullptr, (BYTE*)&dwValue, &cb);
    RegCloseKey(hKey);
    if (lResult != ERROR_SUCCESS)
        return FALSE;
    *pdwValue = dwValue;
    return TRUE;
}
