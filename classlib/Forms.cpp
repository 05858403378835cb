// TWinControl's window and message routing, TForm and the TApplication message loop.
#include "Forms.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "Menus.h"

// Built during static initialization; its window exists only once Initialize has run, so a form
// created before that has a null owner.
TApplication* Application = new TApplication;

TWinControl::TWinControl(TComponent* Owner, TWinControl* Parent) : TControl(Owner, Parent) {}

// Leaving the parent's list first keeps the parent from holding a pointer to a dead child.
// Clearing each child's parent_ keeps graphic children that outlive this object from calling back
// into it.
TWinControl::~TWinControl() {
    if (Parent()) {
        Parent()->RemoveControl(this);
        parent_ = nullptr;
    }
    // Graphic children owned elsewhere outlive their parent's window.
    for (TControl* control : controls_) control->parent_ = nullptr;
    controls_.clear();
    if (tips_) DestroyWindow(tips_);
    // A parent destroyed first has taken this window along already.
    if (handle_ && IsWindow(handle_) && FromHandle(handle_) == this) DestroyWindow(handle_);
}

// Reads the object pointer stored at creation; a window whose user data was never set gives
// nullptr.
TWinControl* TWinControl::FromHandle(HWND Wnd) {
    return Wnd ? reinterpret_cast<TWinControl*>(GetWindowLongPtrA(Wnd, GWLP_USERDATA)) : nullptr;
}

// handle_ is set by StdWndProc while the window is being created, through the this pointer passed
// as lpCreateParams. That is why the result is checked through handle_ and not through
// CreateWindowExA's return value. The class is registered once per name and module; COLOR_BTNFACE
// + 1 is the system's way of naming a system-colour brush.
void TWinControl::CreateOwnWindow(const char* ClassName, DWORD ExStyle, DWORD Style, HWND ParentWnd) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExA(instance, ClassName, &wc)) {
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = StdWndProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = ClassName;
        if (!RegisterClassExA(&wc)) throw Exception(std::string("Cannot register window class ") + ClassName);
    }
    // If creation fails after WM_NCCREATE, WM_NCDESTROY resets handle_ to null, so the check below
    // still throws.
    CreateWindowExA(ExStyle, ClassName, "", Style, 0, 0, 0, 0, ParentWnd, nullptr, instance, this);
    if (!handle_) throw Exception(std::string("Cannot create window of class ") + ClassName);
}

