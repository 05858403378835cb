// The idle benchmark's floors: a program that only runs a 50 ms timer ("bare"),
// or one whose timer also reads the cursor position and the screen size
// ("screen"), or exactly what the input loop must read at every tick with the
// default settings ("defaults": the cursor position, the foreground window and
// its rectangle, with a shown window of its own in front, as Tolvex has its
// monitor). Runs until it is ended.
#include <windows.h>

#include <cstring>

namespace {

enum class Reads { None, CursorAndScreen, Defaults };

Reads reads = Reads::None;
volatile LONG_PTR sink = 0;  // keeps the reads from being optimised away

LRESULT CALLBACK FloorProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg != WM_TIMER || reads == Reads::None) return DefWindowProcA(Wnd, Msg, WParam, LParam);
    POINT p{};
    GetCursorPos(&p);
    if (reads == Reads::CursorAndScreen) {
        sink = p.x + p.y + GetSystemMetrics(SM_CXSCREEN) + GetSystemMetrics(SM_CYSCREEN);
    } else {
        RECT r{};
        if (HWND front = GetForegroundWindow()) GetWindowRect(front, &r);
        sink = p.x + p.y + r.left + r.top + r.right + r.bottom;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "screen") == 0) reads = Reads::CursorAndScreen;
    if (argc > 1 && std::strcmp(argv[1], "defaults") == 0) reads = Reads::Defaults;
    WNDCLASSA wc{};
    wc.lpfnWndProc = FloorProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TolvexIdleFloor";
    RegisterClassA(&wc);
    // A message-only window, as the program's own timers use.
    HWND wnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    if (!wnd || !SetTimer(wnd, 1, 50, nullptr)) return 1;
    if (reads == Reads::Defaults) {
        HWND front = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 160, 120, nullptr,
                                     nullptr, wc.hInstance, nullptr);
        if (!front) return 1;
        SetForegroundWindow(front);
    }
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}
