// The stand-in shell and the settings program as separate processes, as a
// person runs them: the library crosses into the shell through a real hook.
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "TestSupport.h"
#include "settings.h"

namespace {

constexpr UINT WM_CLOCK_SIZE = WM_USER + 100;
constexpr WORD IDM_EXIT = 0x9997;

int RunSettings(const std::string& args)
{
    return RunProgram("\"" + ProgramFolder() + "QUANDRIX.EXE\" " + args);
}

class ShellProcess : public ::testing::Test {
protected:
    PROCESS_INFORMATION shell{};
    HWND taskbar = nullptr, clock = nullptr;

    void SetUp() override
    {
        ASSERT_FALSE(ClockMutexExists()) << "a clock library is installed already";
        STARTUPINFOA si{};
        si.cb = sizeof si;
        std::string cmd = "\"" + ProgramFolder() + "ShellTaskbar.exe\"";
        ASSERT_TRUE(CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &shell));
        ASSERT_TRUE(PumpUntil(
            [&] {
                // Shown once its windows are made and laid out.
                taskbar = FindWindowA("Shell_TrayWnd", nullptr);
                DWORD pid = 0;
                GetWindowThreadProcessId(taskbar, &pid);
                return pid == shell.dwProcessId && IsWindowVisible(taskbar);
            },
            10000));
        HWND notify = FindWindowExA(taskbar, nullptr, "TrayNotifyWnd", nullptr);
        clock = FindWindowExA(notify, nullptr, "TrayClockWClass", nullptr);
        ASSERT_NE(clock, nullptr);
        ASSERT_GT(ClockWidth(), 0);
    }

    void TearDown() override
    {
        if (ClockMutexExists())
            RunSettings("/U");
        if (shell.hProcess) {
            PostMessageA(taskbar, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(shell.hProcess, 5000) != WAIT_OBJECT_0)
                TerminateProcess(shell.hProcess, 1);
            CloseHandle(shell.hThread);
            CloseHandle(shell.hProcess);
        }
    }

    bool ShellAlive() { return WaitForSingleObject(shell.hProcess, 0) == WAIT_TIMEOUT; }

    SIZE SizeAnswer()
    {
        DWORD_PTR r = 0;
        SendMessageTimeoutA(clock, WM_CLOCK_SIZE, 0, 0, SMTO_ABORTIFHUNG, 2000, &r);
        return {LOWORD(r), HIWORD(r)};
    }

    int ClockWidth()
    {
        RECT rc;
        GetWindowRect(clock, &rc);
        return rc.right - rc.left;
    }

    bool LibraryLoadedInShell()
    {
        HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, shell.dwProcessId);
        if (snap == INVALID_HANDLE_VALUE)
            return false;
        MODULEENTRY32 me{};
        me.dwSize = sizeof me;
        bool found = false;
        for (BOOL ok = Module32First(snap, &me); ok && !found; ok = Module32Next(snap, &me))
            found = lstrcmpiA(me.szModule, "Quandrix.dll") == 0;
        CloseHandle(snap);
        return found;
    }

    BOOL SendBlock(const void* data, DWORD cb)
    {
        COPYDATASTRUCT cds{0, cb, const_cast<void*>(data)};
        DWORD_PTR r = 0;
        return SendMessageTimeoutA(clock, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_ABORTIFHUNG, 5000,
                                   &r) &&
               r == TRUE;
    }
};

TEST(SettingsProgram, WithoutATaskbarItFails)
{
    HWND other = FindWindowA("Shell_TrayWnd", nullptr);
    if (other && IsWindowVisible(other))
        GTEST_SKIP() << "a taskbar is running";
    // Wine's own hidden taskbar window has no clock: nothing can be installed there.
    EXPECT_NE(RunSettings("/format:x"), 0);
    EXPECT_FALSE(ClockMutexExists());
}

