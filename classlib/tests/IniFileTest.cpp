// The INI-file store: values as the private-profile functions read them,
// numbers in their kinds, writes that keep the file's own lines, failed writes.
#include <gtest/gtest.h>

#include <IniFiles.h>

#include <climits>

#include <fstream>
#include <iterator>

namespace {

// Same scheme as the disk-file tests, with its own prefix, so the two sets of tests never touch
// each other's files.
std::string TempFile(const std::string& Name) {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "tolvex-ini-" + std::to_string(GetCurrentProcessId()) + "-" + Name;
}

// The file has a padded key and value, a quoted value, an empty value, a 2000-character value, and
// a later section "[grid]" whose name differs only in case. Each read is checked against the
// expected text and against GetPrivateProfileStringA. Section and key match in any case, padding
// and quotes are dropped, and Top in "[grid]" is not found under Grid.
TEST(IniFile, ReadsWhatThePrivateProfileFunctionsRead) {
    std::string path = TempFile("read.ini");
    std::ofstream(path, std::ios::binary) << "[Grid]\r\n  Left = 12 \r\nNAME=\"Tahoma\"\r\nempty=\r\nlong=" << std::string(2000, 'x')
                                          << "\r\n[Other]\r\nLeft=1\r\n[grid]\r\nTop=5\r\n";
    TIniFile ini(path);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case kCases[] = {{"Grid", "Left", "12"},   {"GRID", "left", "12"},   {"Grid", "Name", "Tahoma"},
                           {"Grid", "empty", ""},    {"Grid", "Top", "<d>"},   {"Other", "Left", "1"},
                           {"None", "Left", "<d>"}};
    for (const Case& c : kCases) {
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<d>"), c.expected) << c.section << "\\" << c.key;
        char system[1024];
        GetPrivateProfileStringA(c.section, c.key, "<d>", system, sizeof system, path.c_str());
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<d>"), system) << "as the system reads " << c.key;
    }
    // The 2000-character value comes back cut to 1023 characters. That is the most the 1024-byte
    // buffer used for the system read above can hold with its terminator.
    EXPECT_EQ(ini.ReadString("Grid", "long", "").size(), 1023u);
    EXPECT_EQ(ini.ReadInteger("Grid", "Left", 0), 12);
    // An empty value is not a number, so the integer default comes back.
    EXPECT_EQ(ini.ReadInteger("Grid", "empty", 7), 7);
    EXPECT_TRUE(ini.ReadBool("Other", "Left", false));
    EXPECT_EQ(TIniFile(TempFile("missing.ini")).ReadInteger("Grid", "Left", 3), 3);
    DeleteFileA(path.c_str());
}

// Hex takes a 0x or $ prefix. "$FFFFFFFF" fits in 32 bits and wraps to -1, while "$100000000"
// needs 33 bits and fails. "2147483648" overflows in decimal, but "-2147483648" is INT_MIN. "1O"
// ends in a letter O, not a zero. The value is compared only when parsing succeeds.
TEST(IniFile, NumbersInTheirKinds) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case kCases[] = {{"42", true, 42},          {"-42", true, -42},       {"0x1F", true, 31},
                           {"$ff", true, 255},        {"$FFFFFFFF", true, -1},  {"0x", false, 0},
                           {"$", false, 0},           {"1O", false, 0},         {"", false, 0},
                           {"2147483647", true, 2147483647}, {"2147483648", false, 0}, {"-2147483648", true, INT_MIN},
                           {"$100000000", false, 0}};
    for (const Case& c : kCases) {
        int value = 0;
        EXPECT_EQ(TryStrToInt(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// A write must replace the existing Left line in place and append Fill at the end of its section,
// leaving [Mine] untouched. The rewritten value must read back straight away through the same
// object.
TEST(IniFile, WritesKeepTheFilesLinesAndReadBackAtOnce) {
    std::string path = TempFile("write.ini");
    std::ofstream(path, std::ios::binary) << "[Mine]\r\nKeep=1\r\n[Grid]\r\nLeft=1\r\n";
    TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("Grid", "Left", 0), 1);
    ini.WriteInteger("Grid", "Left", 12);
    ini.WriteBool("Grid", "Fill", true);
    EXPECT_EQ(ini.ReadInteger("Grid", "Left", 0), 12);
    std::ifstream in(path, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(text, "[Mine]\r\nKeep=1\r\n[Grid]\r\nLeft=12\r\nFill=1\r\n");
    // The stream is closed before the file is deleted.
    in.close();
    DeleteFileA(path.c_str());

    // The folder does not exist, so the write has to fail. The message must carry the full path as
    // it was given.
    TIniFile nowhere(TempFile("no-such-folder\\x.ini"));
    try {
        nowhere.WriteString("A", "B", "C");
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + TempFile("no-such-folder\\x.ini"));
    }
}

}  // namespace
