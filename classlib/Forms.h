#pragma once

#include "Classes.h"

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

protected:
    // A window of our own class, registered on first use under ClassName.
    void CreateOwnWindow(const char* ClassName, DWORD ExStyle, DWORD Style, HWND ParentWnd);
    // A system control (STATIC, BUTTON, SysListView32, ...) as child of Parent.
    void CreateControl(const char* ClassName, DWORD ExStyle, DWORD Style);

    virtual LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam);
    // Notifications that the parent forwards from WM_COMMAND and WM_NOTIFY.
    virtual void CommandNotify(WORD Code) { (void)Code; }
    virtual LRESULT Notify(NMHDR* Header) { (void)Header; return 0; }

private:
    static LRESULT CALLBACK StdWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
    TWinControl* parent_;
    HWND handle_ = nullptr;
};

// TForm: a top-level window whose Win32 class name is the form's class name,
// so other programs (and our own window rules) can tell the forms apart.
class TForm : public TWinControl {
public:
    TForm(TComponent* Owner, const char* ClassName, DWORD Style, DWORD ExStyle = 0);

    // Hides the form; closing the main form ends the message loop.
    void Close();

protected:
    LRESULT WndProc(UINT Msg, WPARAM WParam, LPARAM LParam) override;
};

// TApplication: the message loop, the forms and the last stop of exceptions.
class TApplication : public TComponent {
public:
    TApplication() : TComponent(nullptr) {}

    void Initialize();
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

    std::string Title;
    std::string HelpFile;
    TForm* MainForm = nullptr;
    bool ShowMainForm = true;
};

extern TApplication* Application;
