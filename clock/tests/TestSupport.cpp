#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

void PumpMessages(DWORD ms)
{
    PumpUntil([] { return false; }, ms);
}

bool PumpUntil(const std::function<bool()>& pred, DWORD ms)
{
    DWORD start = GetTickCount();
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (pred())
            return true;
        DWORD elapsed = GetTickCount() - start;
        if (elapsed >= ms)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(ms - elapsed, 10), QS_ALLINPUT);
    }
}

bool ClockMutexExists()
{
    HANDLE h = OpenMutexA(SYNCHRONIZE, FALSE, "QuandrixDllInstalled");
    if (h)
        CloseHandle(h);
    return h != nullptr;
}

void FindShellClock(HWND taskbar, HWND& notify, HWND& clock)
{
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
    return path.substr(0, path.rfind('\\') + 1);
}

namespace {
std::map<HWND, MessageLog*> logs;

LRESULT CALLBACK LogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    MessageLog* log = logs[hwnd];
    log->entries.push_back({msg, wParam, lParam});
    LRESULT result;
    if (log->answer && log->answer(msg, wParam, lParam, &result))
        return result;
    return CallWindowProcA(log->pfnNext, hwnd, msg, wParam, lParam);
}
}  // namespace

void MessageLog::Attach(HWND h)
{
    hwnd = h;
    logs[h] = this;
    pfnNext = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LogProc)));
}

void MessageLog::Detach()
{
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

Pixels CaptureWindow(HWND hwnd)
{
    Pixels p;
    RECT rc;
    GetWindowRect(hwnd, &rc);
    p.cx = rc.right - rc.left;
    p.cy = rc.bottom - rc.top;
    if (p.cx <= 0 || p.cy <= 0)
        return p;
    HDC hdcScreen = GetWindowDC(hwnd);
    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), p.cx, -p.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP hbm = CreateDIBSection(hdcScreen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC hdcMem = CreateCompatibleDC(hdcScreen);
    HGDIOBJ old = SelectObject(hdcMem, hbm);
    BitBlt(hdcMem, 0, 0, p.cx, p.cy, hdcScreen, 0, 0, SRCCOPY);
    GdiFlush();
    p.px.resize(size_t(p.cx) * p.cy);
    const DWORD* src = static_cast<const DWORD*>(bits);
    for (size_t i = 0; i < p.px.size(); ++i) {
        DWORD v = src[i];  // 0x00RRGGBB in a 32-bit DIB
        p.px[i] = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    SelectObject(hdcMem, old);
    DeleteDC(hdcMem);
    DeleteObject(hbm);
    ReleaseDC(hwnd, hdcScreen);
    return p;
}

bool StartProgram(const std::string& commandLine, PROCESS_INFORMATION* pPi)
{
    // Wine now and then fails a CreateProcess on a busy machine; a moment later it works.
    for (int attempt = 0; attempt < 5; attempt++) {
        if (attempt > 0)
            Sleep(200);
        STARTUPINFOA si{};
        si.cb = sizeof si;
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
    DWORD code = DWORD(-1);
    if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return int(code);
}
