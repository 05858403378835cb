// TWinControl as the host of its child controls: their order, layout, hints,
// painting of the graphic ones and the routing of the mouse to them.
#include "Forms.h"

#include <commctrl.h>

#include <algorithm>

#include "Menus.h"

void TWinControl::InsertControl(TControl* Control) { controls_.push_back(Control); }

void TWinControl::RemoveControl(TControl* Control) {
    if (captured_ == Control) {
        captured_ = nullptr;
        if (GetCapture() == handle_) ReleaseCapture();
    }
    if (hovered_ == Control) hovered_ = nullptr;
    if (quietHint_ == Control) quietHint_ = nullptr;
    if (tips_) {
        TOOLINFOA tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = handle_;
        tool.uId = reinterpret_cast<UINT_PTR>(Control);
        SendMessageA(tips_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    if (dynamic_cast<TWinControl*>(Control) == nullptr && Control->Visible()) InvalidateRect(Control->BoundsRect());
    controls_.erase(std::remove(controls_.begin(), controls_.end(), Control), controls_.end());
    if (Control->Align() != alNone) Realign();
}

void TWinControl::ControlToFront(TControl* Control) {
    auto found = std::find(controls_.begin(), controls_.end(), Control);
    if (found == controls_.end()) return;
    controls_.erase(found);
    controls_.push_back(Control);
    Control->Invalidate();
}

void TWinControl::ControlChanged(TControl* Control) {
    if (!handle_) return;
    auto* windowed = dynamic_cast<TWinControl*>(Control);
    // A graphic control's hint is a rectangle of this window; a windowed one's its window.
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = handle_;
    tool.uId = windowed ? reinterpret_cast<UINT_PTR>(windowed->Handle()) : reinterpret_cast<UINT_PTR>(Control);
    tool.uFlags = TTF_SUBCLASS | (windowed ? TTF_IDISHWND : 0);
    if (tips_) SendMessageA(tips_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    if (Control->Visible() && Control->ShowHint() && !Control->Hint().empty() && Control != quietHint_) {
        if (!tips_) {
            // Unowned: a top-most popup owned by the form would keep the
            // form itself out of the top-most band.
            tips_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0,
                                    0, 0, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        }
        tool.rect = Control->BoundsRect();
        tool.lpszText = const_cast<char*>(Control->Hint().c_str());
        if (tips_) SendMessageA(tips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
    if (Control->Align() != alNone) Realign();
}

void TWinControl::QuietHint(TControl* Control) {
    // A click answers the hint: it goes at once, and so does one still waiting
    // to come up, which would otherwise show over the menu or dialog that the
    // click opens. Taking the tool away does both; it comes back once the
    // mouse has left the control.
    if (Control == quietHint_ || Control == this) return;
    TControl* previous = quietHint_;
    quietHint_ = Control;
    if (previous) ControlChanged(previous);
    if (Control && Control->ShowHint()) ControlChanged(Control);
}

void TWinControl::Realign() {
    if (aligning_ || !handle_) return;
    aligning_ = true;
    RECT rest;
    GetClientRect(handle_, &rest);
    // Top and bottom strips first, then what is left goes to the filling controls.
    for (TAlign pass : {alTop, alBottom, alClient}) {
        for (TControl* control : controls_) {
            if (control->Align() != pass || !control->Visible()) continue;
            int w = rest.right - rest.left, h = control->Height();
            if (pass == alTop) {
                control->SetBounds(rest.left, rest.top, w, h);
                rest.top += h;
            } else if (pass == alBottom) {
                control->SetBounds(rest.left, rest.bottom - h, w, h);
                rest.bottom -= h;
            } else {
                control->SetBounds(rest.left, rest.top, w, rest.bottom - rest.top);
            }
        }
    }
    aligning_ = false;
}

bool TWinControl::HostsGraphics() const {
    return PaintsItself ||
           std::any_of(controls_.begin(), controls_.end(), [](TControl* c) { return dynamic_cast<TGraphicControl*>(c) != nullptr; });
}

TControl* TWinControl::ControlAtPos(POINT Point) const {
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* control = *it;
        if (dynamic_cast<TGraphicControl*>(control) == nullptr || !control->Visible() || !control->Enabled()) continue;
        RECT bounds = control->BoundsRect();
        if (PtInRect(&bounds, Point)) return control;
    }
    return nullptr;
}

void TWinControl::PaintWindow(TCanvas& Canvas) {
    RECT client;
    GetClientRect(handle_, &client);
    Canvas.Brush.Color = Color();
    Canvas.Brush.Style = bsSolid;
    Canvas.FillRect(client);
}

void TWinControl::PaintHosted() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(handle_, &ps);
    const RECT area = ps.rcPaint;
    int w = area.right - area.left, h = area.bottom - area.top;
    // Drawn off-screen first, so the skin under a control never flashes alone.
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, w > 0 ? w : 1, h > 0 ? h : 1);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
    std::exception_ptr failure;
    {
        TCanvas canvas;
        canvas.Font.Assign(*Font());
        canvas.SetHandle(memory);
        try {
            PaintWindow(canvas);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // A copy: a paint handler may free or add controls.
    std::vector<TControl*> controls = controls_;
    for (TControl* control : controls) {
        auto* graphic = dynamic_cast<TGraphicControl*>(control);
        if (!graphic || !graphic->Visible() ||
            std::find(controls_.begin(), controls_.end(), control) == controls_.end())
            continue;
        RECT bounds = graphic->BoundsRect(), overlap;
        if (!IntersectRect(&overlap, &bounds, &area)) continue;
        try {
            graphic->PaintOn(memory);
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    // Child windows paint themselves; this window's pixels stay off them.
    for (HWND child = GetWindow(handle_, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        // A transparent child shows these pixels: they are painted under it, and it draws over them again.
        if (GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT) {
            ::InvalidateRect(child, nullptr, FALSE);
            continue;
        }
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, handle_, reinterpret_cast<POINT*>(&r), 2);
        ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    BitBlt(dc, area.left, area.top, w, h, memory, area.left, area.top, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(handle_, &ps);
    // Reported once the window is valid again, so the message box does not
    // bring the same paint back at once.
    if (failure) std::rethrow_exception(failure);
}

TShiftState ShiftOf(WPARAM Keys) {
    TShiftState shift = 0;
    if (Keys & MK_SHIFT) shift |= ssShift;
    if (Keys & MK_CONTROL) shift |= ssCtrl;
    if (Keys & MK_LBUTTON) shift |= ssLeft;
    if (Keys & MK_RBUTTON) shift |= ssRight;
    if (Keys & MK_MBUTTON) shift |= ssMiddle;
    if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
    return shift;
}

TControl* TWinControl::MouseTarget(POINT Point) {
    if (captured_) return captured_;
    TControl* control = ControlAtPos(Point);
    return control ? control : this;
}

bool TWinControl::RouteMouse(UINT Msg, WPARAM WParam, LPARAM LParam) {
    POINT p{static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
    TShiftState shift = ShiftOf(WParam);
    switch (Msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        TControl* target = MouseTarget(p);
        TMouseButton button = Msg == WM_LBUTTONDOWN ? mbLeft : Msg == WM_RBUTTONDOWN ? mbRight : mbMiddle;
        // Only the left button captures: the pressed control gets the moves
        // and the release wherever the mouse goes.
        if (button == mbLeft) {
            SetCapture(handle_);
            captured_ = target;
        }
        QuietHint(target);
        target->MouseDown(button, shift, p.x - (target == this ? 0 : target->Left()), p.y - (target == this ? 0 : target->Top()));
        return true;
    }
    case WM_MOUSEMOVE: {
        TControl* target = MouseTarget(p);
        TControl* over = ControlAtPos(p);
        if (!over) over = this;
        if (quietHint_ && over != quietHint_) QuietHint(nullptr);
        if (over != hovered_) {
            if (hovered_) hovered_->MouseLeave();
            hovered_ = over;
            over->MouseEnter();
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, handle_, 0};
            TrackMouseEvent(&track);
        }
        target->MouseMove(shift, p.x - (target == this ? 0 : target->Left()), p.y - (target == this ? 0 : target->Top()));
        return true;
    }
    case WM_MOUSELEAVE:
        if (hovered_) hovered_->MouseLeave();
        hovered_ = nullptr;
        QuietHint(nullptr);
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
        TControl* target = MouseTarget(p);
        TMouseButton button = Msg == WM_LBUTTONUP ? mbLeft : Msg == WM_RBUTTONUP ? mbRight : mbMiddle;
        if (button == mbLeft && captured_) {
            captured_ = nullptr;
            if (GetCapture() == handle_) ReleaseCapture();
        }
        target->MouseUp(button, shift, p.x - (target == this ? 0 : target->Left()), p.y - (target == this ? 0 : target->Top()));
        // The right release goes on to the default handling, which asks for the context menu.
        return button != mbRight;
    }
    case WM_PARENTNOTIFY:
        // A press on a child window of ours, which takes the mouse itself.
        if (LOWORD(WParam) == WM_LBUTTONDOWN || LOWORD(WParam) == WM_RBUTTONDOWN || LOWORD(WParam) == WM_MBUTTONDOWN) {
            HWND child = ChildWindowFromPointEx(handle_, p, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
            for (TControl* control : controls_)
                if (auto* windowed = dynamic_cast<TWinControl*>(control); windowed && windowed->Handle() == child) QuietHint(windowed);
        }
        return false;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(LParam) == handle_) return false;
        if (captured_) {
            TControl* lost = captured_;
            captured_ = nullptr;
            lost->CaptureLost();
        } else {
            CaptureLost();  // a capture taken for the window itself, with SetCapture
        }
        return false;
    }
    return false;
}

bool TWinControl::PopupContextMenu(WPARAM WParam, LPARAM LParam) {
    // The system hands the message up from a child without a menu of its own
    // to its parent, and windows of system classes pass it on untouched: the
    // walk starts at the control clicked (a graphic one under the point when
    // the click was on this window) and goes up through the parents.
    auto clicked = reinterpret_cast<HWND>(WParam);
    const bool fromKeyboard = static_cast<DWORD>(LParam) == 0xFFFFFFFFu;
    POINT screen{static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
    TControl* start = nullptr;
    if (clicked == handle_) {
        POINT p = screen;
        ScreenToClient(handle_, &p);
        if (!fromKeyboard) start = ControlAtPos(p);
        if (!start) start = this;
    } else {
        for (HWND wnd = clicked; wnd && !start; wnd = wnd == handle_ ? nullptr : GetParent(wnd)) start = FromHandle(wnd);
    }
    for (TControl* control = start; control; control = control->Parent()) {
        if (!control->PopupMenu) continue;
        if (fromKeyboard) screen = control->ClientToScreen(POINT{0, 0});  // at the control's corner
        control->PopupMenu->Popup(screen.x, screen.y);
        return true;
    }
    return false;
}
