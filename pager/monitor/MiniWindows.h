// The monitor's mini windows: where top-level windows lie on the grid panel, and back.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class TPaintBox;

// Lays the mini windows out anew and frames the current desktop's cell.
void RefreshMonitor();
// A new mini window on the grid panel, bounds in grid-panel pixels; the caller sets its Tag.
TPaintBox* CreateMiniWindow(const std::string& Name, int Left, int Top, int Width, int Height);
// The first mini window standing for Wnd, or nullptr.
TPaintBox* FindMiniWindow(HWND Wnd);
// Copies the part of the skin picture under the grid panel into the grid
// panel's own picture.
void CopyGridBackground();
// Moves a window to the screen place of grid-panel point (X, Y) when it answers.
void MoveWindowToMiniPos(HWND Wnd, int X, int Y);
// The same move for a window that has just answered the probe.
void PlaceWindowAtMiniPos(HWND Wnd, int X, int Y);

// A right press on a mini window drags it and its window. The drag holds the
// window, not its mini window, which a refresh may free or hand on.
extern bool DraggingMini;
extern HWND DragWnd;
extern int DragOffsetX;  // the press point inside the pressed mini window
extern int DragOffsetY;
// Drops the dragged window where its mini window lies and gives the paused
// timers back; nothing when no drag runs.
void EndMiniDrag();

// A window that gets a mini window, with its screen rectangle.
struct MiniCandidate {
    HWND Wnd;
    RECT Rect;
};
// The windows that get mini windows, from the bottom of the z-order up; the
// bottom-most window itself never gets one.
std::vector<MiniCandidate> MiniWindowCandidates();

// What the way back from the grid panel to the screen depends on.
struct MiniMapping {
    int PanelWidth, PanelHeight;   // the grid paint box
    int SizeX, SizeY;              // the grid size as the options hold it
    int ScreenWidth, ScreenHeight;
    int DeskX, DeskY;              // the current desktop
};
// Screen place of grid-panel point (X, Y): the panel's full size divided by
// the grid size, not the truncated cell size. False for a panel without size.
bool MiniPosToScreen(const MiniMapping& Mapping, int X, int Y, POINT& Screen);
