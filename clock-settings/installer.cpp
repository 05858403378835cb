// Finding the taskbar and its clock, hooking the clock library into the shell, and sending it settings.
#include "installer.h"

#include <tlhelp32.h>

#include "creg.h"

namespace {

constexpr DWORD kHookWait = 10000;
constexpr UINT kSendTimeout = 5000;
constexpr char kSettingsKey[] = "Software\\Quandrix\\Settings";

// The library beside this program, by full path: the shell loads it from there.
HMODULE LoadClockLibrary()
{
    char szPath[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return nullptr;
    char* pszSlash = strrchr(szPath, '\\');
    if (!pszSlash || pszSlash - szPath + sizeof "\\Quandrix.dll" > MAX_PATH)
        return nullptr;
    lstrcpyA(pszSlash, "\\Quandrix.dll");
    return LoadLibraryA(szPath);
}

}  // namespace

HWND FindTrayClock(HWND hwndTaskbar)
{
    HWND hwndNotify = FindWindowExA(hwndTaskbar, nullptr, "TrayNotifyWnd", nullptr);
    return hwndNotify ? FindWindowExA(hwndNotify, nullptr, "TrayClockWClass", nullptr) : nullptr;
}

HWND FindTaskbarWithClock(void)
{
    // Wine's own shell keeps a hidden "Shell_TrayWnd" without a clock; the
    // taskbar to hook is the one that carries the clock.
    for (HWND hwnd = FindWindowExA(nullptr, nullptr, "Shell_TrayWnd", nullptr); hwnd;
         hwnd = FindWindowExA(nullptr, hwnd, "Shell_TrayWnd", nullptr))
        if (FindTrayClock(hwnd))
            return hwnd;
    return nullptr;
}

BOOL IsClockInstalled(void)
{
    HANDLE hMutex = OpenMutexA(SYNCHRONIZE, FALSE, "QuandrixDllInstalled");
    if (!hMutex)
        return FALSE;
    CloseHandle(hMutex);
    return TRUE;
}

BOOL IsClockLibraryLoadedIn(HWND hwndTaskbar)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(hwndTaskbar, &pid);
    HANDLE hSnap = pid ? CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid) : INVALID_HANDLE_VALUE;
    if (hSnap == INVALID_HANDLE_VALUE)
        return FALSE;
    MODULEENTRY32 me{};
    me.dwSize = sizeof me;
    BOOL bFound = FALSE;
    for (BOOL bMore = Module32First(hSnap, &me); bMore && !bFound; bMore = Module32Next(hSnap, &me))
        bFound = lstrcmpiA(me.szModule, "Quandrix.dll") == 0;
    CloseHandle(hSnap);
    return bFound;
}

BOOL RunOnTaskbarThread(HWND hwndTaskbar, const char* pszProc)
{
    DWORD tid = GetWindowThreadProcessId(hwndTaskbar, nullptr);
    HANDLE hEvent = CreateEventA(nullptr, TRUE, FALSE, "QuandrixHookComplete");
    if (!tid || !hEvent)
        return FALSE;
    ResetEvent(hEvent);  // it may outlive an earlier run in another process
    BOOL bDone = FALSE;
    if (HMODULE hLib = LoadClockLibrary()) {
        auto proc = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(hLib, pszProc)));
        HHOOK hHook = proc ? SetWindowsHookExA(WH_GETMESSAGE, proc, hLib, tid) : nullptr;
        if (hHook) {
            // A message for the thread gets the hook, and so the procedure, called there.
            PostMessageA(hwndTaskbar, WM_NULL, 0, 0);
            bDone = WaitForSingleObject(hEvent, kHookWait) == WAIT_OBJECT_0;
            UnhookWindowsHookEx(hHook);
        }
        FreeLibrary(hLib);
    }
    CloseHandle(hEvent);
    return bDone;
}

BOOL SendClockSettings(HWND hwndClock, const ClockSettings* pcs)
{
    COPYDATASTRUCT cds{0, sizeof *pcs, const_cast<ClockSettings*>(pcs)};
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(hwndClock, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_ABORTIFHUNG,
                               kSendTimeout, &result) &&
           result;
}

void WriteClickCommands(const DWORD* pdwClick, const DWORD* pdwDblClick)
{
    cReg reg(HKEY_CURRENT_USER, kSettingsKey, nullptr);
    if (pdwClick)
        reg.WriteDword("ClickCommand", *pdwClick);
    if (pdwDblClick)
        reg.WriteDword("DblClickCommand", *pdwDblClick);
}

void ReadClickCommands(ClockSettings* pcs)
{
    cReg reg(HKEY_CURRENT_USER, kSettingsKey, nullptr);
    pcs->dwClickCommand = reg.ReadDword("ClickCommand", pcs->dwClickCommand);
    pcs->dwDblClickCommand = reg.ReadDword("DblClickCommand", pcs->dwDblClickCommand);
}

BOOL SendSettingsChanged(HWND hwndClock)
{
    UINT msg = RegisterWindowMessageA("QuandrixMsgSettingsChanged");
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(hwndClock, msg, 0, 0, SMTO_ABORTIFHUNG, kSendTimeout, &result) != 0;
}
