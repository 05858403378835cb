// Tests of TRegIniFile against a real registry key: reads, writes, wrong types, erasing and refused writes.
#include "RegIniFile.h"

#include <windows.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

namespace {

// Each run gets its own key so a left-over from a crashed run cannot leak in.
const std::string kStore = "Software\\RegIniFileTest" + std::to_string(GetCurrentProcessId());

// A value as stored in the registry: its type and its raw bytes, including any terminator.
struct RawValue {
    DWORD type;
    std::string data;
};

// Writes the bytes exactly as given, creating the section key under the store if needed. A failed
// ASSERT_EQ returns only from this helper, so the calling test carries on.
void PutRaw(const std::string& section, const std::string& name, DWORD type, const std::string& data) {
    const std::string path = kStore + "\\" + section;
    ASSERT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, path.c_str(), name.c_str(), type, data.data(),
                              static_cast<DWORD>(data.size())), ERROR_SUCCESS);
}

void PutText(const std::string& section, const std::string& name, const std::string& text) {
    // The terminator is stored with the text, one byte past its size. Cases that want no
    // terminator call PutRaw directly.
    PutRaw(section, name, REG_SZ, std::string(text.c_str(), text.size() + 1));
}

// The first call passes no buffer and only learns the size. The second call reads the value into a
// buffer of that size. RRF_NOEXPAND keeps REG_EXPAND_SZ text as stored. A missing key or value
// gives nullopt.
std::optional<RawValue> GetRaw(const std::string& section, const std::string& name) {
    const std::string path = kStore + "\\" + section;
    DWORD type = 0;
    DWORD size = 0;
    if (RegGetValueA(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::string data(size, '\0');
    if (RegGetValueA(HKEY_CURRENT_USER, path.c_str(), name.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, data.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    data.resize(size);
    return RawValue{type, data};
}

bool KeyExists(const std::string& path) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Replaces the key's access list with the one in the SDDL text. A failed ASSERT returns from this
// helper without closing or freeing anything.
void SetDacl(const std::string& path, const char* sddl) {
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, READ_CONTROL | WRITE_DAC, &key), ERROR_SUCCESS);
    PSECURITY_DESCRIPTOR sd = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &sd, nullptr));
    EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, sd), ERROR_SUCCESS);
    LocalFree(sd);
    RegCloseKey(key);
}

// Lets everyone read a key but nobody change it, for as long as it lives.
class ReadOnlyKey {
public:
    explicit ReadOnlyKey(std::string path) : path_(std::move(path)) { SetDacl(path_, "D:P(A;;KR;;;WD)"); }
    // Restoring access when the object is destroyed, which happens before the fixture's TearDown,
    // lets RegDeleteTreeA remove the key afterwards.
    ~ReadOnlyKey() { SetDacl(path_, "D:P(A;;KA;;;WD)"); }
    ReadOnlyKey(const ReadOnlyKey&) = delete;
    ReadOnlyKey& operator=(const ReadOnlyKey&) = delete;

private:
    std::string path_;
};

// Runs f and returns the ERegistryException message, or "(no error)" if nothing was thrown. Any
// other exception type passes through and fails the test.
template <typename F>
std::string ErrorOf(F&& f) {
    try {
        f();
    } catch (const ERegistryException& e) {
        return e.what();
    }
    return "(no error)";
}

class RegIniFileTest : public ::testing::Test {
protected:
    // The whole store is deleted before and after each test. The results are ignored because the
    // key is normally absent.
    void SetUp() override { (void)RegDeleteTreeA(HKEY_CURRENT_USER, kStore.c_str()); }
    void TearDown() override { (void)RegDeleteTreeA(HKEY_CURRENT_USER, kStore.c_str()); }
};

