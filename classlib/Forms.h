#pragma once

#include "Classes.h"

class TPopupMenu;

// TWinControl: an object that owns one window. Our own window classes get the
// object through lpCreateParams at WM_NCCREATE; for system controls the object
// is stored after creation. Either way GWLP_USERDATA leads back to it, and a
// parent hands WM_COMMAND and WM_NOTIFY to the child control they concern.
class TWinControl : public TComponent {
public:
    TWinControl(TComponent* Owner, TWinControl* Parent);
    ~TWinControl() override;

    HWND Handle() const { return handle_; }
    TWinControl* Parent() const { return parent_; }
    static TWinControl* FromHandle(HWND Wnd);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    int ClientWidth() const;
    int ClientHeight() const;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    bool Visible() const { return IsWindowVisible(handle_) != FALSE; }
    virtual void Show();
    virtual void Hide();

    std::string Caption() const;
    void SetCaption(const std::string& Text);

    // Opens on a right click (or the menu key) over this control or over any
    // control inside it that has no popup menu of its own.
    TPopupMenu* PopupMenu = nullptr;

protected:
    // A window of our own class, registered on first use under ClassName.
    void CreateOwnWindow(const char* ClassName, DWORD ExStyle, DWORD Style, HWND ParentWnd);
    // A system control (STATIC, BUTTON, SysListView32, ...) as child of Parent.
    void CreateControl(const char* ClassName, DWORD ExStyle, DWORD Style);

    virtual LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam);
    // Notifications that the parent forwards from WM_COMMAND and WM_NOTIFY.
    virtual void CommandNotify(WORD Code) { (void)Code; }
    virtual LRESULT Notify(NMHDR* Header) { (void)Header; return 0; }
    // Colours of a static child, asked by the parent; nullptr keeps the system's.
    virtual HBRUSH CtlColor(HDC DC) { (void)DC; return nullptr; }
    // The mouse cursor over the control; nullptr keeps the class cursor.
    virtual HCURSOR Cursor() const { return nullptr; }

private:
    static LRESULT CALLBACK StdWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
    // Opens the popup menu of the nearest control from Clicked up to this one.
    bool PopUpNearestMenu(HWND Clicked, LPARAM At);
    TWinControl* parent_;
    HWND handle_ = nullptr;
};

// TForm: a top-level window whose Win32 class name is the form's class name,
// so other programs (and our own window rules) can tell the forms apart.
class TForm : public TWinControl {
public:
    TForm(TComponent* Owner, const char* ClassName, DWORD Style, DWORD ExStyle = 0);

    // Runs OnClose, then hides the form; closing the main form ends the
    // message loop. An exception from OnClose leaves the form as it was.
    void Close();

    TNotifyEvent OnClose;
    TNotifyEvent OnShow;  // each time the window is shown
    TNotifyEvent OnHide;  // each time it is hidden

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
};

// TApplication: the message loop, the forms and the last stop of exceptions.
class TApplication : public TComponent {
public:
    TApplication() : TComponent(nullptr) {}

    // Makes the application's own hidden window, which owns every form made
    // after it, so the forms get no task-bar buttons of their own.
    void Initialize();
    HWND Handle() const { return handle_; }
    template <class T>
    void CreateForm(T*& Reference) {
        Reference = new T(this);
        if (!MainForm) MainForm = Reference;
    }
    void Run();
    void ProcessMessages();
    void Terminate() { PostQuitMessage(0); }

    // A modal message box on behalf of the application: the box disables the
    // application's windows while it shows.
    int MessageBox(const std::string& Text, const std::string& Caption, UINT Flags);
    void ShowException(const std::exception& E);
    // Makes the application's last active window the foreground window when
    // it is visible and enabled.
    void BringToFront();
    // Opens HelpFile at the topic JumpID: the contents first, then the jump.
    void HelpJump(const std::string& JumpID);
    // Stands in for the help viewer, which gets each request (HELP_CONTENTS,
    // or HELP_COMMAND with a macro) for File.
    using THelpViewer = void (*)(HWND Owner, const std::string& File, UINT Command, const std::string& Macro);
    static THelpViewer HelpViewer;

    std::string Title;
    std::string HelpFile;
    TForm* MainForm = nullptr;
    bool ShowMainForm = true;

private:
    HWND handle_ = nullptr;
};

extern TApplication* Application;
