// Desktop geometry: cells on the monitor's grid, screen-to-grid mapping, and the window-list checks on a window.
#include "desktops/DeskGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "monitor/OlvMonitor.h"
#include "options/OptionsDlg.h"

// The current desktop's column and row on the grid; offsets from GetWindowDesktopOffset are
// clamped around them.
int CurDeskX = 0;
int CurDeskY = 0;

namespace {

constexpr UINT kMoveFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;

bool HasCheckedEntry(const TCheckListBox* List) {
    for (int i = 0, n = List->Count(); i < n; ++i)
        if (List->Checked(i)) return true;
    return false;
}

// Only the first equal entry counts, so a list without a checked entry
// answers false for any text and needs no comparing at all.
bool EntryChecked(const TCheckListBox* List, const char* Text) {
    if (!HasCheckedEntry(List)) return false;
    int index = List->IndexOf(Text);
    return index >= 0 && List->Checked(index);
}

// Zero until first read; ScreenSize reads it again while either side is not positive, so a zero
// reading is tried again later.
SIZE screenSize{};  // none until the first use

// Every cell takes the first column's width and the first row's height.
int CellWidth() { return OlvMonitor->DrawGrid1->ColWidths(0); }
int CellHeight() { return OlvMonitor->DrawGrid1->RowHeights(0); }

}  // namespace

