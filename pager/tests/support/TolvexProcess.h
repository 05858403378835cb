// Tolvex.exe run as a process of its own in a scratch working folder, and the helpers that read its windows.
#pragma once

#include <windows.h>

#include <string>

// A scratch working folder, removed again with everything in it.
struct WorkFolder {
    WorkFolder();
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    std::string operator/(const std::string& Name) const { return Path + "\\" + Name; }
    // The mandatory skin, a plain grey picture with the skin's default layout.
    void AddSilverPair() const;
    std::string Path;
};

std::string WindowText(HWND Wnd);

// Tolvex.exe running in a working folder of its own; ended from outside when
// it still runs at the end.
class Tolvex {
public:
    explicit Tolvex(const WorkFolder& Folder);
    ~Tolvex();
    Tolvex(const Tolvex&) = delete;
    Tolvex& operator=(const Tolvex&) = delete;

    bool Running() const;
    bool Ended(DWORD TimeoutMs) const;
    HWND Window(const char* ClassName) const;
    // Up once the last form exists and the program pumps messages. The first
    // pump may run inside the monitor's showing, before the monitor is visible.
    bool Started() const;
    // The monitor's showing at start has ended.
    bool MonitorShown() const;
    HWND MessageBox(DWORD TimeoutMs = 0) const;
    static std::string BoxText(HWND Box);
    static void PressOk(HWND Box) { PostMessageA(Box, WM_COMMAND, IDOK, 0); }
    void EndSession(WPARAM Ends) const { PostMessageA(Window("TOlv"), WM_ENDSESSION, Ends, 0); }
    // Ends the process at once, as a user's task manager would, and waits until it is gone.
    void Kill();

private:
    PROCESS_INFORMATION pi_{};
};
