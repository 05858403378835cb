// BoxWatcher: a thread that finds this process's message boxes, reads their caption, text and owner, and presses OK.
#include "BoxWatcher.h"

#include <algorithm>

#include "FixtureClient.h"

namespace {

// EnumChildWindows callback: keeps in the string at Param the longest text of any Static child,
// which is taken as the box's message; returning TRUE visits every child.
BOOL CALLBACK LongestStatic(HWND Wnd, LPARAM Param) {
    auto* longest = reinterpret_cast<std::string*>(Param);
    char cls[32] = {}, text[512] = {};
    GetClassNameA(Wnd, cls, sizeof cls);
    GetWindowTextA(Wnd, text, sizeof text);
    if (lstrcmpiA(cls, "Static") == 0 && std::string(text).size() > longest->size()) *longest = text;
    return TRUE;
}

}  // namespace

// thread_ is the last member, so caption_, the flags and the vectors are all built before Watch
// starts on the new thread.
BoxWatcher::BoxWatcher(const char* Caption, DWORD CloseAfterMs)
    : caption_(Caption ? Caption : ""), anyCaption_(Caption == nullptr), closeAfterMs_(CloseAfterMs),
      thread_([this] { Watch(); }) {}

BoxWatcher::~BoxWatcher() { Stop(); }

std::vector<std::string> BoxWatcher::Texts() {
    Stop();
    return texts_;
}

std::vector<std::string> BoxWatcher::Captions() {
    Stop();
    return captions_;
}

std::vector<HWND> BoxWatcher::Owners() {
    Stop();
    return owners_;
}

// Joining before any vector is handed out means the watcher thread no longer writes to them; a
// second call finds the thread not joinable and returns at once.
void BoxWatcher::Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

// Scans all top-level windows every 20 ms until Stop sets stop_.
void BoxWatcher::Watch() {
    while (!stop_) {
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(this));
        Sleep(20);
    }
}

BOOL CALLBACK BoxWatcher::FindBox(HWND Wnd, LPARAM Param) {
    auto* self = reinterpret_cast<BoxWatcher*>(Param);
    DWORD pid = 0;
    GetWindowThreadProcessId(Wnd, &pid);
    char cls[32] = {}, caption[256] = {};
    GetClassNameA(Wnd, cls, sizeof cls);
    // Only visible windows of the dialog class "#32770" that belong to this process count as
    // boxes.
    if (pid != GetCurrentProcessId() || std::string(cls) != "#32770" || !IsWindowVisible(Wnd)) return TRUE;
    GetWindowTextA(Wnd, caption, sizeof caption);
    if (!self->anyCaption_ && self->caption_ != caption) return TRUE;
    // seen_ keeps a box from being recorded twice while it is still closing during a later scan.
    if (std::find(self->seen_.begin(), self->seen_.end(), Wnd) != self->seen_.end()) return TRUE;
    self->seen_.push_back(Wnd);
    self->captions_.push_back(caption);
    self->owners_.push_back(GetWindow(Wnd, GW_OWNER));
    self->Answer(Wnd);
    return TRUE;
}

// Runs on the watcher thread inside the enumeration, so scanning pauses until this box is gone or
// 2 seconds pass.
void BoxWatcher::Answer(HWND Box) {
    Sleep(closeAfterMs_);
    std::string longest;
    EnumChildWindows(Box, LongestStatic, reinterpret_cast<LPARAM>(&longest));
    texts_.push_back(longest);
    PostMessageA(Box, WM_COMMAND, IDOK, 0);
    WaitUntil([&] { return !IsWindow(Box); }, 2000);
}