TEST(SettingsProgram, RejectsAnUnknownOption)
{
    EXPECT_EQ(RunSettings("/nonsense:1"), 1);
}

TEST_F(ShellProcess, InstallPaintsTheLibrarysTextAndRemovalGivesTheShellItsClockBack)
{
    const int shellWidth = ClockWidth();
    ASSERT_EQ(SizeAnswer().cx, shellWidth);

    ASSERT_EQ(RunSettings("\"/format:'A long text from the library'\""), 0);
    EXPECT_TRUE(ClockMutexExists());
    EXPECT_TRUE(LibraryLoadedInShell());
    SIZE answer = SizeAnswer();
    EXPECT_GT(answer.cx, shellWidth + 60);
    EXPECT_EQ(ClockWidth(), answer.cx);

    // A new block changes the size.
    ASSERT_EQ(RunSettings("/width:150"), 0);
    EXPECT_EQ(SizeAnswer().cx, 150);
    EXPECT_EQ(ClockWidth(), 150);

    ASSERT_EQ(RunSettings("/U"), 0);
    EXPECT_FALSE(ClockMutexExists());
    EXPECT_EQ(ClockWidth(), shellWidth);
    EXPECT_EQ(SizeAnswer().cx, shellWidth);
    // Wine keeps a hook's library loaded after the hook is gone, so the shell
    // still holds it here; either way nothing of the shell may call into it.
    PumpMessages(1500);
    EXPECT_TRUE(ShellAlive());
    EXPECT_EQ(SizeAnswer().cx, shellWidth);
}

TEST_F(ShellProcess, TheClickCommandsAreWrittenForTheLibraryToRead)
{
    ASSERT_EQ(RunSettings("/click:0x9996 /dblclick:0"), 0);
    HKEY hKey;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Quandrix\\Settings", 0, KEY_READ, &hKey), ERROR_SUCCESS);
    DWORD click = 0, dblClick = 1, cb = sizeof(DWORD);
    RegQueryValueExA(hKey, "ClickCommand", nullptr, nullptr, reinterpret_cast<BYTE*>(&click), &cb);
    cb = sizeof(DWORD);
    RegQueryValueExA(hKey, "DblClickCommand", nullptr, nullptr, reinterpret_cast<BYTE*>(&dblClick), &cb);
    RegCloseKey(hKey);
    EXPECT_EQ(click, 0x9996u);
    EXPECT_EQ(dblClick, 0u);
    RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Quandrix\\Settings");
}

TEST_F(ShellProcess, BadBlocksFromAnotherProcessNeverCrashTheShell)
{
    ASSERT_EQ(RunSettings(""), 0);
    std::vector<BYTE> bytes(1000, 'x');
    EXPECT_TRUE(SendBlock(bytes.data(), 0));
    EXPECT_TRUE(SendBlock(bytes.data(), 100));
    EXPECT_TRUE(SendBlock(bytes.data(), 1000));
    std::mt19937 rng(99);
    for (int i = 0; i < 30; ++i) {
        for (BYTE& b : bytes)
            b = static_cast<BYTE>(rng());
        EXPECT_TRUE(SendBlock(bytes.data(), 456));
        SizeAnswer();
    }
    PumpMessages(1200);
    EXPECT_TRUE(ShellAlive());
    EXPECT_NE(SizeAnswer().cx, 0);
}

TEST_F(ShellProcess, TheClocksExitCommandRemovesTheLibrary)
{
    const int shellWidth = ClockWidth();
    ASSERT_EQ(RunSettings("/width:120"), 0);
    ASSERT_EQ(ClockWidth(), 120);
    // The shell starts the settings program with " /U", which takes the library out.
    PostMessageA(clock, WM_COMMAND, IDM_EXIT, 0);
    EXPECT_TRUE(PumpUntil([] { return !ClockMutexExists(); }, 10000));
    EXPECT_TRUE(PumpUntil([&] { return ClockWidth() == shellWidth; }, 2000));
}

}  // namespace
