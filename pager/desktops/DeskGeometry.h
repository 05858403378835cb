// Where the virtual desktops lie, how they map onto the monitor's grid, and how a top-level window is judged.
#pragma once

#include <windows.h>

// Where the virtual desktops lie and how the program judges a top-level window.

// The desktop on the visible screen, 0-based, column first.
extern int CurDeskX;
extern int CurDeskY;

// The primary screen's size. It changes only with the display, so it is read
// once and again when the display changes: some platforms answer it slowly,
// and the input loop needs it twenty times a second.
int ScreenWidth();
int ScreenHeight();
// Reads the screen size anew; the tray form calls it on WM_DISPLAYCHANGE.
void ReadScreenSize();

// Rectangle of a desktop cell on the monitor's grid panel (no bounds check).
RECT CellRectOf(int Col, int Row);
// Strict overlap: rectangles that only share an edge do not touch.
bool RectTouchesCell(const RECT& Rect, int Col, int Row);

// Grid-panel pixels per screen pixel for a cell of CellSize over ScreenSize,
// held to a 40-bit significand the way the monitor has always computed it.
long double GridScale(int CellSize, int ScreenSize);
// Round to nearest, a half to the even neighbour.
int RoundHalfEven(long double Value);
// A screen rectangle read while desktop (DeskX, DeskY) was current, on the grid panel.
RECT MapRectToGrid(const RECT& Screen, int DeskX, int DeskY);
// The same mapping, its scale read once for many rectangles: the screen size
// is a costly read under Wine.
struct GridMapping {
    long double ScaleX, ScaleY;    // grid-panel pixels per screen pixel
    long double OffsetX, OffsetY;  // the desktop's cell corner
};
GridMapping CurrentGridMapping(int DeskX, int DeskY);
RECT MapRectToGrid(const RECT& Screen, const GridMapping& Mapping);

// Height of a dialog caption and its frame, standing in for any title bar.
int TitleBarEstimate();
// Desktops right (x) and down (y) of the current one, clamped into the grid.
POINT GetWindowDesktopOffset(HWND Wnd);

// The class name as the window rules read it (at most 254 characters).
struct WindowClassName {
    explicit WindowClassName(HWND Wnd);
    char Text[255];
};

bool IsSticky(HWND Wnd);
bool IsSticky(HWND Wnd, const WindowClassName& ClassName);
bool IsHiddenClass(HWND Wnd);
bool IsHiddenClass(const WindowClassName& ClassName);
// Whether any window at all can fall under compatibility mode now.
bool CompatibilityModeOn();
bool IsResponsive(HWND Wnd, UINT TimeoutMs);

// Moves a window by (DX, DY) without touching its size, z-order or activation.
void MoveWindowBy(HWND Wnd, int DX, int DY);

// Brings a window lying wholly off the visible screen onto it; always TRUE.
BOOL CALLBACK GatherWindowProc(HWND Wnd, LPARAM Param);
