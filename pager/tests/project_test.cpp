// The program's main block from its first form to its end.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "StoreGuard.h"
#include "TrayIcon.h"
#include "app/Project1.h"
#include "tray/Olv.h"

namespace {

StoreGuard storeGuard;

// Each call made through the tray icon's shell hook, in order: its message and the window it
// names.
std::vector<std::pair<DWORD, HWND>> shellCalls;

// Set as the tray icon's shell hook, it records the call and reports success for every message.
BOOL WINAPI RecordShellCall(DWORD Message, PNOTIFYICONDATAA Data) {
    shellCalls.push_back({Message, Data->hWnd});
    return TRUE;
}

// Killing the timer first makes it fire once; the close handler then lets the call to Project1
// return so the counts can be checked.
void CALLBACK ExitFromTheMenu(HWND, UINT, UINT_PTR Id, DWORD) {
    KillTimer(nullptr, Id);
    Olv->close1Click(Olv);
}

TEST(Project1, EveryTrayIconIsTakenAwayAtTheEnd) {
    // Left behind, an icon stays in the notification area until the mouse
    // passes over it.
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "tolvex-project-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    CreateDirectoryA((folder + "\\skins").c_str(), nullptr);
    std::ofstream(folder + "\\skins\\silver.olv") << "[Background Image]\nFilename=silver.bmp\n";
    SetCurrentDirectoryA(folder.c_str());
    PutStoreText("Tray", "Arrows", "1");
    TTrayIcon::ShellNotify = RecordShellCall;

    // A thread timer with no window picks its own id, and its callback comes half a second later
    // through a message loop on this thread.
    SetTimer(nullptr, 0, 500, ExitFromTheMenu);
    Project1();

    // Each add counts one and each delete minus one for its window, so add, delete, add, delete
    // leaves 0 and a lone add leaves 1.
    std::map<HWND, int> shown;
    for (const auto& [message, wnd] : shellCalls) {
        if (message == NIM_ADD) ++shown[wnd];
        if (message == NIM_DELETE) --shown[wnd];
    }
    EXPECT_EQ(shown.size(), 5u);
    for (const auto& [wnd, count] : shown) EXPECT_EQ(count, 0) << wnd;
    EXPECT_EQ(StoreText("Tray", "Arrows"), "1");

    SetCurrentDirectoryA(temp);
    DeleteFileA((folder + "\\skins\\silver.olv").c_str());
    RemoveDirectoryA((folder + "\\skins").c_str());
    RemoveDirectoryA(folder.c_str());
}

}  // namespace
