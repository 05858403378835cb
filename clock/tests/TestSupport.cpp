// Helpers shared by the clock's test programs: message pumps, the stand-in shell, input, captures.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

void PumpMessages(DWORD ms)
{
    // A predicate that never holds makes PumpUntil run for the whole ms and return false.
    PumpUntil([] { return false; }, ms);
}

bool PumpUntil(const std::function<bool()>& pred, DWORD ms)
{
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        // All queued messages are dispatched before pred is checked.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (pred())
            return true;
        // Unsigned subtraction stays right when the tick count wraps.
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms)
            return false;
        // Waits at most 10 ms and wakes early on input, so pred is rechecked at least that often;
        // with ms 25 and 20 elapsed it waits 5.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(ms - elapsed, 10), QS_ALLINPUT);
    }
}

bool ClockMutexExists()
{
    // Opened only to test that the mutex exists, then closed at once.
    HANDLE h = OpenMutexA(SYNCHRONIZE, FALSE, "QuandrixDllInstalled");
    if (h)
        CloseHandle(h);
    return h != nullptr;
}

void FindShellClock(HWND taskbar, HWND& notify, HWND& clock)
{
    // A failed ASSERT returns from this helper only, and the calling test goes on.
    ASSERT_NE(taskbar, nullptr);
    // Wine's own desktop keeps a hidden taskbar window; ours, top-most, must come first.
    ASSERT_EQ(FindWindowA("Shell_TrayWnd", nullptr), taskbar);
    notify = FindWindowExA(taskbar, nullptr, "TrayNotifyWnd", nullptr);
    clock = FindWindowExA(notify, nullptr, "TrayClockWClass", nullptr);
    ASSERT_NE(clock, nullptr);
}

std::string ProgramFolder()
{
    char sz[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, sz, MAX_PATH);
    std::string path(sz, n);
    // Keeps everything up to the last backslash, so C:\t\a.exe gives C:\t\. With no backslash,
    // rfind's npos plus one is 0 and the result is empty.
    return path.substr(0, path.rfind('\\') + 1);
}

void StartShellProcess(PROCESS_INFORMATION& shell, HWND& taskbar, HWND& clock)
{
    ASSERT_TRUE(StartProgram("\"" + ProgramFolder() + "ShellTaskbar.exe\"", &shell));
    ASSERT_TRUE(PumpUntil(
        [&] {
            // Shown once its windows are made and laid out.
            taskbar = FindWindowA("Shell_TrayWnd", nullptr);
            DWORD pid = 0;
            GetWindowThreadProcessId(taskbar, &pid);
            // The first Shell_TrayWnd may belong to another process; the id and visibility checks
            // wait, up to 10 s, for this shell's own shown taskbar.
            return pid == shell.dwProcessId && IsWindowVisible(taskbar);
        },
        10000));
    HWND notify = FindWindowExA(taskbar, nullptr, "TrayNotifyWnd", nullptr);
    clock = FindWindowExA(notify, nullptr, "TrayClockWClass", nullptr);
    ASSERT_NE(clock, nullptr);
}

void StopShellProcess(PROCESS_INFORMATION& shell, HWND taskbar)
{
    if (!shell.hProcess)
        return;
    // Asks the shell to close, and after 5 s ends it by force with exit code 1.
    PostMessageA(taskbar, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(shell.hProcess, 5000) != WAIT_OBJECT_0)
        TerminateProcess(shell.hProcess, 1);
    CloseHandle(shell.hThread);
    CloseHandle(shell.hProcess);
}

void HookClockLibrary(HMODULE& lib, HOOKPROC& unhookProc)
{
    lib = LoadLibraryA((ProgramFolder() + "Quandrix.dll").c_str());
    ASSERT_NE(lib, nullptr);
    auto hookProc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(lib, "QuandrixHookProc")));
    unhookProc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(lib, "QuandrixUnhookProc")));
    ASSERT_TRUE(hookProc && unhookProc);
    // The hook procedure is called directly in this thread with HC_ACTION and zero wParam and
    // lParam.
    hookProc(HC_ACTION, 0, 0);
}

