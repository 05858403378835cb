// The idle benchmark's floors: a program that only runs a 50 ms timer ("bare"),
// or one whose timer also makes the reads the input loop must make at every
// tick with the default settings ("reads": the cursor position and the
// screen size). Runs until it is ended.
#include <windows.h>

#include <cstring>

namespace {

bool withReads = false;
volatile LONG sink = 0;  // keeps the reads from being optimised away

LRESULT CALLBACK FloorProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam) {
    if (Msg == WM_TIMER && withReads) {
        POINT p{};
        GetCursorPos(&p);
        sink = p.x + p.y + GetSystemMetrics(SM_CXSCREEN) + GetSystemMetrics(SM_CYSCREEN);
        return 0;
    }
    return DefWindowProcA(Wnd, Msg, WParam, LParam);
}

}  // namespace

int main(int argc, char** argv) {
    withReads = argc > 1 && std::strcmp(argv[1], "reads") == 0;
    WNDCLASSA wc{};
    wc.lpfnWndProc = FloorProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TolvexIdleFloor";
    RegisterClassA(&wc);
    // A message-only window, as the program's own timers use.
    HWND wnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    if (!wnd || !SetTimer(wnd, 1, 50, nullptr)) return 1;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}
