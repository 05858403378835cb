// CPU time of a Windows process and of this prefix's Wine server, for the idle measurement.
#pragma once

#include <windows.h>

// CPU time of processes, in 100 ns units, or -1 when it cannot be read.

// Kernel plus user time of a Windows process. Wine answers GetProcessTimes
// for another process with the caller's own times; the system's process list
// carries the real ones.
LONGLONG ProcessCpu100ns(DWORD ProcessId);
// User plus system time of the Wine server of this program's prefix, read
// from the Unix process list (Wine shows it as drive Z:).
LONGLONG WineServerCpu100ns();
