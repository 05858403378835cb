// FixtureClient, the driver of another process's test windows, and shared window helpers.
#pragma once

#include <windows.h>

#include <string>

// Drives the fixture program: windows of another process, made, frozen,
// resumed and closed on request. Quitting the fixture closes its windows.
class FixtureClient {
public:
    FixtureClient();
    ~FixtureClient();
    FixtureClient(const FixtureClient&) = delete;
    FixtureClient& operator=(const FixtureClient&) = delete;

    // Flags: v visible, m minimised, n answers WM_NULL with 1.
    HWND New(const std::string& Flags, int X, int Y, int W, int H, const std::string& ClassName,
             const std::string& Caption = "fixture window");
    HWND Visible(int X, int Y, const std::string& ClassName = "FixtureWindow") { return New("v", X, Y, 200, 150, ClassName); }
    void Hang(HWND Wnd);
    void Resume(HWND Wnd);
    void Close(HWND Wnd);

private:
    std::string Call(const std::string& Command);
    HANDLE process_ = nullptr;
    HANDLE toChild_ = nullptr;
    HANDLE fromChild_ = nullptr;
};

RECT WindowRect(HWND Wnd);
POINT WindowPos(HWND Wnd);
// A window of this process at (0, 0) whose messages go to Proc; the class is
// registered on first use.
HWND OwnWindow(const char* ClassName, WNDPROC Proc, DWORD Style, int W, int H, const char* Caption = "");
// Raises Wnd and makes it the foreground window; whether it became so.
bool BringToFront(HWND Wnd);
// Waits up to TimeoutMs, pumping our own messages, until Done() holds.
bool WaitUntil(const auto& Done, DWORD TimeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        if (Done()) return true;
        if (GetTickCount() - start > TimeoutMs) return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        Sleep(10);
    }
}