// A system class keeps its own window procedure, so the object is linked only after creation.
// Messages sent during creation never reach it, and the control's own messages never pass through
// WndProc; only its parent's forwarding reaches it.
void TWinControl::CreateControl(const char* ClassName, DWORD ExStyle, DWORD Style) {
    handle_ = CreateWindowExA(ExStyle, ClassName, "", Style | WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                              Parent() ? Parent()->Handle() : nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!handle_) throw Exception(std::string("Cannot create control of class ") + ClassName);
    SetWindowLongPtrA(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// Messages that arrive before WM_NCCREATE find no object and get the default handling. At
// WM_NCDESTROY the link is cut both ways, so a later FromHandle gives nullptr and the destructor
// does not destroy the window again. Exceptions are caught here so they do not unwind through the
// system's dispatch code; the user sees them and the message is answered 0.
LRESULT CALLBACK TWinControl::StdWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    TWinControl* self;
    if (Msg == WM_NCCREATE) {
        self = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTA*>(LParam)->lpCreateParams);
        self->handle_ = Wnd;
        SetWindowLongPtrA(Wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = FromHandle(Wnd);
    }
    if (!self) return DefWindowProcA(Wnd, Msg, WParam, LParam);
    if (Msg == WM_NCDESTROY) {
        SetWindowLongPtrA(Wnd, GWLP_USERDATA, 0);
        self->handle_ = nullptr;
        return DefWindowProcA(Wnd, Msg, WParam, LParam);
    }
    try {
        return self->WndProc(Msg, WParam, LParam);
    } catch (const std::exception& e) {
        Application->ShowException(e);
        return 0;
    }
}

// A notification is forwarded only to a direct child whose window maps back to a control object.
// Everything not answered here goes to DefWindowProcA.
LRESULT TWinControl::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_COMMAND:
        // A zero LParam means a menu or accelerator command, which takes the default path.
        if (LParam) {
            auto child = reinterpret_cast<HWND>(LParam);
            if (TWinControl* control = FromHandle(child); control && GetParent(child) == handle_) {
                control->CommandNotify(HIWORD(WParam));
                return 0;
            }
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
        if (TWinControl* control = FromHandle(reinterpret_cast<HWND>(LParam)); control && GetParent(reinterpret_cast<HWND>(LParam)) == handle_)
            if (HBRUSH brush = control->CtlColor(reinterpret_cast<HDC>(WParam))) return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_SETCURSOR: {
        // WParam is the window under the cursor. Over this window's client area, the graphic
        // control under the point chooses the cursor, or this window if there is none. A windowed
        // child chooses its own. A null cursor leaves the class cursor to DefWindowProcA.
        auto over = reinterpret_cast<HWND>(WParam);
        HCURSOR cursor = nullptr;
        if (over == handle_ && LOWORD(LParam) == HTCLIENT) {
            POINT p;
            GetCursorPos(&p);
            ScreenToClient(handle_, &p);
            TControl* control = ControlAtPos(p);
            cursor = (control ? control : this)->Cursor();
        } else if (TWinControl* control = FromHandle(over); control && GetParent(over) == handle_) {
            cursor = control->Cursor();
        }
        if (cursor) {
            ::SetCursor(cursor);
            // TRUE stops the system from setting the cursor again.
            return TRUE;
        }
        break;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(LParam);
        if (TWinControl* control = FromHandle(header->hwndFrom); control && GetParent(header->hwndFrom) == handle_)
            return control->Notify(header);
        break;
    }
    case WM_SIZE:
        // Realign lays out aligned children; the default handling still follows.
        Realign();
        break;
    case WM_ERASEBKGND:
        // Returning 1 tells the system the background counts as erased.
        if (HostsGraphics()) return 1;  // the paint covers every pixel
        break;
    case WM_PAINT:
        // A window hosting no graphic controls is painted by the default handling.
        if (!HostsGraphics()) break;
        PaintHosted();
        return 0;
    case WM_CONTEXTMENU:
        if (PopupContextMenu(WParam, LParam)) return 0;
        break;
    default:
        // Mouse messages go to graphic controls first; true means a control consumed the message.
        if (RouteMouse(Msg, WParam, LParam)) return 0;
    }
    return DefWindowProcA(handle_, Msg, WParam, LParam);
}

// The base class updates the control lists. Only a child window is re-parented in the system; a
// top-level window is left where it is.
void TWinControl::SetParent(TWinControl* Value) {
    if (Value == Parent()) return;
    TControl::SetParent(Value);
    if (handle_ && (GetWindowLongA(handle_, GWL_STYLE) & WS_CHILD)) ::SetParent(handle_, Value ? Value->Handle() : nullptr);
}

