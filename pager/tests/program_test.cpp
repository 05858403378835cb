// Tolvex.exe itself: start-up in a working folder, the exit path through the
// end of the session, and what both leave in the settings store.
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

#include "FixtureClient.h"
#include "ScratchDesktop.h"
#include "StoreGuard.h"
#include "TolvexProcess.h"

namespace {

StoreGuard storeGuard;

const char kMandatorySkinText[] =
    "Can't find skin silver.olv! Check your installation of Tolvex and make sure the shortcut Tolvex was started from "
    "points to the correct directory. The files silver.olv and silver.bmp must be in your skins or Tolvex directory!";

const char* const kShippedSkinFiles[] = {"silver.olv",   "silver.bmp", "LCD.olv",        "LCD.bmp",
                                         "Green.olv",    "Green.bmp",  "LCDSmall.olv",   "LCDSmall.bmp",
                                         "Blue.bmp",     "Blue.olv",   "SilverSmall.bmp", "SilverSmall.olv",
                                         "Brown.bmp",    "Brown.olv"};

std::string ReadFile(const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::string& Path) { return GetFileAttributesA(Path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class Program : public ::testing::Test {
protected:
    void SetUp() override { StoreGuard::Clear(); }
    void TearDown() override { StoreGuard::Clear(); }
};

TEST_F(Program, MissingMandatorySkinShowsTheErrorAndEndsBeforeAnyForm) {
    WorkFolder folder;
    PutFile(folder / "LCD.olv", "lcd");
    Tolvex tolvex(folder);
    HWND box = tolvex.MessageBox(15000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowText(box), "Error");
    EXPECT_EQ(Tolvex::BoxText(box), kMandatorySkinText);
    EXPECT_EQ(tolvex.Window("TOlvMonitor"), nullptr);
    EXPECT_TRUE(Exists(folder / "skins"));
    EXPECT_TRUE(Exists(folder / "skins\\LCD.olv"));  // the copies ran before the check
    Tolvex::PressOk(box);
    EXPECT_TRUE(tolvex.Ended(5000));
    EXPECT_EQ(StoreText("Olv", "Visible"), "<missing>");
}

TEST_F(Program, FirstStartInstallsEveryShippedSkin) {
    WorkFolder folder;
    for (const char* name : kShippedSkinFiles) PutFile(folder / name, std::string("content of ") + name);
    folder.AddSilverPair();  // the skin loaded at start is a real one
    Tolvex tolvex(folder);
    ASSERT_TRUE(tolvex.Started());
    for (const char* name : kShippedSkinFiles)
        EXPECT_EQ(ReadFile(folder / (std::string("skins\\") + name)), ReadFile(folder / name)) << name;
}

TEST_F(Program, SilverPairFromTheWorkingFolderRepairsTheSkinsDirectory) {
    WorkFolder folder;
    folder.AddSilverPair();
    PutFile(folder / "LCD.olv", "lcd");
    CreateDirectoryA((folder / "skins").c_str(), nullptr);
    PutFile(folder / "skins\\silver.olv", "old");
    Tolvex tolvex(folder);
    ASSERT_TRUE(tolvex.Started());
    EXPECT_EQ(ReadFile(folder / "skins\\silver.olv"), ReadFile(folder / "silver.olv"));
    EXPECT_TRUE(Exists(folder / "skins\\silver.bmp"));
    EXPECT_FALSE(Exists(folder / "skins\\LCD.olv"));  // the directory existed: nothing else is copied
}

TEST_F(Program, StartsWithoutTaskBarButtonsAndEmptyStoreDefaults) {
    WorkFolder folder;
    folder.AddSilverPair();
    Tolvex tolvex(folder);
    ASSERT_TRUE(tolvex.Started());
    ASSERT_TRUE(tolvex.MonitorShown());
    EXPECT_FALSE(IsWindowVisible(tolvex.Window("TOptionsDlg")));
    EXPECT_FALSE(IsWindowVisible(tolvex.Window("TOlv")));
    // A window gets a task-bar button when it is visible, unowned and no tool window.
    for (const char* name : {"TOlvMonitor", "TOlv", "TOlv2", "TOptionsDlg", "TOKBottomDlg", "TApplication"}) {
        HWND wnd = tolvex.Window(name);
        ASSERT_NE(wnd, nullptr) << name;
        bool button = IsWindowVisible(wnd) && !GetWindow(wnd, GW_OWNER) &&
                      !(GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        EXPECT_FALSE(button) << name;
    }
    EXPECT_EQ(WindowRect(tolvex.Window("TOlv")).top, 224);
}

TEST_F(Program, SessionEndWritesTheTrayStateThenTheOptionsAndEnds) {
    WorkFolder folder;
    folder.AddSilverPair();
    PutStoreText("Olv", "Left", "17");
    PutStoreText("Olv", "Top", "33");
    PutStoreText("Olv", "Visible", "1");
    PutStoreText("OlvMonitor", "CurrentDesktop", "7");
    PutStoreText("OlvMonitor", "Left", "120");
    PutStoreText("OlvMonitor", "Top", "90");
    PutStoreText("Tray", "Arrows", "1");
    PutStoreText("Olv", "SoundFile", "C:\\ding.wav");
    PutStoreText("Sticky", "StickyW9", "stale");
    Tolvex tolvex(folder);
    ASSERT_TRUE(tolvex.Started());
    ASSERT_TRUE(tolvex.MonitorShown());
    tolvex.EndSession(1);
    ASSERT_TRUE(tolvex.Ended(10000));
    EXPECT_EQ(StoreText("Olv", "Left"), "17");
    EXPECT_EQ(StoreText("Olv", "Top"), "33");
    EXPECT_EQ(StoreText("OlvMonitor", "Left"), "120");
    EXPECT_EQ(StoreText("OlvMonitor", "Top"), "90");
    EXPECT_EQ(StoreText("OlvMonitor", "Visible"), "1");
    EXPECT_EQ(StoreText("OlvMonitor", "CurrentDesktop"), "7");  // out of range, kept as read
    EXPECT_EQ(StoreText("Tray", "Arrows"), "1");
    EXPECT_EQ(StoreText("Olv", "CloseWhenSelected"), "0");
    EXPECT_EQ(StoreText("Olv", "SoundFile"), "C:\\ding.wav");
    EXPECT_EQ(StoreText("Olv", "Visible"), "0");
    // The options dialog was closed, so the options followed.
    EXPECT_EQ(StoreText("Options", "SizeX"), "3");
    EXPECT_EQ(StoreText("Options", "MouseDelay"), "1000");
    EXPECT_EQ(StoreText("OlvMonitor", "Skin"), "silver.olv");
    EXPECT_EQ(StoreText("Sticky", "NbrOfStickyW"), "0");
    EXPECT_EQ(StoreText("Sticky", "StickyW9"), "<missing>");
}

TEST_F(Program, WronglyTypedTrayValueIsReportedAndTheRestSurvivesTheExit) {
    // The box shows while the tray form is made, before the options dialog
    // exists; the input loop keeps ticking in the box's message loop.
    WorkFolder folder;
    folder.AddSilverPair();
    PutStoreDword("Olv", "Left", 5);
    PutStoreText("Olv", "SoundFile", "C:\\ding.wav");
    PutStoreText("Olv", "CloseWhenSelected", "1");
    Tolvex tolvex(folder);
    HWND box = tolvex.MessageBox(15000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowText(box), "Tolvex");
    EXPECT_EQ(Tolvex::BoxText(box), "Invalid data type for 'Left'");
    Sleep(500);  // ten ticks of the input loop
    ASSERT_TRUE(tolvex.Running());
    Tolvex::PressOk(box);
    ASSERT_TRUE(tolvex.Started());
    tolvex.EndSession(1);
    ASSERT_TRUE(tolvex.Ended(10000));
    EXPECT_EQ(StoreText("Olv", "Left"), "0");
    EXPECT_EQ(StoreText("Olv", "SoundFile"), "C:\\ding.wav");
    EXPECT_EQ(StoreText("Olv", "CloseWhenSelected"), "1");
}

TEST_F(Program, HiddenMonitorStaysHiddenAndIsStoredSo) {
    WorkFolder folder;
    folder.AddSilverPair();
    PutStoreText("OlvMonitor", "Visible", "0");
    Tolvex tolvex(folder);
    ASSERT_TRUE(tolvex.Started());
    EXPECT_FALSE(IsWindowVisible(tolvex.Window("TOlvMonitor")));
    tolvex.EndSession(1);
    ASSERT_TRUE(tolvex.Ended(10000));
    EXPECT_EQ(StoreText("OlvMonitor", "Visible"), "0");
}

TEST_F(Program, VetoedSessionEndChangesNothing) {
    WorkFolder folder;
    folder.AddSilverPair();
    Tolvex tolvex(folder);
    ASSERT_TRUE(tolvex.Started());
    DWORD_PTR result = 99;
    ASSERT_TRUE(SendMessageTimeoutA(tolvex.Window("TOlv"), WM_ENDSESSION, 0, 0, SMTO_BLOCK, 5000, &result));
    EXPECT_EQ(result, 0u);
    EXPECT_TRUE(tolvex.Running());
    EXPECT_EQ(StoreText("Olv", "Visible"), "<missing>");
    EXPECT_EQ(StoreText("Options", "SizeX"), "<missing>");
    ASSERT_TRUE(SendMessageTimeoutA(tolvex.Window("TOlv"), WM_ENDSESSION, 1, 0, SMTO_BLOCK, 10000, &result));
    EXPECT_EQ(result, 0u);
    EXPECT_EQ(StoreText("Olv", "Visible"), "0");  // written before the handler returned
    EXPECT_TRUE(tolvex.Ended(10000));
}

// Alt+F4 on the monitor is a close request from the system: it takes the exit
// path, which saves the settings, instead of leaving windows parked.
TEST_F(Program, CloseRequestToTheMonitorTakesTheExitPath) {
    WorkFolder folder;
    folder.AddSilverPair();
    Tolvex tolvex(folder);
    ASSERT_TRUE(tolvex.Started());
    ASSERT_TRUE(tolvex.MonitorShown());
    HWND monitor = tolvex.Window("TOlvMonitor");
    EXPECT_EQ(StoreText("Olv", "Visible"), "<missing>");
    PostMessageA(monitor, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(tolvex.Ended(10000));
    EXPECT_EQ(StoreText("Olv", "Visible"), "0");
    EXPECT_EQ(StoreText("OlvMonitor", "Visible"), "1");
}

// A store key the program may open but not add sections to: the exit stops at
// the first write into a missing section and the program keeps running.
TEST_F(Program, FailedExitWriteKeepsTheProgramAndEverythingWrittenBefore) {
    WorkFolder folder;
    folder.AddSilverPair();
    Tolvex tolvex(folder);
    ASSERT_TRUE(tolvex.Started());
    ASSERT_TRUE(tolvex.MonitorShown());
    StoreGuard::Clear();
    HKEY store, section;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, StoreGuard::kStore, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                              nullptr, &store, nullptr), ERROR_SUCCESS);
    for (const char* name : {"Olv", "OlvMonitor"}) {
        ASSERT_EQ(RegCreateKeyExA(store, name, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &section, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(section);
    }
    RegCloseKey(store);

    tolvex.EndSession(1);
    HWND box = tolvex.MessageBox(10000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowText(box), "Tolvex");
    EXPECT_EQ(Tolvex::BoxText(box), "Failed to create key Tray");
    // Written before the failing section, in order; nothing after it.
    EXPECT_NE(StoreText("Olv", "Left"), "<missing>");
    EXPECT_EQ(StoreText("Olv", "Top"), "224");
    EXPECT_EQ(StoreText("OlvMonitor", "Left"), "0");
    EXPECT_EQ(StoreText("OlvMonitor", "Top"), "0");
    EXPECT_EQ(StoreText("OlvMonitor", "Visible"), "1");
    EXPECT_EQ(StoreText("Olv", "CloseWhenSelected"), "<missing>");
    EXPECT_EQ(StoreText("Olv", "Visible"), "<missing>");
    Tolvex::PressOk(box);
    EXPECT_FALSE(tolvex.Ended(1000));
    EXPECT_TRUE(IsWindowVisible(tolvex.Window("TOlvMonitor")));
    EXPECT_EQ(StoreText("Options", "SizeX"), "<missing>");  // the dialog was not closed
}

TEST_F(Program, UnloadableSkinOpensTheDialogInsteadOfTheMonitor) {
    WorkFolder folder;
    folder.AddSilverPair();
    PutStoreText("OlvMonitor", "Skin", "gone.olv");
    Tolvex tolvex(folder);
    HWND box = tolvex.MessageBox(15000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Tolvex::BoxText(box), "Skin file .\\skins\\gone.olv not found.");
    Tolvex::PressOk(box);
    ASSERT_TRUE(tolvex.Started());
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(tolvex.Window("TOptionsDlg")) != FALSE; }, 5000));
    EXPECT_FALSE(IsWindowVisible(tolvex.Window("TOlvMonitor")));
}

// Names that Windows keeps for devices open the device, not a file: reading a
// serial port waits for ever. Each counts as a missing skin or picture.
TEST_F(Program, DeviceNamesCountAsMissingSkinsAndPictures) {
    struct Case {
        const char* skin;
        const char* picture;  // nullptr: the skin's own name is the device
    };
    const Case kCases[] = {
        {"COM1", nullptr},        {"CON", nullptr},         {"CONIN$", nullptr},     {"nul.olv", nullptr},
        {"LPT1", nullptr},        {"dev.olv", "COM1.jpg"},  {"dev.olv", "COM1"},     {"dev.olv", "CON"},
        {"dev.olv", "PRN.bmp"},   {"dev.olv", "AUX.bmp"},   {"dev.olv", "NUL.bmp"},
    };
    for (const Case& c : kCases) {
        const std::string label = std::string(c.skin) + " " + (c.picture ? c.picture : "");
        StoreGuard::Clear();
        WorkFolder folder;
        folder.AddSilverPair();
        CreateDirectoryA((folder / "skins").c_str(), nullptr);
        if (c.picture) PutFile(folder / "skins\\dev.olv", std::string("[Background Image]\r\nFilename=") + c.picture + "\r\n");
        PutStoreText("OlvMonitor", "Skin", c.skin);
        Tolvex tolvex(folder);
        HWND box = tolvex.MessageBox(15000);
        EXPECT_NE(box, nullptr) << label;
        if (!box) continue;
        EXPECT_EQ(Tolvex::BoxText(box), c.picture ? std::string("Error in skinfile .\\skins\\dev.olv. Image Not found!")
                                                   : std::string("Skin file .\\skins\\") + c.skin + " not found.")
            << label;
        Tolvex::PressOk(box);
        EXPECT_TRUE(tolvex.Started()) << label;
        EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(tolvex.Window("TOptionsDlg")) != FALSE; }, 5000)) << label;
    }
}

