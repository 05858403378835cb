// Icon desktops on a scratch desktop folder: what a swap moves and leaves, state and store.
#include <RegIniFile.h>

#include <algorithm>
#include <functional>

#include "PagerForms.h"
#include "ScratchDesktop.h"
#include "StoreGuard.h"
#include "UnixLink.h"
#include "desktops/IconDesktops.h"

namespace {

StoreGuard storeGuard;

using Entries = std::map<std::string, std::string>;

// The text of what a handler raised, empty when it raised nothing.
std::string Raised(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Every file's name and content, wherever in the tree it lies: what must
// survive any number of swaps.
std::vector<std::string> Contents(const Entries& Tree) {
    std::vector<std::string> contents;
    for (const auto& [path, content] : Tree) {
        if (content.starts_with("<dir>")) continue;
        contents.push_back(path.substr(path.find_last_of('\\') + 1) + "=" + content);
    }
    std::sort(contents.begin(), contents.end());
    return contents;
}

class IconDesktops : public PagerTest {
protected:
    void SetUp() override {
        PagerTest::SetUp();
        StoreGuard::Clear();
        desk_ = std::make_unique<ScratchDesktop>();
        // Nothing may move unless the shell's desktop is our scratch folder.
        ASSERT_TRUE(desk_->InCharge()) << ScratchDesktop::Current();
        CurIconDesktop = 1;
        IconDesktopItem(1)->SetChecked(true);
        IconDesktopButton(1)->SetDown(true);
    }
    void TearDown() override {
        desk_.reset();
        PagerTest::TearDown();
    }
    std::string Desk() const { return desk_->Path(); }
    std::string Set(int N) const { return Desk() + "\\Icon Desktops\\Icon Desktop " + std::to_string(N); }
    // The entries directly in a folder.
    static Entries Top(const std::string& Folder) {
        Entries top;
        for (const auto& [path, content] : Tree(Folder))
            if (path.find('\\') == std::string::npos) top[path] = content;
        return top;
    }
    static void ExpectState(int N) {
        EXPECT_EQ(CurIconDesktop, N);
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(IconDesktopItem(i)->Checked, i == N) << "item " << i;
            EXPECT_EQ(IconDesktopButton(i)->Down(), i == N) << "button " << i;
        }
        EXPECT_EQ(StoreText("OlvMonitor", "CurrentDesktop"), std::to_string(N));
    }
    std::unique_ptr<ScratchDesktop> desk_;
};

TEST_F(IconDesktops, SwapLosesNothingAndLeavesWhatCannotMove) {
    PutFile(Desk() + "\\a.txt", "a");
    PutFile(Desk() + "\\Dir\\inner.txt", "inner");
    PutFile(Desk() + "\\hidden.txt", "h");
    PutFile(Desk() + "\\system.txt", "s");
    PutFile(Desk() + "\\readonly.txt", "r");
    SetFileAttributesA((Desk() + "\\hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    SetFileAttributesA((Desk() + "\\system.txt").c_str(), FILE_ATTRIBUTE_SYSTEM);
    SetFileAttributesA((Desk() + "\\readonly.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    PutFile(Desk() + "\\clash.txt", "desk clash");
    PutFile(Desk() + "\\open.txt", "held open");
    // Set 1's folder already holds an entry of the name the desktop has.
    PutFile(Set(1) + "\\clash.txt", "stored clash");
    PutFile(Set(2) + "\\b.txt", "b");
    PutFile(Set(2) + "\\open.txt", "set 2 open");
    const std::vector<std::string> before = Contents(Tree(Desk()));

    HANDLE open = CreateFileA((Desk() + "\\open.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    ASSERT_NE(open, INVALID_HANDLE_VALUE);
    Olv->IconDesktop21->Click();
    const Entries desk = Top(Desk()), set1 = Top(Set(1)), set2 = Top(Set(2)), inner = Tree(Set(1) + "\\Dir");
    const Entries afterFirst = Tree(Desk());
    Olv->IconDesktop11->Click();
    const Entries back = Top(Desk()), set2Back = Top(Set(2));
    CloseHandle(open);

    // The root of the storage folders can't move into itself; the open file
    // and the entry whose name the target holds stay; set 2's entry of the
    // open file's name stays in its folder.
    EXPECT_EQ(desk, (Entries{{"Icon Desktops", "<dir>"}, {"b.txt", "b"}, {"clash.txt", "desk clash"},
                             {"open.txt", "held open"}}));
    EXPECT_EQ(set1, (Entries{{"Dir", "<dir>"},
                             {"a.txt", "a"},
                             {"clash.txt", "stored clash"},
                             {"hidden.txt", "h hidden"},
                             {"readonly.txt", "r readonly"},
                             {"system.txt", "s system"}}));
    EXPECT_EQ(inner, (Entries{{"inner.txt", "inner"}}));
    EXPECT_EQ(set2, (Entries{{"open.txt", "set 2 open"}}));
    EXPECT_EQ(Contents(afterFirst), before);

    EXPECT_EQ(back, (Entries{{"Dir", "<dir>"},
                             {"Icon Desktops", "<dir>"},
                             {"a.txt", "a"},
                             {"clash.txt", "stored clash"},
                             {"hidden.txt", "h hidden"},
                             {"open.txt", "held open"},
                             {"readonly.txt", "r readonly"},
                             {"system.txt", "s system"}}));
    EXPECT_EQ(set2Back, (Entries{{"b.txt", "b"}, {"clash.txt", "desk clash"}, {"open.txt", "set 2 open"}}));
    EXPECT_TRUE(Top(Set(1)).empty());
    EXPECT_EQ(Contents(Tree(Desk())), before);
    ExpectState(1);
}

TEST_F(IconDesktops, TwoSwapsAndBackBringEverySetHome) {
    PutFile(Desk() + "\\one.txt", "1");
    Olv->IconDesktop21->Click();
    // Set 2 had no folder: nothing comes, and set 1 went to its new folder.
    EXPECT_EQ(Top(Desk()), (Entries{{"Icon Desktops", "<dir>"}}));
    EXPECT_EQ(Top(Set(1)), (Entries{{"one.txt", "1"}}));
    EXPECT_EQ(GetFileAttributesA(Set(2).c_str()), INVALID_FILE_ATTRIBUTES);
    ExpectState(2);

    PutFile(Desk() + "\\two.txt", "2");
    Olv->IconDesktop31->Click();
    PutFile(Desk() + "\\three.txt", "3");
    ExpectState(3);
    Olv->IconDesktop11->Click();
    EXPECT_EQ(Top(Desk()), (Entries{{"Icon Desktops", "<dir>"}, {"one.txt", "1"}}));
    EXPECT_EQ(Top(Set(2)), (Entries{{"two.txt", "2"}}));
    EXPECT_EQ(Top(Set(3)), (Entries{{"three.txt", "3"}}));
    EXPECT_TRUE(Top(Set(1)).empty());
    ExpectState(1);

    // The set already on the desktop: out and back, nothing changes.
    Olv->IconDesktop11->Click();
    EXPECT_EQ(Top(Desk()), (Entries{{"Icon Desktops", "<dir>"}, {"one.txt", "1"}}));
    ExpectState(1);
}

TEST_F(IconDesktops, MonitorButtonsSwapWithoutPressingThemselves) {
    PutFile(Desk() + "\\one.txt", "1");
    IconDesktopButton(4)->SetDown(true);  // the click has pressed it
    OlvMonitor->SpeedButton12Click(nullptr);
    EXPECT_EQ(Top(Set(1)), (Entries{{"one.txt", "1"}}));
    ExpectState(4);
    IconDesktopButton(1)->SetDown(true);
    OlvMonitor->SpeedButton9Click(nullptr);
    EXPECT_EQ(Top(Desk()), (Entries{{"Icon Desktops", "<dir>"}, {"one.txt", "1"}}));
    ExpectState(1);
}

// The current set is stored with each swap: a program ended from outside
// right after it starts again on the right set and keeps the sets apart.
TEST_F(IconDesktops, StoredSetSurvivesAKilledProgram) {
    PutFile(Desk() + "\\one.txt", "1");
    Olv->IconDesktop21->Click();
    PutFile(Desk() + "\\two.txt", "2");
    // Killed here, with no exit save: the store says set 2, set 1 lies in its folder.
    EXPECT_EQ(StoreText("OlvMonitor", "CurrentDesktop"), "2");
    EXPECT_EQ(Top(Set(1)), (Entries{{"one.txt", "1"}}));

    CurIconDesktop = 99;
    Olv->FormCreate(nullptr);  // the next start
    ASSERT_EQ(CurIconDesktop, 2);
    Olv->IconDesktop31->Click();
    EXPECT_EQ(Top(Set(1)), (Entries{{"one.txt", "1"}}));
    EXPECT_EQ(Top(Set(2)), (Entries{{"two.txt", "2"}}));
    EXPECT_EQ(Top(Desk()), (Entries{{"Icon Desktops", "<dir>"}}));
    ExpectState(3);
}

TEST_F(IconDesktops, StoredSetOutsideOneToSixCountsAsSetOne) {
    for (int stored : {7, 0, -3}) {
        CurIconDesktop = stored;
        PutFile(Desk() + "\\entry.txt", "e");
        Olv->IconDesktop21->Click();
        EXPECT_EQ(Top(Set(1)), (Entries{{"entry.txt", "e"}})) << stored;
        EXPECT_EQ(GetFileAttributesA(Set(stored).c_str()), INVALID_FILE_ATTRIBUTES) << stored;
        ExpectState(2);
        Olv->IconDesktop11->Click();
        EXPECT_EQ(Top(Desk()), (Entries{{"Icon Desktops", "<dir>"}, {"entry.txt", "e"}})) << stored;
        RemoveTree(Desk() + "\\entry.txt");
    }
}

// Without a desktop folder nothing is made or moved, but the swap still
// takes the new set.
TEST_F(IconDesktops, NoDesktopFolderMovesNothing) {
    const std::function<void()> kCases[] = {
        [] { RegDeleteKeyValueA(HKEY_CURRENT_USER, ScratchDesktop::kShellFolders, "Desktop"); },
        [] { RegSetKeyValueA(HKEY_CURRENT_USER, ScratchDesktop::kShellFolders, "Desktop", REG_SZ, "", 1); },
    };
    PutFile(Desk() + "\\stay.txt", "s");
    int n = 2;
    for (const auto& unset : kCases) {
        unset();
        IconDesktopItem(n)->Click();
        ExpectState(n);
        EXPECT_EQ(Top(Desk()), (Entries{{"stay.txt", "s"}}));
        ++n;
    }
}

TEST_F(IconDesktops, DesktopValueOfAnotherTypeStopsTheSwap) {
    PutFile(Desk() + "\\stay.txt", "s");
    const DWORD number = 5;
    RegSetKeyValueA(HKEY_CURRENT_USER, ScratchDesktop::kShellFolders, "Desktop", REG_DWORD, &number, sizeof number);
    EXPECT_EQ(Raised([] { Olv->IconDesktop31->Click(); }), "Invalid data type for 'Desktop'");
    EXPECT_EQ(CurIconDesktop, 1);
    EXPECT_TRUE(IconDesktopItem(1)->Checked);
    EXPECT_TRUE(IconDesktopButton(3)->Down());  // the button of the route stays pressed
    EXPECT_EQ(StoreText("OlvMonitor", "CurrentDesktop"), "<missing>");
    EXPECT_EQ(Top(Desk()), (Entries{{"stay.txt", "s"}}));
}

TEST_F(IconDesktops, FolderThatCannotBeMadeStopsTheSwap) {
    const struct {
        const char* blocker;  // a file where a folder must go
        const char* message;
    } kCases[] = {{"Icon Desktops", "I/O error 183"}, {"Icon Desktops\\Icon Desktop 1", "I/O error 183"}};
    for (const auto& c : kCases) {
        PutFile(Desk() + "\\stay.txt", "s");
        PutFile(Desk() + "\\" + c.blocker, "blocker");
        const Entries before = Tree(Desk());
        EXPECT_EQ(Raised([] { Olv->IconDesktop21->Click(); }), c.message) << c.blocker;
        EXPECT_EQ(Tree(Desk()), before) << c.blocker;
        EXPECT_EQ(CurIconDesktop, 1);
        EXPECT_TRUE(IconDesktopItem(1)->Checked);
        RemoveTree(Desk() + "\\Icon Desktops");
    }
}

// The process's profile folder, put back when the test ends.
class ProfileOverride {
public:
    explicit ProfileOverride(const std::string& Folder) {
        char saved[MAX_PATH] = {};
        had_ = GetEnvironmentVariableA("USERPROFILE", saved, MAX_PATH) > 0;
        saved_ = saved;
        SetEnvironmentVariableA("USERPROFILE", Folder.c_str());
    }
    ~ProfileOverride() { SetEnvironmentVariableA("USERPROFILE", had_ ? saved_.c_str() : nullptr); }
    ProfileOverride(const ProfileOverride&) = delete;
    ProfileOverride& operator=(const ProfileOverride&) = delete;

private:
    std::string saved_;
    bool had_ = false;
};

std::string Upper(std::string Text) {
    CharUpperA(Text.data());
    return Text;
}

// A desktop folder that holds more than the desktop's entries: nothing moves,
// no folder is made, and the set on the desktop stays the current one, with
// its button pressed again. Every stand-in lies in the scratch folder: a drive
// whose root it is, a profile folder of this process, a Unix link to it.
TEST_F(IconDesktops, SwapIsRefusedWhereTheDesktopIsNoFolderOfItsOwn) {
    const std::string area = Desk() + "\\area";
    PutFile(area + "\\home\\me\\keep.txt", "k");
    PutFile(area + "\\drive\\keep.txt", "k");
    PutFile(area + "\\linked\\keep.txt", "k");
    ProfileOverride profile(area + "\\home\\me");
    const char letter = FreeDriveLetter();
    ASSERT_NE(letter, 0);
    UnixLink drive(letter, area + "\\drive");
    ASSERT_FALSE(drive.Path().empty()) << "no drive " << letter;
    UnixLink link(area + "\\link", area + "\\linked");
    ASSERT_FALSE(link.Path().empty());

    const struct {
        std::string desktop, reason;
    } kCases[] = {
        {drive.Path(), "the root of a drive"},
        {area + "\\home\\me", "the profile folder or a folder above it"},
        {Upper(area + "\\home\\me"), "the profile folder or a folder above it"},
        {area + "\\home", "the profile folder or a folder above it"},
        {link.Path(), "a link or reparse point"},
        {link.Path() + "\\", "a link or reparse point"},  // the separator names where the link leads
    };
    int n = 2;
    for (const auto& c : kCases) {
        RegSetKeyValueA(HKEY_CURRENT_USER, ScratchDesktop::kShellFolders, "Desktop", REG_SZ, c.desktop.c_str(),
                        static_cast<DWORD>(c.desktop.size() + 1));
        const Entries before = Tree(area);
        EXPECT_EQ(Raised([n] { IconDesktopItem(n)->Click(); }),
                  "Icon desktops are not swapped while the desktop folder is " + c.reason + ": \"" + c.desktop +
                      "\". Nothing was moved.");
        EXPECT_EQ(Tree(area), before) << c.desktop;
        EXPECT_EQ(CurIconDesktop, 1) << c.desktop;
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(IconDesktopItem(i)->Checked, i == 1) << c.desktop << " item " << i;
            EXPECT_EQ(IconDesktopButton(i)->Down(), i == 1) << c.desktop << " button " << i;
        }
        EXPECT_EQ(StoreText("OlvMonitor", "CurrentDesktop"), "<missing>") << c.desktop;
        n = n % 6 + 1;
    }
    // The monitor's own route: its pressed button goes back as well.
    IconDesktopButton(5)->SetDown(true);
    EXPECT_NE(Raised([] { OlvMonitor->SpeedButton13Click(nullptr); }), "");
    EXPECT_TRUE(IconDesktopButton(1)->Down());
    EXPECT_FALSE(IconDesktopButton(5)->Down());
}

// A store that refuses the write: the swap has happened and stays.
TEST_F(IconDesktops, FailedStoreWriteKeepsTheSwap) {
    PutFile(Desk() + "\\one.txt", "1");
    HKEY store;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, StoreGuard::kStore, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &store, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(store);
    EXPECT_EQ(Raised([] { Olv->IconDesktop21->Click(); }), "Failed to create key OlvMonitor");
    StoreGuard::Clear();
    EXPECT_EQ(CurIconDesktop, 2);
    EXPECT_TRUE(IconDesktopItem(2)->Checked);
    EXPECT_EQ(Top(Set(1)), (Entries{{"one.txt", "1"}}));
}

}  // namespace
