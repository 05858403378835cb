// Tolvex.exe ended from outside in the middle of an icon-desktop swap: a swap
// after the next start files every entry into its own set's folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "FixtureClient.h"
#include "ScratchDesktop.h"
#include "StoreGuard.h"
#include "TolvexProcess.h"

namespace {

StoreGuard storeGuard;

// Enough entries that each move takes seconds, so a kill lands inside it:
// Wine takes about a millisecond to make or move one.
constexpr int kEntries = 5000;

// Icon-desktop buttons 2 and 3 at known places of the monitor, away from its grid.
const char kSkin[] =
    "[Background Image]\r\nFilename=silver.bmp\r\n"
    "[Desktop Grid]\r\nLeft=60\r\nTop=40\r\nWidth=90\r\nHeight=60\r\n"
    "[Icon desktop 2 Button]\r\nLeft=4\r\nTop=4\r\nWidth=16\r\nHeight=16\r\n"
    "[Icon desktop 3 Button]\r\nLeft=24\r\nTop=4\r\nWidth=16\r\nHeight=16\r\n";
constexpr POINT kButton2{12, 12};
constexpr POINT kButton3{32, 12};

std::string EntryName(const char* Set, int Index) {
    char name[32];
    std::snprintf(name, sizeof name, "%s-%05d.txt", Set, Index);
    return name;
}

void MakeEntries(const std::string& Folder, const char* Set) {
    CreateDirectoryA(Folder.c_str(), nullptr);
    for (int i = 0; i < kEntries; ++i) {
        HANDLE file = CreateFileA((Folder + "\\" + EntryName(Set, i)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << EntryName(Set, i);
        CloseHandle(file);
    }
}

// The entries of a folder whose names begin with Set.
int Count(const std::string& Folder, const char* Set) {
    int n = 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((Folder + "\\" + Set + "-*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    do ++n;
    while (FindNextFileA(search, &found));
    FindClose(search);
    return n;
}

// Whether a move of Set's entries into Folder has begun, judged by a few of
// them: counting the whole folder would take longer than the move.
bool Arriving(const std::string& Folder, const char* Set) {
    for (int i = 0; i < kEntries; i += kEntries / 64)
        if (GetFileAttributesA((Folder + "\\" + EntryName(Set, i)).c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    return false;
}

class IconSwapKill : public ::testing::Test {
protected:
    void SetUp() override {
        StoreGuard::Clear();
        desk_ = std::make_unique<ScratchDesktop>();
        // Nothing may move unless the shell's desktop is our scratch folder.
        ASSERT_TRUE(desk_->InCharge()) << ScratchDesktop::Current();
        folder_.AddSilverPair();
        PutFile(folder_ / "silver.olv", kSkin);
        // Set 1 on the desktop, set 2 in its folder.
        MakeEntries(Desk(), "one");
        CreateDirectoryA((Desk() + "\\Icon Desktops").c_str(), nullptr);
        MakeEntries(Set(2), "two");
    }
    void TearDown() override {
        desk_.reset();
        StoreGuard::Clear();
    }
    std::string Desk() const { return desk_->Path(); }
    std::string Set(int N) const { return Desk() + "\\Icon Desktops\\Icon Desktop " + std::to_string(N); }

    // Presses and releases the left button over a point of the monitor, as a
    // user's click does; Wait holds until the click's handler has returned.
    static void Click(const Tolvex& Program, POINT At, bool Wait) {
        HWND monitor = Program.Window("TOlvMonitor");
        HWND panel = ChildWindowFromPointEx(monitor, At, CWP_SKIPINVISIBLE);
        ASSERT_NE(panel, nullptr);
        MapWindowPoints(monitor, panel, &At, 1);
        const LPARAM where = MAKELPARAM(At.x, At.y);
        if (!Wait) {
            PostMessageA(panel, WM_LBUTTONDOWN, MK_LBUTTON, where);
            PostMessageA(panel, WM_LBUTTONUP, 0, where);
            return;
        }
        DWORD_PTR result = 0;
        ASSERT_TRUE(SendMessageTimeoutA(panel, WM_LBUTTONDOWN, MK_LBUTTON, where, SMTO_NORMAL, 10000, &result));
        ASSERT_TRUE(SendMessageTimeoutA(panel, WM_LBUTTONUP, 0, where, SMTO_NORMAL, 300000, &result));
    }

    // Starts the program, swaps to set 2 and ends the program from outside
    // while Set's entries move from From to To; then starts it again and
    // swaps to set 3.
    void KillDuringSwapThenSwapAgain(const char* Set, const std::string& From, const std::string& To) {
        {
            Tolvex tolvex(folder_);
            ASSERT_TRUE(tolvex.Started());
            ASSERT_TRUE(tolvex.MonitorShown());
            Click(tolvex, kButton2, false);
            ASSERT_TRUE(WaitUntil([&] { return Arriving(To, Set); }, 120000));
            tolvex.Kill();
        }
        ASSERT_GT(Count(From, Set), 0) << "the move had ended before the kill";
        ASSERT_GT(Count(To, Set), 0);
        Tolvex tolvex(folder_);
        ASSERT_TRUE(tolvex.Started());
        ASSERT_TRUE(tolvex.MonitorShown());
        Click(tolvex, kButton3, true);
    }

    // Every entry in its own set's folder, none left on the desktop: set 3
    // had none.
    void ExpectEverySetHome() const {
        EXPECT_EQ(Count(Set(1), "one"), kEntries);
        EXPECT_EQ(Count(Set(1), "two"), 0);
        EXPECT_EQ(Count(Set(2), "two"), kEntries);
        EXPECT_EQ(Count(Set(2), "one"), 0);
        EXPECT_EQ(Count(Desk(), "one"), 0);
        EXPECT_EQ(Count(Desk(), "two"), 0);
        EXPECT_EQ(StoreText("OlvMonitor", "CurrentDesktop"), "3");
    }

    std::unique_ptr<ScratchDesktop> desk_;
    WorkFolder folder_;
};

TEST_F(IconSwapKill, KilledWhileTheDesktopIsEmptied) {
    KillDuringSwapThenSwapAgain("one", Desk(), Set(1));
    ExpectEverySetHome();
}

TEST_F(IconSwapKill, KilledWhileTheNewSetComesOntoTheDesktop) {
    KillDuringSwapThenSwapAgain("two", Set(2), Desk());
    ExpectEverySetHome();
}

}  // namespace