TEXTMETRICA MetricsOf(HFONT hFont)
{
    HDC hdc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, hFont);
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    // The old object goes back before the font is deleted, because a font still selected into a DC
    // must not be deleted.
    SelectObject(hdc, old);
    DeleteObject(hFont);
    ReleaseDC(nullptr, hdc);
    return tm;
}

namespace {
// Maps each attached window to its log, so the single LogProc can find the MessageLog a message
// belongs to.
std::map<HWND, MessageLog*> logs;

LRESULT CALLBACK LogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    MessageLog* log = logs[hwnd];
    log->entries.push_back({msg, wParam, lParam});
    LRESULT result;
    // When answer returns true, its result goes back to the sender and the earlier window
    // procedure never sees the message.
    if (log->answer && log->answer(msg, wParam, lParam, &result))
        return result;
    return CallWindowProcA(log->pfnNext, hwnd, msg, wParam, lParam);
}
}  // namespace

void MessageLog::Attach(HWND h)
{
    hwnd = h;
    // Registered before the swap, so messages that reach LogProc right after it find their log.
    logs[h] = this;
    pfnNext = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LogProc)));
}

void MessageLog::Detach()
{
    // The procedure is restored only while the window exists, but the map entry is removed in
    // every case.
    if (hwnd && IsWindow(hwnd))
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnNext));
    logs.erase(hwnd);
    hwnd = nullptr;
}

WNDPROC MessageLog::OwnProc() const
{
    return LogProc;
}

int MessageLog::Count(UINT msg) const
{
    int n = 0;
    for (const Entry& e : entries)
        n += e.msg == msg;
    return n;
}

int MessageLog::Count(UINT msg, WPARAM wParam) const
{
    int n = 0;
    for (const Entry& e : entries)
        n += e.msg == msg && e.wParam == wParam;
    return n;
}

namespace {
// The pixels of rc of a device context.
Pixels CaptureDC(HDC hdcSource, const RECT& rc)
{
    Pixels p;
    p.cx = rc.right - rc.left;
    p.cy = rc.bottom - rc.top;
    // A zero or negative size gives cx and cy with no pixels.
    if (p.cx <= 0 || p.cy <= 0)
        return p;
    BITMAPINFO bmi{};
    // A negative height makes the DIB top-down, with row 0 at the top, as At expects.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), p.cx, -p.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP hbm = CreateDIBSection(hdcSource, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC hdcMem = CreateCompatibleDC(hdcSource);
    HGDIOBJ old = SelectObject(hdcMem, hbm);
    BitBlt(hdcMem, 0, 0, p.cx, p.cy, hdcSource, rc.left, rc.top, SRCCOPY);
    // GdiFlush makes the BitBlt finish before the bits are read directly.
    GdiFlush();
    p.px.resize(size_t(p.cx) * p.cy);
    const DWORD* src = static_cast<const DWORD*>(bits);
    for (size_t i = 0; i < p.px.size(); ++i) {
        DWORD v = src[i];  // 0x00RRGGBB in a 32-bit DIB
        // Red and blue trade places: a DIB red of 0x00FF0000 becomes RGB(255, 0, 0), stored as
        // 0x000000FF.
        p.px[i] = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    SelectObject(hdcMem, old);
    DeleteDC(hdcMem);
    DeleteObject(hbm);
    return p;
}
}  // namespace

Pixels CaptureWindow(HWND hwnd)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    // A window DC's origin is the window's top-left corner, so (300, 200)-(500, 230) becomes (0,
    // 0)-(200, 30).
    OffsetRect(&rc, -rc.left, -rc.top);
    HDC hdcWindow = GetWindowDC(hwnd);
    Pixels p = CaptureDC(hdcWindow, rc);
    ReleaseDC(hwnd, hdcWindow);
    return p;
}

Pixels CaptureScreen(const RECT& rc)
{
    HDC hdcScreen = GetDC(nullptr);
    Pixels p = CaptureDC(hdcScreen, rc);
    ReleaseDC(nullptr, hdcScreen);
    return p;
}

