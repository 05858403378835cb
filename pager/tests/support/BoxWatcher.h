// BoxWatcher, which reads and closes message boxes that appear during a test.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// Watches for message boxes of this process while an action runs, optionally
// only those with a given caption: keeps each one's caption, text and owner
// window, then presses its OK button.
class BoxWatcher {
public:
    // CloseAfterMs leaves each box open a while, so that its message loop runs.
    explicit BoxWatcher(const char* Caption = nullptr, DWORD CloseAfterMs = 0);
    ~BoxWatcher();
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    // Both stop the watch first, so no box is read while they answer.
    std::vector<std::string> Texts();
    std::vector<std::string> Captions();
    std::vector<HWND> Owners();

private:
    void Stop();
    void Watch();
    static BOOL CALLBACK FindBox(HWND Wnd, LPARAM Param);
    void Answer(HWND Box);

    const std::string caption_;
    const bool anyCaption_;
    const DWORD closeAfterMs_;
    std::atomic<bool> stop_{false};
    std::vector<HWND> seen_;
    std::vector<std::string> captions_;
    std::vector<std::string> texts_;
    std::vector<HWND> owners_;
    std::thread thread_;
};
