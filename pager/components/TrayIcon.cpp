// TTrayIcon: adding, changing and removing its notification-area icon, and turning its mouse actions into events.
#include "TrayIcon.h"

#include <Forms.h>

#include <cstring>

namespace {
const char kTrayWindowClass[] = "TTrayIconWindow";
}

TTrayIcon::TShellNotify TTrayIcon::ShellNotify = Shell_NotifyIconA;

TTrayIcon::TTrayIcon(TComponent* Owner) : TComponent(Owner) {
    wnd_ = AllocateHWnd(kTrayWindowClass, StdWndProc, this);
    if (!wnd_) throw Exception("Cannot create a tray icon window");
}

TTrayIcon::~TTrayIcon() {
    if (Designing() ? showDesigning_ : active_) DeleteIcon();
    DestroyWindow(wnd_);
}

void TTrayIcon::SetActive(bool Value) {
    if (Value == active_) return;
    active_ = Value;
    if (Designing()) return;
    if (Value)
        AddIcon();
    else
        DeleteIcon();
}

void TTrayIcon::SetShowDesigning(bool Value) {
    // At run time the flag is not even stored, so it always reads false there.
    if (!Designing() || Value == showDesigning_) return;
    showDesigning_ = Value;
    if (Value)
        AddIcon();
    else
        DeleteIcon();
}

void TTrayIcon::SetIcon(TIcon* Value) {
    if (Value == &icon_) return;
    if (Value)
        icon_.Assign(*Value);
    else
        icon_.SetHandle(nullptr);
    ModifyIcon();
}

void TTrayIcon::SetToolTip(const std::string& Value) {
    toolTip_ = Value.substr(0, kMaxTrayTip);
    ModifyIcon();
}

void TTrayIcon::FillIconData() {
    data_ = {};
    // The oldest layout of the record: every shell version accepts it, and it
    // holds all the fields we fill.
    data_.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data_.hWnd = wnd_;
    data_.uID = 0;
    data_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data_.uCallbackMessage = kTrayCallback;
    data_.hIcon = icon_.Handle();
    std::memcpy(data_.szTip, toolTip_.c_str(), toolTip_.size() + 1);
}

bool TTrayIcon::AddIcon() {
    FillIconData();
    bool added = ShellNotify(NIM_ADD, &data_) != FALSE;
    // Added before its tip was set: send picture and tip once the message
    // loop runs, by when they have been given.
    if (toolTip_.empty()) PostMessageA(wnd_, kTrayReapply, 0, 0);
    return added;
}

bool TTrayIcon::ModifyIcon() {
    FillIconData();
    if (!active_) return true;
    return ShellNotify(NIM_MODIFY, &data_) != FALSE;
}

bool TTrayIcon::DeleteIcon() { return ShellNotify(NIM_DELETE, &data_) != FALSE; }

void TTrayIcon::PopupAtCursor() {
    POINT at{};
    GetCursorPos(&at);
    if (PopupMenu) {
        SetForegroundWindow(PopupMenu->Handle());
        Application->ProcessMessages();
        PopupMenu->Popup(at.x, at.y);
    }
    if (OnRightClick) OnRightClick(this, mbRight, 0, at.x, at.y);
}

LRESULT CALLBACK TTrayIcon::StdWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    auto* self = reinterpret_cast<TTrayIcon*>(GetWindowLongPtrA(Wnd, GWLP_USERDATA));
    if (!self) return DefWindowProcA(Wnd, Msg, WParam, LParam);
    try {
        return self->WndProc(Msg, WParam, LParam);
    } catch (const std::exception& e) {
        Application->ShowException(e);
        return 0;
    }
}

LRESULT TTrayIcon::WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    switch (Msg) {
    case kTrayReapply:
        SetToolTip(toolTip_);
        return 0;
    case kTrayCallback:
        switch (LParam) {
        case WM_LBUTTONUP:
            if (OnClick) OnClick(this);
            break;
        case WM_LBUTTONDBLCLK:
            if (OnDblClick) OnDblClick(this);
            break;
        case WM_RBUTTONUP:
            PopupAtCursor();
            break;
        }
        return 0;
    }
    return DefWindowProcA(wnd_, Msg, WParam, LParam);
}