BannerColumn ReadBannerColumn(HWND hwndMenu)
{
    const COLORREF navy = RGB(0, 0, 128), yellow = RGB(255, 255, 0), white = RGB(255, 255, 255);
    constexpr int kPictureHeight = 120, kTopRow = 6;
    BannerColumn col;
    RECT rc;
    if (!GetWindowRect(hwndMenu, &rc) || rc.bottom - rc.top <= kPictureHeight + kTopRow)
        return col;
    // The run is looked for with the screen's own pixel reads, along one row.
    HDC hdcScreen = GetDC(nullptr);
    // Scans at most the first 60 columns of row 6. Navy from x 3 to 22 gives left 3 and right 23,
    // and navy still running at the end leaves right at -1.
    for (int x = 0; x < std::min(60, int(rc.right - rc.left)); ++x) {
        const bool isNavy = GetPixel(hdcScreen, rc.left + x, rc.top + kTopRow) == navy;
        if (isNavy && col.left < 0)
            col.left = x;
        if (!isNavy && col.left >= 0) {
            col.right = x;
            break;
        }
    }
    ReleaseDC(nullptr, hdcScreen);
    if (col.right < 0)
        return {};
    Pixels shot = CaptureScreen(rc);
    const int pictureTop = shot.cy - kPictureHeight;
    // Rows from 6 stop 4 rows above the picture: with cy 300, pictureTop is 180, and rows 6 to 175
    // give rows 170.
    for (int y = kTopRow; y < pictureTop - 4; ++y) {
        bool allNavy = true;
        for (int x = col.left; x < col.right; ++x)
            allNavy = allNavy && shot.At(x, y) == navy;
        ++col.rows;
        col.navyRows += allNavy;
    }
    for (int y = pictureTop; y < shot.cy; ++y)
        for (int x = col.left; x < col.right; ++x) {
            col.yellow += shot.At(x, y) == yellow;
            col.white += shot.At(x, y) == white;
        }
    return col;
}

bool StartProgram(const std::string& commandLine, PROCESS_INFORMATION* pPi)
{
    // Wine now and then fails a CreateProcess on a busy machine; a moment later it works.
    for (int attempt = 0; attempt < 5; attempt++) {
        if (attempt > 0)
            Sleep(200);
        STARTUPINFOA si{};
        si.cb = sizeof si;
        // Copied on each try, since CreateProcessA may write into its command-line buffer.
        std::string cmd = commandLine;
        if (CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, pPi))
            return true;
        fprintf(stderr, "CreateProcess failed (error %lu): %s\n", GetLastError(), commandLine.c_str());
    }
    return false;
}

int RunProgram(const std::string& commandLine, DWORD timeoutMs)
{
    PROCESS_INFORMATION pi{};
    if (!StartProgram(commandLine, &pi))
        return -1;
    // Stays -1 when the program times out and is ended, so a timeout, a failed start and an exit
    // code of -1 all return -1.
    DWORD code = DWORD(-1);
    if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return int(code);
}

void Key(WORD vk, bool ctrl, bool shift)
{
    std::vector<INPUT> in;
    auto add = [&](WORD k, DWORD flags) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        i.ki.dwFlags = flags;
        in.push_back(i);
    };
    if (ctrl)
        add(VK_CONTROL, 0);
    if (shift)
        add(VK_SHIFT, 0);
    // Modifiers go down before the key and come up after it in reverse order, so Ctrl+Shift+C
    // makes six events.
    add(vk, 0);
    add(vk, KEYEVENTF_KEYUP);
    if (shift)
        add(VK_SHIFT, KEYEVENTF_KEYUP);
    if (ctrl)
        add(VK_CONTROL, KEYEVENTF_KEYUP);
    SendInput(UINT(in.size()), in.data(), sizeof(INPUT));
}

void Mouse(DWORD flags)
{
    INPUT i{};
    i.type = INPUT_MOUSE;
    i.mi.dwFlags = flags;
    SendInput(1, &i, sizeof i);
}

std::string ClipboardText()
{
    std::string text;
    // The text "<no clipboard>" tells a failed open apart from the empty text returned when there
    // is no CF_TEXT data.
    if (!OpenClipboard(nullptr))
        return "<no clipboard>";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(h))) {
            text = p;
            GlobalUnlock(h);
        }
    }
    CloseClipboard();
    return text;
}
