// The list of windows hidden in compatibility mode, each with its desktop, and the operations on it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// Compatibility mode: windows that are hidden instead of parked off-screen,
// each recorded with the desktop it belongs to.
struct THiddenWindow {
    int32_t Col;        // absolute desktop column it lay on when hidden
    int32_t Row;
    RECT MiniRect;      // its place on the monitor's grid panel
    HWND Wnd;
    uint8_t Hidden;     // 1 once hidden and gathered
    THiddenWindow* Next;
};

// Head of the list, in the order the windows were hidden.
extern THiddenWindow* HiddenWindows;

// The compatibility step of a switch for one window.
void HideOrRestoreWindow(HWND Wnd);
// Forgets the records of windows that no longer exist: their handles may be
// given to other programs' windows.
void DropGoneHiddenWindows();
// Forgets the window's record without showing it.
void RemoveHiddenWindow(HWND Wnd);
// Shows, where they lie, the hidden windows whose class is exactly ClassName.
void ShowHiddenWindowsOfClass(const std::string& ClassName);
// Gives every hidden window back at its mini window's place.
void ShowAllHiddenWindows();
