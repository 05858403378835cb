// The settings program's entry: parse the options, install or remove the clock, send its settings, exit with a code.
#include <cstdio>

#include "installer.h"
#include "options.h"

namespace {

enum ExitCode { kOk = 0, kBadOptions = 1, kNoTaskbar = 2, kHookFailed = 3, kNotInstalled = 4, kSendFailed = 5,
                kRestartShell = 6 };

// A GUI program: errors go to the standard error a terminal gave us, if any.
int Fail(ExitCode code, const char* pszMessage)
{
    HANDLE hErr = GetStdHandle(STD_ERROR_HANDLE);
    if (hErr && hErr != INVALID_HANDLE_VALUE) {
        DWORD written;
        WriteFile(hErr, pszMessage, lstrlenA(pszMessage), &written, nullptr);
        WriteFile(hErr, "\n", 1, &written, nullptr);
    }
    return code;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char szModule[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, szModule, MAX_PATH);
    SettingsOptions opts;
    char szError[256];
    if (!ParseSettingsOptions(SkipProgramName(GetCommandLineA(), szModule), &opts, szError, sizeof szError)) {
        char szMessage[1024];
        snprintf(szMessage, sizeof szMessage, "%s\n\n%s", szError, kUsage);
        return Fail(kBadOptions, szMessage);
    }

    HWND hwndTaskbar = FindTaskbarWithClock();
    if (!hwndTaskbar)
        return Fail(kNoTaskbar, "No taskbar (\"Shell_TrayWnd\") with a clock is running.");

    if (opts.bUninstall) {
        if (!IsClockInstalled())
            return Fail(kNotInstalled, "Quandrix is not installed in the taskbar: there is nothing to remove.");
        return RunOnTaskbarThread(hwndTaskbar, "QuandrixUnhookProc") ? kOk
                                                                     : Fail(kHookFailed, "The clock did not answer.");
    }

    BOOL bWasInstalled = IsClockInstalled();
    if (!bWasInstalled) {
        if (IsClockLibraryLoadedIn(hwndTaskbar))
            return Fail(kRestartShell, "Quandrix was taken out of this taskbar earlier and the shell still holds its "
                                       "library. Restart the shell (the taskbar) to install Quandrix again.");
        if (!RunOnTaskbarThread(hwndTaskbar, "QuandrixHookProc"))
            return Fail(kHookFailed, "The clock library could not be hooked into the taskbar.");
        if (!IsClockInstalled())
            return Fail(kNotInstalled, "The taskbar has no clock the library could take over.");
    } else if (!opts.bAnySetting) {
        // Started from the clock's Properties item: there is no dialog to show.
        MessageBoxA(nullptr, kUsage, "Quandrix Properties", MB_ICONINFORMATION);
        return kOk;
    }

    HWND hwndClock = FindTrayClock(hwndTaskbar);
    WriteClickCommands(opts.bClickCommand ? &opts.dwClickCommand : nullptr,
                       opts.bDblClickCommand ? &opts.dwDblClickCommand : nullptr);
    ReadClickCommands(&opts.block);
    if (!SendClockSettings(hwndClock, &opts.block) || !SendSettingsChanged(hwndClock))
        return Fail(kSendFailed, "The clock did not take its settings.");
    return kOk;
}
