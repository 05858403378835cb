#include "Forms.h"

#include <commctrl.h>
#include <windowsx.h>

#include "Menus.h"

TApplication* Application = new TApplication;

TWinControl::TWinControl(TComponent* Owner, TWinControl* Parent) : TComponent(Owner), parent_(Parent) {}

TWinControl::~TWinControl() {
    // A parent destroyed first has taken this window along already.
    if (handle_ && IsWindow(handle_) && FromHandle(handle_) == this) DestroyWindow(handle_);
}

TWinControl* TWinControl::FromHandle(HWND Wnd) {
    return Wnd ? reinterpret_cast<TWinControl*>(GetWindowLongPtrA(Wnd, GWLP_USERDATA)) : nullptr;
}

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
    CreateWindowExA(ExStyle, ClassName, "", Style, 0, 0, 0, 0, ParentWnd, nullptr, instance, this);
    if (!handle_) throw Exception(std::string("Cannot create window of class ") + ClassName);
}

void TWinControl::CreateControl(const char* ClassName, DWORD ExStyle, DWORD Style) {
    handle_ = CreateWindowExA(ExStyle, ClassName, "", Style | WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                              parent_ ? parent_->Handle() : nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!handle_) throw Exception(std::string("Cannot create control of class ") + ClassName);
    SetWindowLongPtrA(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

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

LRESULT TWinControl::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case WM_COMMAND:
        if (LParam) {
            auto child = reinterpret_cast<HWND>(LParam);
            if (TWinControl* control = FromHandle(child); control && GetParent(child) == handle_) {
                control->CommandNotify(HIWORD(WParam));
                return 0;
            }
        }
        break;
    case WM_CTLCOLORSTATIC:
        if (TWinControl* control = FromHandle(reinterpret_cast<HWND>(LParam)); control && GetParent(reinterpret_cast<HWND>(LParam)) == handle_)
            if (HBRUSH brush = control->CtlColor(reinterpret_cast<HDC>(WParam))) return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_SETCURSOR:
        if (TWinControl* control = FromHandle(reinterpret_cast<HWND>(WParam)); control && GetParent(reinterpret_cast<HWND>(WParam)) == handle_)
            if (HCURSOR cursor = control->Cursor()) {
                SetCursor(cursor);
                return TRUE;
            }
        break;
    case WM_CONTEXTMENU:
        // Passed up from the window clicked; the nearest one with a menu opens it.
        for (auto wnd = reinterpret_cast<HWND>(WParam); wnd; wnd = wnd == handle_ ? nullptr : GetParent(wnd))
            if (TWinControl* control = FromHandle(wnd); control && control->PopupMenu) {
                POINT at{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
                if (LParam == -1) {  // from the keyboard: at the control's corner
                    RECT r;
                    GetWindowRect(wnd, &r);
                    at = {r.left, r.top};
                }
                control->PopupMenu->Popup(at.x, at.y);
                return 0;
            }
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(LParam);
        if (TWinControl* control = FromHandle(header->hwndFrom); control && GetParent(header->hwndFrom) == handle_)
            return control->Notify(header);
        break;
    }
    }
    return DefWindowProcA(handle_, Msg, WParam, LParam);
}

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

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    SetWindowPos(handle_, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWinControl::Show() { ShowWindow(handle_, SW_SHOW); }

void TWinControl::Hide() { ShowWindow(handle_, SW_HIDE); }

std::string TWinControl::Caption() const {
    std::string text(GetWindowTextLengthA(handle_) + 1, '\0');
    text.resize(GetWindowTextA(handle_, text.data(), static_cast<int>(text.size())));
    return text;
}

void TWinControl::SetCaption(const std::string& Text) { SetWindowTextA(handle_, Text.c_str()); }

TForm::TForm(TComponent* Owner, const char* ClassName, DWORD Style, DWORD ExStyle) : TWinControl(Owner, nullptr) {
    CreateOwnWindow(ClassName, ExStyle, Style & ~WS_VISIBLE, Application->Handle());
}

void TForm::Close() {
    if (OnClose) OnClose(this);
    Hide();
    if (Application->MainForm == this) Application->Terminate();
}

LRESULT TForm::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_CLOSE) {
        Close();
        return 0;
    }
    if (Msg == WM_SHOWWINDOW) {
        // Sent for ShowWindow calls only (LParam 0), not when an owner is minimised.
        if (LParam == 0 && WParam && OnShow) OnShow(this);
        if (LParam == 0 && !WParam && OnHide) OnHide(this);
    }
    return TWinControl::WndProc(Msg, WParam, LParam);
}

void TApplication::Initialize() {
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
    return root && (GetWindowLongA(root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && IsDialogMessageA(root, &Msg);
}

}  // namespace

void TApplication::Run() {
    if (MainForm && ShowMainForm) MainForm->Show();
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogKey(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void TApplication::ProcessMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (IsDialogKey(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
    return ::MessageBoxA(nullptr, Text.c_str(), Caption.c_str(), Flags | MB_TASKMODAL);
}

void TApplication::ShowException(const std::exception& E) {
    MessageBox(E.what(), Title, MB_OK | MB_ICONERROR);
}

void TApplication::BringToFront() {
    HWND last = GetLastActivePopup(handle_);
    if (last && IsWindowVisible(last) && IsWindowEnabled(last)) SetForegroundWindow(last);
}
