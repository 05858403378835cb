// ReadPerfStat, the registry read behind the CPU-usage statistic.
#pragma once
#include <windows.h>

// Reads "Kernel\CPUUsage" (4 bytes, any type) under hRoot\pszKey. On Windows
// 9x, under HKEY_DYN_DATA, the read itself starts, samples or stops the
// statistic. FALSE when the key does not open or the read fails.
BOOL ReadPerfStat(HKEY hRoot, const char* pszKey, DWORD* pdwValue);
