// The system figures the clock shows: CPU usage samples, free resources and memory figures.
#include "sysinfo.h"

#include <climits>

#include "perfstats.h"
#include "settings.h"

int nCpuUsage;
HMODULE hRsrc32;

BOOL IsWindowsNT(void)
{
    OSVERSIONINFOA osvi = {};
    osvi.dwOSVersionInfoSize = sizeof(osvi);
    static_assert(sizeof(OSVERSIONINFOA) == 148);
    return GetVersionExA(&osvi) && osvi.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

void StartCpuStats(void)
{
    DWORD dwIgnored;
    (void)ReadPerfStat(HKEY_DYN_DATA, "PerfStats\\StartStat", &dwIgnored);
}

void SampleCpuUsage(void)
{
    DWORD dwUsage;
    if (ReadPerfStat(HKEY_DYN_DATA, "PerfStats\\StatData", &dwUsage))
        nCpuUsage = (int)dwUsage;
}

void StopCpuStats(void)
{
    DWORD dwIgnored;
    (void)ReadPerfStat(HKEY_DYN_DATA, "PerfStats\\StopStat", &dwIgnored);
}

BOOL FreeResourcePercent(int nKind, int* pnPercent)
{
    if (!hRsrc32)
        return FALSE;
    typedef int(WINAPI * FreeResourcesProc)(int);
    FARPROC pfn = GetProcAddress(hRsrc32, "_MyGetFreeSystemResources32@4");
    if (!pfn)
        return FALSE;
    *pnPercent = reinterpret_cast<FreeResourcesProc>(reinterpret_cast<void*>(pfn))(nKind);
    return TRUE;
}

namespace {

// The extended status on both builds: the plain one reports a capped or
// wrapped total beyond 4 GB, and its layout differs between 32 and 64 bits.
MemoryFigures ReadMemoryFigures(void)
{
    MEMORYSTATUSEX msx = {};
    msx.dwLength = sizeof(msx);
    MemoryFigures mf = {};
    if (GlobalMemoryStatusEx(&msx)) {
        mf.dwMemoryLoad = msx.dwMemoryLoad;
        mf.ullTotalPhys = msx.ullTotalPhys;
        mf.ullAvailPhys = msx.ullAvailPhys;
    }
    return mf;
}

BOOL UsePhysicalFormula(void)
{
    return (curSettings.bFlags & CSF_PHYS_MEMORY_LOAD) || IsWindowsNT();
}

// Free physical memory in whole percent, or -1 when the total is too small to
// divide by. Dividing both sides first keeps the figures small; the share is
// capped at 100 because those divisions can push it past 100 on tiny totals.
int FreeSharePercent(const MemoryFigures* pmf)
{
    ULONGLONG a = pmf->ullAvailPhys / 10;
    ULONGLONG t = pmf->ullTotalPhys / 1000;
    if (t == 0)
        return -1;
    ULONGLONG share = a / t;
    return share > 100 ? 100 : (int)share;
}

}  // namespace

int MemoryLoadFromFigures(const MemoryFigures* pmf, BOOL bPhysical)
{
    if (!bPhysical)
        return (int)pmf->dwMemoryLoad;
    int nShare = FreeSharePercent(pmf);
    return nShare < 0 ? 0 : 100 - nShare;
}

int MemoryBarFromFigures(const MemoryFigures* pmf, BOOL bPhysical, int cxBar)
{
    if (!bPhysical) {
        int nLoad = pmf->dwMemoryLoad > 100 ? 100 : (int)pmf->dwMemoryLoad;
        return cxBar * nLoad / 100;
    }
    int nShare = FreeSharePercent(pmf);
    return nShare < 0 ? 0 : cxBar - cxBar * nShare / 100;
}

// Shown as a signed number: capped where "%d" would turn it negative.
DWORD FreePhysFromFigures(const MemoryFigures* pmf, int nShift)
{
    ULONGLONG amount = pmf->ullAvailPhys >> nShift;
    return amount > INT_MAX ? INT_MAX : (DWORD)amount;
}

int MemoryLoadPercent(void)
{
    MemoryFigures mf = ReadMemoryFigures();
    return MemoryLoadFromFigures(&mf, UsePhysicalFormula());
}

int MemoryBarLength(int cxBar)
{
    MemoryFigures mf = ReadMemoryFigures();
    return MemoryBarFromFigures(&mf, UsePhysicalFormula(), cxBar);
}

DWORD FreePhysMemoryMB(void)
{
    MemoryFigures mf = ReadMemoryFigures();
    return FreePhysFromFigures(&mf, 20);
}

DWORD FreePhysMemoryKB(void)
{
    MemoryFigures mf = ReadMemoryFigures();
    return FreePhysFromFigures(&mf, 10);
}