// GetWindowRect gives screen coordinates, which are mapped into the parent's client coordinates
// for a child window. For example, a parent client origin at screen x 100 and a child left edge at
// 110 give 10. A top-level window keeps screen coordinates.
int TWinControl::Left() const {
    RECT r;
    GetWindowRect(handle_, &r);
    if (HWND parent = GetParent(handle_); parent && (GetWindowLongA(handle_, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r.left;
}

int TWinControl::Top() const {
    RECT r;
    GetWindowRect(handle_, &r);
    if (HWND parent = GetParent(handle_); parent && (GetWindowLongA(handle_, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r.top;
}

// Width and Height include the frame; ClientWidth and ClientHeight exclude it.
int TWinControl::Width() const {
    RECT r;
    GetWindowRect(handle_, &r);
    return r.right - r.left;
}

int TWinControl::Height() const {
    RECT r;
    GetWindowRect(handle_, &r);
    return r.bottom - r.top;
}

// GetClientRect always starts at 0,0, so right is the width.
int TWinControl::ClientWidth() const {
    RECT r;
    GetClientRect(handle_, &r);
    return r.right;
}

int TWinControl::ClientHeight() const {
    RECT r;
    GetClientRect(handle_, &r);
    return r.bottom;
}

// Coordinates are parent-client for a child and screen for a top-level window. The parent then
// updates the hint and layout.
void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    SetWindowPos(handle_, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    if (Parent()) Parent()->ControlChanged(this);
}

// AdjustWindowRectEx grows the rectangle by the frame of the current styles, with no menu row
// counted. For example, a 200x100 client area with an 8-pixel border and a 23-pixel caption
// becomes {-8,-31,208,108}, so the window is 216x139. The position is kept.
void TWinControl::SetClientSize(int AWidth, int AHeight) {
    RECT r{0, 0, AWidth, AHeight};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongA(handle_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongA(handle_, GWL_EXSTYLE)));
    SetWindowPos(handle_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

POINT TWinControl::ClientToScreen(POINT Point) const {
    ::ClientToScreen(handle_, &Point);
    return Point;
}

// Reads this window's own style only; a hidden parent still leaves it reporting true.
bool TWinControl::Visible() const { return (GetWindowLongA(handle_, GWL_STYLE) & WS_VISIBLE) != 0; }

void TWinControl::SetVisible(bool Value) {
    // Showing a shown form still activates it, as a user expects of "show".
    bool was = Visible();
    ShowWindow(handle_, Value ? SW_SHOW : SW_HIDE);
    // The parent re-lays out only on a real change of visibility.
    if (was != Value && Parent()) Parent()->ControlChanged(this);
}

bool TWinControl::Enabled() const { return IsWindowEnabled(handle_) != FALSE; }

void TWinControl::SetEnabled(bool Value) { EnableWindow(handle_, Value ? TRUE : FALSE); }

// One extra byte for the terminator. The text is then cut to what was really copied, which can be
// less than the reported length.
std::string TWinControl::Caption() const {
    std::string text(GetWindowTextLengthA(handle_) + 1, '\0');
    text.resize(GetWindowTextA(handle_, text.data(), static_cast<int>(text.size())));
    return text;
}

// A window that paints itself does not redraw its text through the system, so it is repainted.
void TWinControl::SetCaption(const std::string& Text) {
    SetWindowTextA(handle_, Text.c_str());
    if (PaintsItself) Invalidate();
}

void TWinControl::BringToFront() {
    TControl::BringToFront();
    // HWND_TOP moves the window above its siblings without activating it.
    SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// FALSE leaves the background unerased; the paint is expected to cover it.
void TWinControl::Invalidate() { ::InvalidateRect(handle_, nullptr, FALSE); }

void TWinControl::InvalidateRect(const RECT& Rect) {
    // Does nothing once the window is gone.
    if (handle_) ::InvalidateRect(handle_, &Rect, FALSE);
}

TForm::TForm(TComponent* Owner, const char* ClassName, DWORD Style, DWORD ExStyle) : TWinControl(Owner, nullptr) {
    // WS_VISIBLE is removed so that a form appears only through Show or ShowModal.
    CreateOwnWindow(ClassName, ExStyle, Style & ~WS_VISIBLE, Application->Handle());
}

void TForm::Close() {
    if (OnClose) OnClose(this);
    Hide();
    // Terminate posts WM_QUIT, so Run's loop ends after the current message.
    if (Application->MainForm == this) Application->Terminate();
}

LRESULT TForm::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // WM_CLOSE never reaches DefWindowProcA, which would destroy the window. A modal form only
    // sets mrCancel, which ends ShowModal's loop; any other form goes through Close.
    if (Msg == WM_CLOSE) {
        if (modal_) ModalResult = mrCancel;
        else Close();
        return 0;
    }
    if (Msg == WM_ACTIVATE) {
        // Both activation events still fall through to the base class, so default activation
        // handling runs.
        TNotifyEvent& event = LOWORD(WParam) == WA_INACTIVE ? OnDeactivate : OnActivate;
        if (event) event(this);
    }
    if (Msg == WM_SHOWWINDOW) {
        // Sent for ShowWindow calls only (LParam 0), not when an owner is minimised.
        if (LParam == 0 && WParam && OnShow) OnShow(this);
        if (LParam == 0 && !WParam && OnHide) OnHide(this);
    }
    return TWinControl::WndProc(Msg, WParam, LParam);
}

void TApplication::Initialize() {
    // Common controls are initialised on every call; the application window is made only once.
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    if (handle_) return;
    handle_ = AllocateHWnd("TApplication", DefWindowProcA, this, nullptr, WS_POPUP);
}

namespace {

// A form marked as a control parent gets the dialog keys: Tab between its
// controls and Enter for its default button (the child with id IDOK). Only
// keys are looked at: finding a message's form costs calls that some
// platforms answer slowly, and the timers post twenty messages a second.
bool IsDialogKey(MSG& Msg) {
    if (Msg.message < WM_KEYFIRST || Msg.message > WM_KEYLAST) return false;
    HWND root = Msg.hwnd ? GetAncestor(Msg.hwnd, GA_ROOT) : nullptr;
    // A nonzero result from IsDialogMessageA means it handled the key, and the caller must not
    // translate or dispatch it again.
    return root && (GetWindowLongA(root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && IsDialogMessageA(root, &Msg);
}

}  // namespace

void TApplication::Run() {
    if (MainForm && ShowMainForm) MainForm->Show();
    MSG msg;
    // GetMessageA answers 0 for WM_QUIT and -1 on error; both end the loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogKey(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void TApplication::ProcessMessages() {
    MSG msg;
    // Takes only what is queued and never waits.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // A WM_QUIT taken here is posted again so that the outer GetMessageA loop still sees
            // it and ends.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (IsDialogKey(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

namespace {

BOOL CALLBACK CollectEnabledWindow(HWND Wnd, LPARAM Windows) {
    if (IsWindowVisible(Wnd) && IsWindowEnabled(Wnd)) reinterpret_cast<std::vector<HWND>*>(Windows)->push_back(Wnd);
    // TRUE continues the enumeration over every top-level window of the thread.
    return TRUE;
}

// Disables the thread's shown top-level windows but Except while a modal
// window shows; answers them for EnableWindows.
std::vector<HWND> DisableThreadWindows(HWND Except) {
    std::vector<HWND> windows;
    // Only windows that are shown and enabled are collected, so a window that was already disabled
    // stays disabled after EnableWindows. Passing nullptr as Except removes nothing.
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabledWindow, reinterpret_cast<LPARAM>(&windows));
    windows.erase(std::remove(windows.begin(), windows.end(), Except), windows.end());
    for (HWND wnd : windows) EnableWindow(wnd, FALSE);
    return windows;
}

void EnableWindows(const std::vector<HWND>& Windows) {
    for (HWND wnd : Windows) EnableWindow(wnd, TRUE);
}

// The form the user works in.
HWND ActiveForm(const TApplication& App) {
    // GetActiveWindow answers only this thread's active window, so it is null while another
    // program is active.
    HWND active = GetActiveWindow();
    if (active && IsWindowVisible(active)) return active;
    // Another program is active: the form that was active last, else the shown main form.
    HWND last = App.Handle() ? GetLastActivePopup(App.Handle()) : nullptr;
    if (last && last != App.Handle() && IsWindowVisible(last) && IsWindowEnabled(last)) return last;
    return App.MainForm && App.MainForm->Visible() ? App.MainForm->Handle() : nullptr;
}

}  // namespace

int TForm::ShowModal() {
    // Windows are collected before Show, so a form that is still hidden is not among those
    // disabled.
    std::vector<HWND> disabled = DisableThreadWindows(nullptr);
    // Reset first so that a result left from an earlier run does not end the loop at once.
    ModalResult = mrNone;
    modal_ = true;
    Show();
    SetForegroundWindow(Handle());
    MSG msg;
    // Any handler that sets ModalResult ends the loop, for example a button or WM_CLOSE setting
    // mrCancel.
    while (ModalResult == mrNone) {
        if (GetMessageA(&msg, nullptr, 0, 0) <= 0) {
            // The quit request belongs to the outer loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            ModalResult = mrCancel;
            break;
        }
        if (IsDialogKey(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    // Enabled again before the hide, so that activation returns to them.
    EnableWindows(disabled);
    Hide();
    modal_ = false;
    // modal_ is cleared after the hide, so a WM_CLOSE arriving meanwhile still only sets the
    // result.
    return ModalResult;
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
    // Owned by the form the user works in, the box hands the activation back
    // to it when it closes; without an owner the system activates whatever
    // window comes next, often another program's.
    HWND owner = ActiveForm(*this);
    // The box disables its owner itself and enables it again before it goes,
    // which is what lets the activation return there; the others wait meanwhile.
    std::vector<HWND> disabled = DisableThreadWindows(owner);
    // The result is the id of the button the user pressed.
    int result = ::MessageBoxA(owner, Text.c_str(), Caption.c_str(), Flags);
    EnableWindows(disabled);
    return result;
}

void TApplication::ShowException(const std::exception& E) {
    // Reached from StdWndProc's handler as well, so it must not throw itself.
    MessageBox(E.what(), Title, MB_OK | MB_ICONERROR);
}

void TApplication::BringToFront() {
    HWND last = GetLastActivePopup(handle_);
    // A window left disabled, for example behind a modal form, is not brought forward, and then
    // nothing happens.
    if (last && IsWindowVisible(last) && IsWindowEnabled(last)) SetForegroundWindow(last);
}
