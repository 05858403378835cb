// The screen's cursor table: cursor numbers as the class library names them, and the system cursor each shows.
#pragma once

#include <windows.h>

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;

// Screen.Cursors: the cursor for a number; crDefault (and any unknown number)
// gives nullptr, which leaves the window class's own cursor.
HCURSOR ScreenCursor(TCursor Cursor);
