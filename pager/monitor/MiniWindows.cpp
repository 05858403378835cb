// The mini windows' layout from the z-order, and the way back to the screen.
#include "monitor/MiniWindows.h"

#include "desktops/DeskGeometry.h"
#include "desktops/HiddenWindows.h"
#include "monitor/OlvMonitor.h"
#include "monitor/Skins.h"
#include "monitor/ZOrder.h"
#include "options/OptionsDlg.h"

namespace {

// The system parks minimised windows at -32000.
constexpr LONG kParkedLeft = -31000;
constexpr UINT kProbeMs = 1000;
constexpr UINT kMoveFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;

// Mini window Index takes Rect (grid-panel pixels) and Wnd; made when missing.
// A box whose bounds stay is not repainted.
void PlaceMiniWindow(int Index, const RECT& Rect, HWND Wnd) {
    TPanel* panel = OlvMonitor->Panel4;
    TPaintBox* box;
    if (panel->ComponentCount() > Index) {
        box = static_cast<TPaintBox*>(panel->Components(Index));
        box->SetBounds(Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top);
    } else {
        box = CreateMiniWindow("Shape" + std::to_string(Index), Rect.left, Rect.top, Rect.right - Rect.left,
                               Rect.bottom - Rect.top);
    }
    box->Tag = reinterpret_cast<LONG_PTR>(Wnd);
}

}  // namespace

std::vector<MiniCandidate> MiniWindowCandidates() {
    std::vector<HWND> windows = TopLevelWindows();
    std::vector<MiniCandidate> taken;
    taken.reserve(windows.size());
    if (windows.empty()) return taken;
    for (size_t i = windows.size() - 1; i-- > 0;) {
        HWND wnd = windows[i];
        // The style alone answers whether a top-level window is visible (its
        // parent, the desktop, always is; a window that has gone reads as 0).
        // On some platforms each read of another program's window is a round
        // trip, and most top-level windows are invisible and need no rectangle.
        if (!(GetWindowLongA(wnd, GWL_STYLE) & WS_VISIBLE)) continue;
        RECT r{};
        if (GetWindowRect(wnd, &r) && r.left > kParkedLeft) taken.push_back(MiniCandidate{wnd, r});
    }
    return taken;
}

void RefreshMonitor() {
    TOlvMonitor* monitor = OlvMonitor;
    RECT cell = CellRectOf(CurDeskX, CurDeskY);
    monitor->FocusRect->SetBounds(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top);
    const GridMapping mapping = CurrentGridMapping(CurDeskX, CurDeskY);
    int placed = 0;
    for (const MiniCandidate& c : MiniWindowCandidates()) PlaceMiniWindow(placed++, MapRectToGrid(c.Rect, mapping), c.Wnd);
    for (const THiddenWindow* record = HiddenWindows; record; record = record->Next)
        PlaceMiniWindow(placed++, record->MiniRect, record->Wnd);
    TPanel* panel = monitor->Panel4;
    while (panel->ComponentCount() > placed) delete panel->Components(panel->ComponentCount() - 1);
}

TPaintBox* CreateMiniWindow(const std::string& Name, int Left, int Top, int Width, int Height) {
    TOlvMonitor* monitor = OlvMonitor;
    auto* box = new TPaintBox(monitor->Panel4, nullptr);
    box->SetVisible(false);
    box->SetParent(monitor->Panel4);
    box->Name = Name;
    box->SetBounds(Left, Top, Width, Height);
    box->ParentFont = true;
    box->SetColor(GridFillColor);
    box->OnMouseDown = [monitor](TObject* s, TMouseButton b, TShiftState k, int x, int y) { monitor->Shape1MouseDown(s, b, k, x, y); };
    box->OnMouseMove = [monitor](TObject* s, TShiftState k, int x, int y) { monitor->Shape1MouseMove(s, k, x, y); };
    box->OnMouseUp = [monitor](TObject* s, TMouseButton b, TShiftState k, int x, int y) { monitor->Shape1MouseUp(s, b, k, x, y); };
    box->OnPaint = [monitor](TObject* s) { monitor->PaintBox2Paint(s); };
    box->SetShowHint(true);
    box->SetVisible(true);
    return box;
}

TPaintBox* FindMiniWindow(HWND Wnd) {
    const TPanel* panel = OlvMonitor->Panel4;
    for (int i = 0, n = panel->ComponentCount(); i < n; ++i)
        if (panel->Components(i)->Tag == reinterpret_cast<LONG_PTR>(Wnd)) return static_cast<TPaintBox*>(panel->Components(i));
    return nullptr;
}

bool MiniPosToScreen(const MiniMapping& M, int X, int Y, POINT& Screen) {
    if (M.PanelWidth <= 0 || M.PanelHeight <= 0) return false;
    const long double w = M.ScreenWidth, h = M.ScreenHeight;
    Screen.x = RoundHalfEven(w * (M.SizeX * (static_cast<long double>(X) / M.PanelWidth)) - w * M.DeskX);
    Screen.y = RoundHalfEven(h * (M.SizeY * (static_cast<long double>(Y) / M.PanelHeight)) - h * M.DeskY);
    return true;
}

void PlaceWindowAtMiniPos(HWND Wnd, int X, int Y) {
    const TPaintBox* grid = OlvMonitor->PaintBox1;
    const MiniMapping mapping{grid->Width(), grid->Height(), OptionsDlg->SizeX->Value(), OptionsDlg->SizeY->Value(),
                              ScreenWidth(), ScreenHeight(), CurDeskX, CurDeskY};
    POINT p;
    if (MiniPosToScreen(mapping, X, Y, p)) SetWindowPos(Wnd, nullptr, p.x, p.y, 0, 0, kMoveFlags);
}

void MoveWindowToMiniPos(HWND Wnd, int X, int Y) {
    if (IsResponsive(Wnd, kProbeMs)) PlaceWindowAtMiniPos(Wnd, X, Y);
}
