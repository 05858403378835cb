// A stand-in settings program that writes its command line to "probe.txt" beside itself.
#include <windows.h>

// Stands in for the settings program: writes the command line it was given
// to "probe.txt" beside itself.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    char szPath[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    while (n > 0 && szPath[n - 1] != '\\')
        --n;
    lstrcpyA(szPath + n, "probe.txt");
    HANDLE h = CreateFileA(szPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return 1;
    const char* psz = GetCommandLineA();
    DWORD written;
    WriteFile(h, psz, lstrlenA(psz), &written, nullptr);
    CloseHandle(h);
    return 0;
}
