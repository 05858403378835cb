// Starting the settings program beside the library, and showing the clock's help.
#include <cstring>

#include "quandrix.h"

void RunSettingsProgram(BOOL bUninstall)
{
    // Room for a 259-character module path, the program's name and " /U".
    constexpr DWORD kBufferSize = 280;
    char* pszCommandLine = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, kBufferSize));
    if (!pszCommandLine)
        return;

    DWORD n = GetModuleFileNameA(hSelf, pszCommandLine, MAX_PATH);
    pszCommandLine[n < MAX_PATH ? n : MAX_PATH - 1] = '\0';
    char* pszSlash = n > 0 ? strrchr(pszCommandLine, '\\') : nullptr;
    BOOL bStarted = FALSE;
    if (pszSlash) {
        lstrcpyA(pszSlash, "\\QUANDRIX.EXE");
        // The program is named on its own so that blanks in the folder's path cannot split it.
        char szProgram[kBufferSize];
        lstrcpyA(szProgram, pszCommandLine);
        if (bUninstall)
            lstrcatA(pszCommandLine, " /U");
        STARTUPINFOA si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_FORCEOFFFEEDBACK;
        PROCESS_INFORMATION pi{};
        bStarted = CreateProcessA(szProgram, pszCommandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
        if (bStarted) {
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
        }
    }
    if (!bStarted)
        MessageBoxA(nullptr, "Unable to find QUANDRIX.EXE.", "Quandrix Properties", MB_ICONERROR);
    HeapFree(GetProcessHeap(), 0, pszCommandLine);
}

void ShowQuandrixHelp(void)
{
    WinHelpA(nullptr, "QUANDRIX.HLP", HELP_FINDER, 0);
}