struct TextSearch {
    const char* text;
    HWND found;
};

BOOL CALLBACK FindTextProc(HWND Wnd, LPARAM Param) {
    auto* search = reinterpret_cast<TextSearch*>(Param);
    // Asked of the window itself: another process's edit holds its text.
    char text[1024] = {};
    DWORD_PTR length = 0;
    SendMessageTimeoutA(Wnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 1000, &length);
    if (std::string(text) != search->text) return TRUE;
    search->found = Wnd;
    return FALSE;
}

// The first window inside Top whose text is Text.
HWND FindChildWithText(HWND Top, const char* Text) {
    TextSearch search{Text, nullptr};
    EnumChildWindows(Top, FindTextProc, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Whether Wnd and every parent below Top are set to show; Top itself may be hidden.
bool ShownWithin(HWND Wnd, HWND Top) {
    for (; Wnd && Wnd != Top; Wnd = GetParent(Wnd))
        if (!(GetWindowLongA(Wnd, GWL_STYLE) & WS_VISIBLE)) return false;
    return Wnd == Top;
}

// A skin whose picture is broken fails at start like a missing one: every
// other start step runs, and the user's place and choices are kept.
TEST_F(Program, SkinWhosePictureFailsAtStartKeepsEveryOtherStartStep) {
    WorkFolder folder;
    folder.AddSilverPair();
    CreateDirectoryA((folder / "skins").c_str(), nullptr);
    PutFile(folder / "skins\\bad.olv", "[Background Image]\r\nFilename=bad.bmp\r\n[Desktop Grid]\r\nWidth=300\r\n");
    PutFile(folder / "skins\\bad.bmp", "BM and nothing of a bitmap");
    PutStoreText("OlvMonitor", "Skin", "bad.olv");
    PutStoreText("OlvMonitor", "Left", "120");
    PutStoreText("OlvMonitor", "Top", "90");
    PutStoreText("Olv", "SoundFile", "C:\\ding.wav");
    Tolvex tolvex(folder);
    HWND box = tolvex.MessageBox(15000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(WindowText(box), "Tolvex");
    EXPECT_EQ(Tolvex::BoxText(box), "Bitmap image is not valid");
    Tolvex::PressOk(box);
    ASSERT_TRUE(tolvex.Started());
    HWND dialog = tolvex.Window("TOptionsDlg"), monitor = tolvex.Window("TOlvMonitor");
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }, 5000));
    EXPECT_FALSE(IsWindowVisible(monitor));
    EXPECT_EQ(WindowRect(monitor).left, 120);
    EXPECT_EQ(WindowRect(monitor).top, 90);
    EXPECT_NE(FindChildWithText(dialog, "C:\\ding.wav"), nullptr);  // the sound file reached its field
    HWND editorOk = FindChildWithText(monitor, "OK");
    ASSERT_NE(editorOk, nullptr);
    EXPECT_FALSE(ShownWithin(editorOk, monitor));  // the skin editor's tool bars are put away
    tolvex.EndSession(1);
    ASSERT_TRUE(tolvex.Ended(10000));
    EXPECT_EQ(StoreText("OlvMonitor", "Left"), "120");
    EXPECT_EQ(StoreText("OlvMonitor", "Top"), "90");
    EXPECT_EQ(StoreText("OlvMonitor", "Skin"), "bad.olv");
}

}  // namespace