// Merely constructing the store must create its key, and a read from it must still give the
// default.
TEST_F(RegIniFileTest, OpeningCreatesTheStoreKey) {
    ASSERT_FALSE(KeyExists(kStore));
    TRegIniFile ini(kStore);
    EXPECT_TRUE(KeyExists(kStore));
    EXPECT_EQ(ini.ReadString("Options", "SizeX", "3"), "3");
}

// A stored empty string and a value with no bytes both read as "". REG_EXPAND_SZ text comes back
// unexpanded, and text stored without a terminator still reads in full. Only a missing section or
// value gives the default.
TEST_F(RegIniFileTest, ReadStringGivesStoredTextOrDefault) {
    PutText("S", "Empty", "");
    PutText("S", "Text", "C:\\My Skins\\silver.olv");
    PutRaw("S", "Expand", REG_EXPAND_SZ, std::string("%TEMP%\\x", 9));
    PutRaw("S", "NoNull", REG_SZ, "abc");
    PutRaw("S", "NoData", REG_SZ, "");
    TRegIniFile ini(kStore);
    const struct {
        const char* section;
        const char* ident;
        const char* expected;
    } kCases[] = {
        {"Missing", "Text", "Default"},
        {"S", "Missing", "Default"},
        {"S", "Empty", ""},
        {"S", "NoData", ""},
        {"S", "Text", "C:\\My Skins\\silver.olv"},
        {"S", "Expand", "%TEMP%\\x"},
        {"S", "NoNull", "abc"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ini.ReadString(c.section, c.ident, "Default"), c.expected) << c.section << "\\" << c.ident;
}

// Accepted forms include a sign, leading spaces, the 0x, 0X, $ and -$ prefixes, and "0xFFFFFFFF",
// which wraps to -1. Trailing spaces or characters, a decimal point, "-0x", an invalid hex digit
// and anything outside 32 bits give the default. The minimum is written as -2147483647 - 1 because
// 2147483648 is not an int literal.
TEST_F(RegIniFileTest, ReadIntegerParsesDecimalAndHexText) {
    const struct {
        const char* text;
        int expected;
    } kCases[] = {
        {"2", 2},
        {"-5", -5},
        {"+5", 5},
        {" 42", 42},
        {"0x10", 16},
        {"0X1f", 31},
        {"$10", 16},
        {"-$10", -16},
        {"0xFFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        // Not numbers, so the default:
        {"", 7},
        {"0x", 7},
        {"$", 7},
        {"-", 7},
        {"abc", 7},
        {"12abc", 7},
        {"42 ", 7},
        {"1.5", 7},
        {"-0x10", 7},
        {"0x1G", 7},
        {"2147483648", 7},
        {"-2147483649", 7},
        {"0x100000000", 7},
        {"99999999999999999999", 7},
    };
    // Each case gets its own value, N0, N1 and so on, and all are stored before the store is
    // opened.
    for (size_t i = 0; i < std::size(kCases); ++i)
        PutText("Numbers", "N" + std::to_string(i), kCases[i].text);
    TRegIniFile ini(kStore);
    for (size_t i = 0; i < std::size(kCases); ++i)
        EXPECT_EQ(ini.ReadInteger("Numbers", "N" + std::to_string(i), 7), kCases[i].expected) << '"' << kCases[i].text << '"';
    EXPECT_EQ(ini.ReadInteger("Numbers", "Missing", 224), 224);
    EXPECT_EQ(ini.ReadInteger("NoSection", "Top", 224), 224);
}

// Any text that parses as non-zero is true, and any zero, "0x0" included, is false. Text that does
// not parse, such as "yes" or "", gives the caller's default, as the two defaults for each show.
TEST_F(RegIniFileTest, ReadBoolIsNonZeroOrDefault) {
    const struct {
        const char* text;
        bool fallback;
        bool expected;
    } kCases[] = {
        {"1", false, true},
        {"0", true, false},
        {"2", false, true},
        {"-1", false, true},
        {"0x0", true, false},
        {"yes", true, true},
        {"yes", false, false},
        {"", true, true},
        {"", false, false},
    };
    for (size_t i = 0; i < std::size(kCases); ++i)
        PutText("Flags", "B" + std::to_string(i), kCases[i].text);
    TRegIniFile ini(kStore);
    for (size_t i = 0; i < std::size(kCases); ++i)
        EXPECT_EQ(ini.ReadBool("Flags", "B" + std::to_string(i), kCases[i].fallback), kCases[i].expected)
            << '"' << kCases[i].text << "\" default " << kCases[i].fallback;
    EXPECT_TRUE(ini.ReadBool("Flags", "Missing", true));
    EXPECT_FALSE(ini.ReadBool("NoSection", "Missing", false));
}

// A DWORD, binary or multi-string value must make every reader throw, with the value's name in the
// message, rather than return the default.
TEST_F(RegIniFileTest, ValueOfAnotherTypeRaisesInvalidDataType) {
    const DWORD dword = 5;
    PutRaw("Options", "Dword", REG_DWORD, std::string(reinterpret_cast<const char*>(&dword), sizeof dword));
    PutRaw("Options", "Binary", REG_BINARY, std::string("\x01\x02", 2));
    PutRaw("Options", "Multi", REG_MULTI_SZ, std::string("a\0b\0\0", 5));
    TRegIniFile ini(kStore);
    for (const std::string name : {"Dword", "Binary", "Multi"}) {
        const std::string expected = "Invalid data type for '" + name + "'";
        EXPECT_EQ(ErrorOf([&] { ini.ReadString("Options", name, "x"); }), expected);
        EXPECT_EQ(ErrorOf([&] { ini.ReadInteger("Options", name, 1); }), expected);
        EXPECT_EQ(ErrorOf([&] { ini.ReadBool("Options", name, true); }), expected);
    }
}

TEST_F(RegIniFileTest, WritesStoreTextValues) {
    const DWORD dword = 5;
    // A DWORD already stored under Left must be replaced by text.
    PutRaw("Olv", "Left", REG_DWORD, std::string(reinterpret_cast<const char*>(&dword), sizeof dword));
    {
        // The writing object lives only in this block, so it is destroyed before the raw values
        // are read back.
        TRegIniFile ini(kStore);
        ini.WriteInteger("Olv", "Left", -12);
        ini.WriteInteger("Olv", "Top", 224);
        ini.WriteInteger("Olv", "Min", -2147483647 - 1);
        ini.WriteBool("Olv", "CloseWhenSelected", true);
        ini.WriteBool("Olv", "Visible", false);
        ini.WriteString("Olv", "SoundFile", "C:\\Sounds\\ding.wav");
        ini.WriteString("Olv", "Empty", "");
    }
    const struct {
        const char* ident;
        const char* text;
    } kCases[] = {
        {"Left", "-12"},
        {"Top", "224"},
        {"Min", "-2147483648"},
        {"CloseWhenSelected", "1"},
        {"Visible", "0"},
        {"SoundFile", "C:\\Sounds\\ding.wav"},
        {"Empty", ""},
    };
    // Every write must store REG_SZ with its terminator. Booleans are stored as "1" and "0", and
    // the minimum int as its full decimal text.
    for (const auto& c : kCases) {
        const auto raw = GetRaw("Olv", c.ident);
        ASSERT_TRUE(raw) << c.ident;
        EXPECT_EQ(raw->type, static_cast<DWORD>(REG_SZ)) << c.ident;
        EXPECT_EQ(raw->data, std::string(c.text, strlen(c.text) + 1)) << c.ident;
    }
    TRegIniFile ini(kStore);
    EXPECT_EQ(ini.ReadInteger("Olv", "Left", 0), -12);
    EXPECT_EQ(ini.ReadInteger("Olv", "Min", 0), -2147483647 - 1);
    EXPECT_TRUE(ini.ReadBool("Olv", "CloseWhenSelected", false));
    EXPECT_FALSE(ini.ReadBool("Olv", "Visible", true));
    EXPECT_EQ(ini.ReadString("Olv", "Empty", "Error"), "");
}

// Erasing must remove the section key together with its nested key and leave other sections alone.
// Erasing it again, or erasing a section that was never written, must not throw. Writing to it
// afterwards must create it anew.
TEST_F(RegIniFileTest, EraseSectionRemovesItWithEverythingUnderIt) {
    PutText("Sticky", "StickyW3", "Old");
    PutText("Sticky\\Nested", "Deep", "x");
    PutText("Hidden", "HiddenWC3", "Kept");
    TRegIniFile ini(kStore);
    ini.EraseSection("Sticky");
    EXPECT_FALSE(KeyExists(kStore + "\\Sticky"));
    EXPECT_EQ(ini.ReadString("Sticky", "StickyW3", "Error"), "Error");
    EXPECT_EQ(ini.ReadString("Hidden", "HiddenWC3", "Error"), "Kept");
    ini.EraseSection("Sticky");
    ini.EraseSection("NeverWritten");
    ini.WriteString("Sticky", "StickyW1", "A");
    EXPECT_EQ(ini.ReadString("Sticky", "StickyW1", "Error"), "A");
}

// The Locked section cannot be changed, so writes to it report that the key cannot be created. A
// 300-character section name is past the registry's 255-character key-name limit and fails the
// same way. A 16384-character value name is past the 16383-character value-name limit, so the Open
// key is made but setting its data fails. The locked value must still read "old".
TEST_F(RegIniFileTest, FailedWritesRaiseTheirErrors) {
    PutText("Locked", "Kept", "old");
    ReadOnlyKey locked(kStore + "\\Locked");
    TRegIniFile ini(kStore);
    const std::string longSection(300, 's');
    const std::string longIdent(16384, 'v');
    EXPECT_EQ(ErrorOf([&] { ini.WriteString("Locked", "Kept", "new"); }), "Failed to create key Locked");
    EXPECT_EQ(ErrorOf([&] { ini.WriteInteger("Locked", "N", 1); }), "Failed to create key Locked");
    EXPECT_EQ(ErrorOf([&] { ini.WriteBool(longSection, "B", true); }), "Failed to create key " + longSection);
    EXPECT_EQ(ErrorOf([&] { ini.WriteString("Open", longIdent, "x"); }), "Failed to set data for '" + longIdent + "'");
    EXPECT_EQ(ini.ReadString("Locked", "Kept", ""), "old");
}

TEST_F(RegIniFileTest, ReadOnlyStoreStillReadsButRefusesWrites) {
    PutText("Options", "SizeX", "5");
    ReadOnlyKey lockedSection(kStore + "\\Options");
    // lockedStore is destroyed before lockedSection, so the store is unlocked first, then the
    // section. Both are unlocked before TearDown deletes the tree.
    ReadOnlyKey lockedStore(kStore);
    TRegIniFile ini(kStore);
    EXPECT_EQ(ini.ReadString("Options", "SizeX", "3"), "5");
    EXPECT_EQ(ErrorOf([&] { ini.WriteString("Options", "SizeX", "4"); }), "Failed to create key Options");
    EXPECT_EQ(ini.ReadString("Options", "SizeX", "3"), "5");
}

TEST_F(RegIniFileTest, StoreThatCannotBeOpenedReadsDefaultsAndRefusesWrites) {
    // A 300-character key name cannot be created under the store, so the store is never opened.
    // Reads then give defaults, writes throw, and erasing must not throw.
    TRegIniFile ini(kStore + "\\" + std::string(300, 'k'));
    EXPECT_EQ(ini.ReadInteger("Olv", "Top", 224), 224);
    EXPECT_EQ(ErrorOf([&] { ini.WriteInteger("Olv", "Top", 1); }), "Failed to create key Olv");
    EXPECT_NO_THROW(ini.EraseSection("Olv"));
}

}  // namespace
