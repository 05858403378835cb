// TWinControl, TForm and TApplication.
#pragma once

#include "Controls.h"
#include "Graphics.h"

// TWinControl: a control that owns one window. Our own window classes get the
// object through lpCreateParams at WM_NCCREATE; for system controls the object
// is stored after creation. Either way GWLP_USERDATA leads back to it, and a
// parent hands WM_COMMAND and WM_NOTIFY to the child control they concern.
// A window of our own class also hosts graphic controls: it paints them in
// their order and routes the mouse to the top-most one under it.
class TWinControl : public TControl {
public:
    TWinControl(TComponent* Owner, TWinControl* Parent);
    ~TWinControl() override;

    HWND Handle() const { return handle_; }
    static TWinControl* FromHandle(HWND Wnd);
    void SetParent(TWinControl* Value) override;

    int Left() const override;
    int Top() const override;
    int Width() const override;
    int Height() const override;
    int ClientWidth() const;
    int ClientHeight() const;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    // Sizes the window so that its client area is AWidth x AHeight.
    void SetClientSize(int AWidth, int AHeight);
    POINT ClientToScreen(POINT Point) const override;

    bool Visible() const override;
    void SetVisible(bool Value) override;
    bool Enabled() const override;
    void SetEnabled(bool Value) override;

    std::string Caption() const override;
    void SetCaption(const std::string& Text) override;

    void BringToFront() override;
    void Invalidate() override;
    void InvalidateRect(const RECT& Rect);

    // The child controls, windowed and graphic, in their order.
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int Index) const { return controls_[Index]; }
    // The top-most visible, enabled graphic control at a client point, or nullptr.
    TControl* ControlAtPos(POINT Point) const;
    // Lays out the aligned child controls in the client area.
    void Realign();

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
    // The window's own pixels under its graphic controls; the colour by default.
    virtual void PaintWindow(TCanvas& Canvas);
    // Set by a control that draws its window itself even without graphic controls.
    bool PaintsItself = false;

private:
    friend class TControl;
    static LRESULT CALLBACK StdWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
    void InsertControl(TControl* Control);
    void RemoveControl(TControl* Control);
    void ControlToFront(TControl* Control);
    // A child's bounds, visibility or hint changed: its hint and the layout follow.
    void ControlChanged(TControl* Control);
    bool HostsGraphics() const;
    void PaintHosted();
    bool RouteMouse(UINT Msg, WPARAM WParam, LPARAM LParam);
    // Takes the hint of a pressed child away until the mouse leaves it (nullptr: gives it back).
    void QuietHint(TControl* Control);
    TControl* MouseTarget(POINT Point);
    bool PopupContextMenu(WPARAM WParam, LPARAM LParam);

    HWND handle_ = nullptr;
    std::vector<TControl*> controls_;
    TControl* captured_ = nullptr;  // took the left press; gets the mouse until its release
    TControl* hovered_ = nullptr;
    HWND tips_ = nullptr;           // the hints of the child controls
    TControl* quietHint_ = nullptr; // pressed: no hint until the mouse leaves it
    bool aligning_ = false;
};

// Modal results: how a modal form ended.
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

// TForm: a top-level window whose Win32 class name is the form's class name,
// so other programs (and our own window rules) can tell the forms apart.
class TForm : public TWinControl {
public:
    TForm(TComponent* Owner, const char* ClassName, DWORD Style, DWORD ExStyle = 0);

    // Runs OnClose, then hides the form; closing the main form ends the
    // message loop. An exception from OnClose leaves the form as it was.
    void Close();
    // Shows the form and runs the messages, the thread's other windows
    // disabled, until ModalResult is set (by a button with a modal result, or
    // mrCancel by closing the form); hides it and answers ModalResult.
    int ShowModal();
    int ModalResult = mrNone;

    TNotifyEvent OnClose;
    TNotifyEvent OnShow;  // each time the window is shown
    TNotifyEvent OnHide;  // each time it is hidden
    TNotifyEvent OnActivate;    // it became the active window
    TNotifyEvent OnDeactivate;  // it stopped being the active window

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;

private:
    bool modal_ = false;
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

    // A modal message box on behalf of the application, owned by the form the
    // user works in (the active one, else the one active last, else the shown
    // main form): the box disables the application's windows while it shows,
    // and that form is active again once it is closed.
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
