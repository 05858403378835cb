// TTrayIcon, one notification-area icon with a tip, mouse events and a popup menu.
#pragma once

#include <Classes.h>
#include <Controls.h>
#include <Graphics.h>
#include <Menus.h>

#include <shellapi.h>

#include <string>

// The messages of a tray icon's own window: the shell reports mouse actions on
// the icon with kTrayCallback (lParam = the mouse message), and an icon added
// without a tip posts itself kTrayReapply to send picture and tip once more.
constexpr UINT kTrayCallback = WM_USER + 1;
constexpr UINT kTrayReapply = WM_USER + 2;
constexpr size_t kMaxTrayTip = 62;

// TTrayIcon: one icon with a tip in the notification area, whose mouse
// actions become events and a popup menu. Each instance has a hidden message
// window of its own, so its icon id is always 0.
class TTrayIcon : public TComponent {
public:
    explicit TTrayIcon(TComponent* Owner);
    ~TTrayIcon() override;

    bool Active() const { return active_; }
    void SetActive(bool Value);
    bool ShowDesigning() const { return showDesigning_; }
    void SetShowDesigning(bool Value);
    TIcon* Icon() { return &icon_; }
    void SetIcon(TIcon* Value);
    const std::string& ToolTip() const { return toolTip_; }
    void SetToolTip(const std::string& Value);

    // The window the shell sends kTrayCallback to.
    HWND Handle() const { return wnd_; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnRightClick;
    // Not owned: it must outlive the icon or be cleared first.
    TPopupMenu* PopupMenu = nullptr;

    // Every add, modify and delete goes through this; the shell gives nothing
    // back to read, so a test puts an observer in its place.
    using TShellNotify = BOOL(WINAPI*)(DWORD Message, PNOTIFYICONDATAA Data);
    static TShellNotify ShellNotify;

protected:
    void FillIconData();
    bool AddIcon();
    bool ModifyIcon();
    bool DeleteIcon();
    void PopupAtCursor();

private:
    static LRESULT CALLBACK StdWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam);
    bool Designing() const { return (ComponentState() & csDesigning) != 0; }

    NOTIFYICONDATAA data_{};
    TIcon icon_;
    std::string toolTip_;
    HWND wnd_;
    bool active_ = false;
    bool showDesigning_ = false;
};
