// Files on a disk: what loaders may open, telling device names and other objects apart.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

// Whether the last part of Path is a name that Windows keeps for a device in
// every folder (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, CONIN$,
// CONOUT$), in any case, with or without an extension or trailing blanks.
// Opening such a name opens the device: a serial port's read waits for ever.
bool IsDeviceName(const std::string& Path);

// Path opened for reading when it is a file on a disk; INVALID_HANDLE_VALUE
// for a device name, a folder, a pipe or anything else that is no such file.
// Device names are refused before anything is opened.
HANDLE OpenDiskFile(const std::string& Path);

// Whether Path is a file on a disk. A file that others hold open counts too.
bool IsDiskFile(const std::string& Path);

// OpenDiskFile as a C stream for reading, or nullptr.
FILE* OpenDiskStream(const std::string& Path);

// Whether a write may create or change Path: no device name, and either
// nothing there yet or a file on a disk.
bool WritableFile(const std::string& Path);
