// Files that are files on a disk: device names, folders and other objects
// that a loader must never read count as missing, and no write reaches them.
#include <gtest/gtest.h>

#include <DiskFiles.h>
#include <IniFiles.h>
#include <Jpeg.h>
#include <PictureFiles.h>

#include <fstream>

namespace {

// Builds a path in the system temp folder with the process id in it, so two runs of the test
// binary at once never share a file. Name is appended unchanged, so a name such as
// "x\\..\\NUL.bmp" keeps its dot-dot part for the code under test to resolve.
std::string TempPath(const std::string& Name) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "tolvex-disk-" + std::to_string(GetCurrentProcessId()) + "-" + Name;
}

TEST(DiskFiles, DeviceNamesInEveryFormAreKnown) {
    struct Case {
        const char* path;
        bool device;
    };
    // The true cases cover each device stem with an extension, a double extension, trailing
    // spaces, mixed case, a folder or drive prefix, the "\\\\.\\" prefix and a trailing colon. The
    // false cases show that a longer stem (COM10, CONSOLE, NULL, CONIN), a prefix (xNUL), a device
    // used only as a folder (NUL\\x.olv) and the empty string are not devices.
    const Case kCases[] = {
        {"COM1", true},          {"com1", true},          {"COM9.jpg", true},       {".\\skins\\COM1", true},
        {"C:\\x\\Com1.olv", true}, {"CON", true},          {"con.bmp", true},        {"CONIN$", true},
        {"conout$.txt", true},   {"PRN.bmp", true},       {"AUX.bmp", true},        {"LPT1", true},
        {"lpt9.olv", true},      {"NUL", true},           {"NUL.bmp", true},        {"nul.tar.gz", true},
        {"NUL ", true},          {"NUL .olv", true},      {"dir/NUL", true},        {"\\\\.\\COM1", true},
        {"C:NUL", true},         {"COM1:", true},
        {"COM10", false},        {"COM0x", false},        {"LPT", false},           {"CONSOLE", false},
        {"NULL", false},         {"xNUL", false},         {"NUL\\x.olv", false},    {"silver.olv", false},
        {"my..skin.olv", false}, {"", false},             {"AUXILIARY.bmp", false}, {"CONIN", false},
    };
    // Streaming the path after the check names the failing case in the test output.
    for (const Case& c : kCases) EXPECT_EQ(IsDeviceName(c.path), c.device) << c.path;
}

// Only the plain file counts as a disk file. A folder, a missing file, device names (one of them
// reached through "..") , a named-pipe path and the empty path must all be refused by IsDiskFile,
// and OpenDiskFile must refuse NUL as well.
TEST(DiskFiles, OnlyFilesOnADiskCount) {
    const std::string file = TempPath("plain.txt"), folder = TempPath("folder");
    std::ofstream(file, std::ios::binary) << "x";
    CreateDirectoryA(folder.c_str(), nullptr);
    EXPECT_TRUE(IsDiskFile(file));
    for (const std::string& path : {folder, TempPath("missing.txt"), std::string("NUL"), TempPath("x\\..\\NUL.bmp"),
                                    std::string("CONIN$"), std::string("\\\\.\\pipe\\tolvex-none"), std::string("")})
        EXPECT_FALSE(IsDiskFile(path)) << path;
    HANDLE opened = OpenDiskFile(file);
    EXPECT_NE(opened, INVALID_HANDLE_VALUE);
    // The handle is closed before the file is deleted, and the folder is removed at the end, so
    // later runs start from nothing.
    CloseHandle(opened);
    EXPECT_EQ(OpenDiskFile(std::string("NUL")), INVALID_HANDLE_VALUE);
    DeleteFileA(file.c_str());
    RemoveDirectoryA(folder.c_str());
}

// The null device opens and reads as an empty file, and takes every write
// without an error: a loader or a save that trusted it would report nothing.
TEST(DiskFiles, LoadersAndWritesRefuseTheNullDevice) {
    // For each spelling, both picture loaders must throw EFOpenError whose text is "Cannot open
    // file " followed by the name exactly as given. The INI store must read only its default and
    // throw on a write.
    for (const char* name : {"NUL", "NUL.bmp", "nul.jpg"}) {
        try {
            // DeleteObject runs only if the load returned a bitmap, and the next line then records
            // the missing error as a failure.
            DeleteObject(LoadBitmapFile(name));
            ADD_FAILURE() << name << ": no error";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Cannot open file ") + name);
        }
        try {
            TJPEGImage jpeg;
            jpeg.LoadFromFile(name);
            ADD_FAILURE() << name << ": no error";
        } catch (const EFOpenError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Cannot open file ") + name);
        }
        // Building a TIniFile on a device name is expected not to throw. Only its reads and writes
        // are checked.
        TIniFile ini(name);
        EXPECT_EQ(ini.ReadString("Background Image", "Filename", "error"), "error");
        try {
            ini.WriteString("Tolvex Skin", "TolvexVersion", "2.3");
            ADD_FAILURE() << name << ": no error";
        } catch (const Exception& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Unable to write to ") + name);
        }
    }
}

}  // namespace
