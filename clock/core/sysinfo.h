// The system figures the clock shows: CPU usage, free resources and memory, with the memory arithmetic apart.
#pragma once
#include <windows.h>

// Last CPU usage sample in percent; 0 until a sample succeeds.
extern int nCpuUsage;
// The Windows 9x resource meter library, or null (never present on NT).
extern HMODULE hRsrc32;

BOOL IsWindowsNT(void);

// Windows 9x performance statistics; on NT the keys are absent and these do nothing.
void StartCpuStats(void);
void SampleCpuUsage(void);
void StopCpuStats(void);

// Free system (0), GDI (1) or user (2) resources in percent. FALSE when the
// resource meter is not available.
BOOL FreeResourcePercent(int nKind, int* pnPercent);

int MemoryLoadPercent(void);
DWORD FreePhysMemoryMB(void);
DWORD FreePhysMemoryKB(void);
int MemoryBarLength(int cxBar);

// The arithmetic behind the memory figures, apart from the system calls.
// Sizes are 64-bit so that machines with more than 4 GB get true figures.
struct MemoryFigures {
    DWORD dwMemoryLoad;
    ULONGLONG ullTotalPhys;
    ULONGLONG ullAvailPhys;
};
int MemoryLoadFromFigures(const MemoryFigures* pmf, BOOL bPhysical);
int MemoryBarFromFigures(const MemoryFigures* pmf, BOOL bPhysical, int cxBar);
DWORD FreePhysFromFigures(const MemoryFigures* pmf, int nShift);