void ReadScreenSize() { screenSize = SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

namespace {

const SIZE& ScreenSize() {
    if (screenSize.cx <= 0 || screenSize.cy <= 0) ReadScreenSize();
    return screenSize;
}

}  // namespace

int ScreenWidth() { return ScreenSize().cx; }
int ScreenHeight() { return ScreenSize().cy; }

RECT CellRectOf(int Col, int Row) {
    int cw = CellWidth(), ch = CellHeight();
    // With 40 by 30 cells, column 2 and row 1 give {80, 30, 120, 60}.
    return RECT{Col * cw, Row * ch, Col * cw + cw, Row * ch + ch};
}

bool RectTouchesCell(const RECT& Rect, int Col, int Row) {
    RECT cell = CellRectOf(Col, Row);
    // Strict comparisons: a rectangle that only shares an edge with the cell does not touch it.
    return Rect.right > cell.left && Rect.bottom > cell.top && Rect.left < cell.right && Rect.top < cell.bottom;
}

long double GridScale(int CellSize, int ScreenSize) {
    long double quotient = static_cast<long double>(CellSize) / ScreenSize;
    int exponent;
    // frexp puts the mantissa in [0.5, 1), so scaling it by 2^40 and rounding keeps 40 significant
    // bits; 40/1024 = 0.0390625 is exact and comes back unchanged.
    long double mantissa = std::frexp(quotient, &exponent);
    // roundl: to nearest, ties away from zero, on the 40 kept bits.
    return std::ldexp(std::round(std::ldexp(mantissa, 40)), exponent - 40);
}

int RoundHalfEven(long double Value) {
    long double floor = std::floor(Value);
    long double fraction = Value - floor;
    auto result = static_cast<long long>(floor);
    // 2.5 gives floor 2 with fraction 0.5 and stays 2; 3.5 becomes 4; -0.5 has floor -1, which is
    // odd, so it becomes 0.
    if (fraction > 0.5L || (fraction == 0.5L && (result & 1) != 0)) ++result;
    return static_cast<int>(result);
}

GridMapping CurrentGridMapping(int DeskX, int DeskY) {
    int cw = CellWidth(), ch = CellHeight();
    // The offset is the cell size times the desk index, so the given desk's screen maps into its
    // own cell.
    return GridMapping{GridScale(cw, ScreenWidth()), GridScale(ch, ScreenHeight()), static_cast<long double>(cw) * DeskX,
                       static_cast<long double>(ch) * DeskY};
}

RECT MapRectToGrid(const RECT& Screen, const GridMapping& M) {
    // Each edge is rounded on its own, so a mapped width can differ by one; with a scale of
    // 40/1024 and desk 1, left 512 maps to 20 + 40 = 60.
    return RECT{RoundHalfEven(M.ScaleX * Screen.left + M.OffsetX), RoundHalfEven(M.ScaleY * Screen.top + M.OffsetY),
                RoundHalfEven(M.ScaleX * Screen.right + M.OffsetX), RoundHalfEven(M.ScaleY * Screen.bottom + M.OffsetY)};
}

RECT MapRectToGrid(const RECT& Screen, int DeskX, int DeskY) {
    return MapRectToGrid(Screen, CurrentGridMapping(DeskX, DeskY));
}

// The options dialog's outer height minus its client height.
int TitleBarEstimate() { return OptionsDlg->Height() - OptionsDlg->ClientHeight(); }

POINT GetWindowDesktopOffset(HWND Wnd) {
    RECT r{};
    GetWindowRect(Wnd, &r);
    int w = ScreenWidth(), h = ScreenHeight();
    int half = (r.right - r.left) / 2;
    // The column is taken from the window's centre; with w = 1024, a window at 1100..1300 gives
    // (1100 + 100)/1024 = 1, and one at -300..-100 gives (-200 - 1024)/1024, which truncates to
    // -1.
    int dc = r.right - half < 0 ? (r.right - half - w) / w : (r.left + half) / w;
    // The row is taken from the top plus the title bar estimate, with the same rounding for
    // negatives.
    int ty = r.top + TitleBarEstimate();
    int dr = ty < 0 ? (ty - h) / h : ty / h;

    const TDrawGrid* grid = OlvMonitor->DrawGrid1;
    // The offset is clamped so that the current desk plus the offset stays inside the grid.
    if (CurDeskX + dc > grid->ColCount() - 1) dc = grid->ColCount() - 1 - CurDeskX;
    if (CurDeskX + dc < 0) dc = -CurDeskX;
    if (CurDeskY + dr > grid->RowCount() - 1) dr = grid->RowCount() - 1 - CurDeskY;
    if (CurDeskY + dr < 0) dr = -CurDeskY;
    return POINT{dc, dr};
}

WindowClassName::WindowClassName(HWND Wnd) {
    // Zeroed first so Text is terminated even if the name is not read.
    std::memset(Text, 0, sizeof Text);
    GetClassNameA(Wnd, Text, sizeof Text);
}

bool IsSticky(HWND Wnd) { return IsSticky(Wnd, WindowClassName(Wnd)); }

bool IsSticky(HWND Wnd, const WindowClassName& ClassName) {
    // The user's checked classes are tried first, then the fixed names, then the checked captions.
    if (EntryChecked(OptionsDlg->StickyWCList, ClassName.Text)) return true;
    static const char* const kAlwaysSticky[] = {"TOlv", "TOlv2", "TOlvMonitor", "TOptionsDlg", "TOKBottomDlg", "Progman"};
    for (const char* name : kAlwaysSticky)
        if (std::strcmp(ClassName.Text, name) == 0) return true;
    const TCheckListBox* captions = OptionsDlg->StickyWList;
    if (!HasCheckedEntry(captions)) return false;  // no caption can make it sticky; spare the read
    char caption[255] = {};
    GetWindowTextA(Wnd, caption, sizeof caption);
    return EntryChecked(captions, caption);
}

bool IsHiddenClass(HWND Wnd) { return IsHiddenClass(WindowClassName(Wnd)); }

bool IsHiddenClass(const WindowClassName& ClassName) { return EntryChecked(OptionsDlg->HiddenWCList, ClassName.Text); }

// On when HideAllWC is checked or any hidden class entry is checked.
bool CompatibilityModeOn() { return OptionsDlg->HideAllWC->Checked() || HasCheckedEntry(OptionsDlg->HiddenWCList); }

bool IsResponsive(HWND Wnd, UINT TimeoutMs) {
    DWORD_PTR result = 1;
    // Counts as responsive only if the call completes within the timeout without being aborted for
    // a hung window and the reply is 0; result starts at 1 so an unwritten reply does not pass.
    return SendMessageTimeoutA(Wnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, TimeoutMs, &result) == 1 && result == 0;
}

void MoveWindowBy(HWND Wnd, int DX, int DY) {
    RECT r;
    if (!GetWindowRect(Wnd, &r)) return;
    // Keeps the size, the z-order and the activation, and moves only by the delta.
    SetWindowPos(Wnd, nullptr, r.left + DX, r.top + DY, 0, 0, kMoveFlags);
}

BOOL CALLBACK GatherWindowProc(HWND Wnd, LPARAM Param) {
    (void)Param;
    // Vanished and minimized windows are skipped; TRUE keeps the enumeration going.
    if (!IsWindow(Wnd) || IsIconic(Wnd)) return TRUE;
    RECT r{};
    GetWindowRect(Wnd, &r);
    int sw = ScreenWidth(), sh = ScreenHeight();
    // An edge on the screen's border shows no pixel: such a window is off the
    // screen, and once brought back it must show at least one. A window
    // without width or height counts by its corner pixel.
    int w = std::max<int>(r.right - r.left, 1), h = std::max<int>(r.bottom - r.top, 1), x = r.left, y = r.top;
    if (x < sw && x + w > 0 && y < sh && y + h > 0) return TRUE;
    // x is reduced by whole screen widths toward zero: with sw = 1024 and w = 200, x = 2100
    // becomes 52, and x = -1500 becomes -476 and then 548.
    x -= (x / sw) * sw;
    if (x + w <= 0) x += sw;
    y -= (y / sh) * sh;
    if (y + h <= 0) y += sh;
    // A window that does not answer within 1000 ms is left where it is.
    if (IsResponsive(Wnd, 1000)) SetWindowPos(Wnd, nullptr, x, y, 0, 0, kMoveFlags);
    return TRUE;
}
