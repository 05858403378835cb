// Tests of cReg against real registry keys: creating, opening, typed reads and writes, clamping and terminated strings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "creg.h"

namespace {

// Every test works below a key of its own under HKEY_CURRENT_USER, removed afterwards.
class Registry : public ::testing::Test {
protected:
    // The process id in the key name keeps test processes running at the same time out of each
    // other's keys.
    std::string base = "Software\\QuandrixCoreTest\\cReg" + std::to_string(GetCurrentProcessId());

    // Deletes the whole tree, so keys that a test created below base go with it.
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, base.c_str()); }

    bool KeyExists(const std::string& path)
    {
        HKEY hKey;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        RegCloseKey(hKey);
        return true;
    }

    // ASSERT in a void helper ends only the helper; the test itself goes on.
    void Store(const char* name, DWORD type, const void* data, DWORD cb)
    {
        HKEY hKey;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, base.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                                 nullptr, &hKey, nullptr));
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(hKey, name, 0, type, (const BYTE*)data, cb));
        RegCloseKey(hKey);
    }

    void StoreDword(const char* name, DWORD value) { Store(name, REG_DWORD, &value, sizeof(value)); }
    void StoreString(const char* name, const char* value) { Store(name, REG_SZ, value, (DWORD)strlen(value) + 1); }

    // What the registry really holds, read without the class.
    bool Stored(const char* name, DWORD* pType, std::string* pData)
    {
        HKEY hKey;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, base.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        char data[512];
        DWORD cb = sizeof(data);
        // On success cb holds the true length, so the assigned data keeps embedded NULs, and a
        // zero-byte value comes back empty.
        LONG lResult = RegQueryValueExA(hKey, name, nullptr, pType, (BYTE*)data, &cb);
        RegCloseKey(hKey);
        if (lResult != ERROR_SUCCESS)
            return false;
        pData->assign(data, cb);
        return true;
    }
};

// The first construction must create both missing levels and report bCreated; the second only
// opens what now exists. The value written before the destructor must still be there.
TEST_F(Registry, ConstructionCreatesThePathOnceAndClosesIt)
{
    std::string path = base + "\\Calendar\\Deeper";
    {
        cReg reg(HKEY_CURRENT_USER, path.c_str(), nullptr);
        EXPECT_NE(nullptr, reg.hKey);
        EXPECT_TRUE(reg.bCreated);
        EXPECT_TRUE(reg.WriteDword("Probe", 1));
    }
    EXPECT_TRUE(KeyExists(path));
    cReg again(HKEY_CURRENT_USER, path.c_str(), nullptr);
    EXPECT_NE(nullptr, again.hKey);
    EXPECT_FALSE(again.bCreated);
    EXPECT_EQ(1u, again.ReadDword("Probe", 0));
    again.Close();
    // Close must clear both fields, not only the handle.
    EXPECT_EQ(nullptr, again.hKey);
    EXPECT_FALSE(again.bCreated);
}

// Null and empty parts behave alike, a doubled separator is kept as it is, and a lone backslash
// passes through unchanged.
TEST(JoinKeyPath, Cases)
{
    struct {
        const char* key;
        const char* subkey;
        const char* expected;
    } const kCases[] = {
        {"A", "B", "A\\B"},   {"A", nullptr, "A"}, {"A", "", "A"},         {nullptr, "B", "B"},
        {"", "B", "B"},       {nullptr, "", nullptr}, {nullptr, nullptr, nullptr}, {"A\\", "B", "A\\\\B"},
        {"\\", nullptr, "\\"},
    };
    for (const auto& c : kCases) {
        char* pszPath = cReg::JoinKeyPath(c.key, c.subkey);
        if (!c.expected)
            EXPECT_EQ(nullptr, pszPath);
        else
            EXPECT_STREQ(c.expected, pszPath);
        free(pszPath);
    }
}

TEST_F(Registry, EmptyPathOpensNothing)
{
    cReg reg(HKEY_CURRENT_USER, base.c_str(), nullptr);
    ASSERT_NE(nullptr, reg.hKey);
    // Both parts empty: JoinKeyPath gives null, but OpenPath has already closed the key held
    // before.
    EXPECT_FALSE(reg.Create(HKEY_CURRENT_USER, nullptr, ""));
    EXPECT_EQ(nullptr, reg.hKey);  // the key held before is released
    EXPECT_FALSE(reg.WriteDword("x", 1));
    // A closed object fails every write and returns the default from every read.
    EXPECT_EQ(5u, reg.ReadDword("x", 5));
}

TEST_F(Registry, OpenNeverCreates)
{
    cReg reg;
    EXPECT_FALSE(reg.Open(HKEY_CURRENT_USER, base.c_str(), "Missing"));
    // A failed Open must leave no key behind.
    EXPECT_FALSE(KeyExists(base + "\\Missing"));
    ASSERT_TRUE(reg.Create(HKEY_CURRENT_USER, base.c_str(), "Present"));
    reg.Close();
    // After Create and Close, reopening the same path must report bCreated FALSE.
    EXPECT_TRUE(reg.Open(HKEY_CURRENT_USER, base.c_str(), "Present"));
    EXPECT_FALSE(reg.bCreated);
}

TEST_F(Registry, KeysBelowAnotherObject)
{
    cReg parent(HKEY_CURRENT_USER, base.c_str(), nullptr);
    ASSERT_NE(nullptr, parent.hKey);
    // The subkey is created relative to the parent's open handle, not to a root.
    cReg child(&parent, "Child");
    EXPECT_NE(nullptr, child.hKey);
    EXPECT_TRUE(child.bCreated);
    EXPECT_TRUE(KeyExists(base + "\\Child"));

    cReg orphan(nullptr, "Child");
    EXPECT_EQ(nullptr, orphan.hKey);

    // Without a parent the held key stays open; an empty subkey opens nothing.
    EXPECT_FALSE(child.CreateIn(nullptr, "Other"));
    EXPECT_NE(nullptr, child.hKey);
    EXPECT_FALSE(child.OpenIn(nullptr, "Other"));
    EXPECT_NE(nullptr, child.hKey);
    EXPECT_FALSE(child.CreateIn(&parent, ""));
    EXPECT_EQ(nullptr, child.hKey);

    cReg opened;
    EXPECT_FALSE(opened.OpenIn(&parent, "Missing"));
    // OpenIn never creates, so it fails on a missing key and succeeds with bCreated FALSE on an
    // existing one; CreateIn reports a new key.
    EXPECT_TRUE(opened.OpenIn(&parent, "Child"));
    EXPECT_FALSE(opened.bCreated);
    EXPECT_TRUE(opened.CreateIn(&parent, "Second"));
    EXPECT_TRUE(opened.bCreated);
}

TEST_F(Registry, FailedCreateReleasesTheKeyHeldBefore)
{
    cReg reg(HKEY_CURRENT_USER, base.c_str(), nullptr);
    ASSERT_NE(nullptr, reg.hKey);
    // The create is expected to fail with this root; the key held before must still be released
    // and bCreated cleared.
    EXPECT_FALSE(reg.Create((HKEY)(ULONG_PTR)0x1234, "Nowhere", nullptr));
    EXPECT_EQ(nullptr, reg.hKey);
    EXPECT_FALSE(reg.bCreated);
}

// The expected bytes are little-endian: 0xDEADBEEF is stored as EF BE AD DE, Bool 7 as 1, Int -3
// as FD FF FF FF. The string keeps its NUL, the null string stores zero bytes, and both rejected
// binary writes store nothing.
TEST_F(Registry, WritesStoreTheirTypes)
{
    cReg reg(HKEY_CURRENT_USER, base.c_str(), nullptr);
    EXPECT_TRUE(reg.WriteDword("Dword", 0xDEADBEEF));
    EXPECT_TRUE(reg.WriteBool("Bool", 7));
    EXPECT_TRUE(reg.WriteInt("Int", -3));
    EXPECT_TRUE(reg.WriteString("String", "abc"));
    EXPECT_TRUE(reg.WriteString("NullString", nullptr));
    EXPECT_TRUE(reg.WriteBinary("Binary", "\x01\x02\x03", 3));
    EXPECT_FALSE(reg.WriteBinary("Negative", "\x01", -1));
    EXPECT_FALSE(reg.WriteBinary("NullData", nullptr, 4));

    struct {
        const char* name;
        DWORD type;
        std::string data;
    } const kExpected[] = {
        {"Dword", REG_DWORD, std::string("\xEF\xBE\xAD\xDE", 4)},
        {"Bool", REG_DWORD, std::string("\x01\0\0\0", 4)},
        {"Int", REG_DWORD, std::string("\xFD\xFF\xFF\xFF", 4)},
        {"String", REG_SZ, std::string("abc\0", 4)},
        {"NullString", REG_SZ, std::string()},
        {"Binary", REG_BINARY, std::string("\x01\x02\x03", 3)},
    };
    for (const auto& e : kExpected) {
        DWORD type = 0;
        std::string data;
        ASSERT_TRUE(Stored(e.name, &type, &data)) << e.name;
        EXPECT_EQ(e.type, type) << e.name;
        EXPECT_EQ(e.data, data) << e.name;
    }
    DWORD type;
    std::string data;
    EXPECT_FALSE(Stored("Negative", &type, &data));
    EXPECT_FALSE(Stored("NullData", &type, &data));
}

TEST_F(Registry, NumberReadsCheckTypeAndClamp)
{
    StoreDword("Nine", 9);
    StoreDword("MinusThree", (DWORD)-3);
    StoreDword("AllOnes", 0xFFFFFFFF);
    StoreDword("Seven", 7);
    StoreString("Text1", "1");
    Store("Bin4", REG_BINARY, "\x01\x00\x00\x00", 4);
    Store("Dword8", REG_DWORD, "\x01\x00\x00\x00\x00\x00\x00\x00", 8);

    // Bounds are given in both orders. Nine clamps to 6. MinusThree and AllOnes read as -3 and -1
    // and clamp to 0. A missing value's default of 9 clamps to 6.
    cReg reg(HKEY_CURRENT_USER, base.c_str(), nullptr);
    EXPECT_EQ(1, reg.ReadIntInRange("Missing", 1, 6, 0));
    EXPECT_EQ(6, reg.ReadIntInRange("Nine", 1, 6, 0));
    EXPECT_EQ(0, reg.ReadIntInRange("MinusThree", 1, 6, 0));
    EXPECT_EQ(0, reg.ReadIntInRange("AllOnes", 1, 0, 6));
    EXPECT_EQ(6, reg.ReadIntInRange("Missing", 9, 0, 6));  // the default is clamped too
    // The unsigned reads see AllOnes and MinusThree as huge values, so both clamp to 10.
    EXPECT_EQ(10u, reg.ReadDwordInRange("AllOnes", 5, 0, 10));
    EXPECT_EQ(10u, reg.ReadDwordInRange("MinusThree", 5, 10, 0));
    EXPECT_EQ(-3, reg.ReadInt("MinusThree", 0));
    EXPECT_EQ(1, reg.ReadBool("Seven", 0));
    // Text1 has the wrong type, so ReadBool falls back to its default of 0; a missing value's
    // default of 5 becomes 1.
    EXPECT_EQ(0, reg.ReadBool("Text1", 0));
    EXPECT_EQ(1, reg.ReadBool("Missing", 5));
    // Bin4 has the right length but the wrong type, and Dword8 the right type but eight bytes;
    // both give the default.
    EXPECT_EQ(77u, reg.ReadDword("Bin4", 77));
    EXPECT_EQ(77u, reg.ReadDword("Text1", 77));
    EXPECT_EQ(77u, reg.ReadDword("Dword8", 77));  // longer than 4 bytes
    EXPECT_EQ(9u, reg.ReadDword("Nine", 77));

    // An object that never opened a key still clamps its default.
    cReg none;
    EXPECT_EQ(77u, none.ReadDword("Nine", 77));
    EXPECT_EQ(3, none.ReadIntInRange("Nine", 3, 0, 5));
}

TEST_F(Registry, AllocatingStringReads)
{
    StoreString("Three", "abc");
    StoreDword("Number", 5);
    cReg reg(HKEY_CURRENT_USER, base.c_str(), nullptr);

    char* psz = reg.ReadString("Three", "zz", nullptr, 0);
    ASSERT_NE(nullptr, psz);
    // "abc" is stored as 4 bytes, and one byte more is allocated for a stored string that lacks
    // its NUL, so the block is 5 bytes.
    EXPECT_EQ(5u, GlobalSize(psz));
    EXPECT_STREQ("abc", psz);
    EXPECT_EQ('\0', psz[4]);
    GlobalFree(psz);

    psz = reg.ReadStringAlloc("Missing", "de");
    ASSERT_NE(nullptr, psz);
    // With no stored value, the block is sized to the default, "de" plus its NUL, unless size asks
    // for more, as the next call with 10 does.
    EXPECT_EQ(3u, GlobalSize(psz));
    EXPECT_STREQ("de", psz);
    GlobalFree(psz);

    psz = reg.ReadString("Missing", "de", nullptr, 10);
    ASSERT_NE(nullptr, psz);
    EXPECT_EQ(10u, GlobalSize(psz));
    EXPECT_STREQ("de", psz);
    GlobalFree(psz);

    EXPECT_EQ(nullptr, reg.ReadStringAlloc("Missing", nullptr));
    // A REG_DWORD under the name counts as absent, so the default is handed out.
    psz = reg.ReadStringAlloc("Number", "wrong type");
    ASSERT_NE(nullptr, psz);
    EXPECT_STREQ("wrong type", psz);
    GlobalFree(psz);

    cReg none;
    psz = none.ReadStringAlloc("Three", "dflt");
    ASSERT_NE(nullptr, psz);
    EXPECT_STREQ("dflt", psz);
    GlobalFree(psz);
    // Without a key and without a default there is nothing to allocate, so null comes back.
    EXPECT_EQ(nullptr, none.ReadStringAlloc("Three", nullptr));
}

TEST_F(Registry, StringReadsIntoCallerBuffer)
{
    StoreString("Long", "abcdefghij");
    Store("NoNul", REG_SZ, "wxyz", 4);
    cReg reg(HKEY_CURRENT_USER, base.c_str(), nullptr);

    // The buffers are filled with 'Q' so that a missing terminator would show.
    char buf[4];
    memset(buf, 'Q', sizeof(buf));
    EXPECT_EQ(buf, reg.ReadString("Missing", "sixchr", buf, sizeof(buf)));
    // The six-byte default is cut to three characters and a NUL.
    EXPECT_STREQ("six", buf);

    // A stored string longer than the buffer still comes back terminated.
    memset(buf, 'Q', sizeof(buf));
    EXPECT_EQ(buf, reg.ReadString("Long", "d", buf, sizeof(buf)));
    EXPECT_EQ('\0', buf[3]);

    char big[16];
    memset(big, 'Q', sizeof(big));
    // "wxyz" is stored without a NUL; the read must still end it in both the caller-buffer and the
    // allocating form.
    EXPECT_EQ(big, reg.ReadString("NoNul", nullptr, big, sizeof(big)));
    EXPECT_STREQ("wxyz", big);

    char* psz = reg.ReadStringAlloc("NoNul", nullptr);
    ASSERT_NE(nullptr, psz);
    EXPECT_STREQ("wxyz", psz);
    GlobalFree(psz);

    memset(big, 'Q', sizeof(big));
    // With no value and no default, the caller's buffer is returned unchanged.
    EXPECT_EQ(big, reg.ReadString("Missing", nullptr, big, sizeof(big)));
}

TEST_F(Registry, PathReadsDropTrailingBackslashes)
{
    struct {
        const char* stored;
        const char* expected;
    } const kCases[] = {
        {"C:\\Dir\\\\", "C:\\Dir"}, {"C:\\Dir\\Sub", "C:\\Dir\\Sub"}, {"\\\\\\", ""}, {"", ""}, {"x\\", "x"},
    };
    cReg reg(HKEY_CURRENT_USER, base.c_str(), nullptr);
    for (const auto& c : kCases) {
        ASSERT_TRUE(reg.WriteString("Path", c.stored));
        char buf[64];
        EXPECT_STREQ(c.expected, reg.ReadPath("Path", "", buf, sizeof(buf))) << c.stored;
        char* psz = reg.ReadPathAlloc("Path", "");
        EXPECT_STREQ(c.expected, psz) << c.stored;
        GlobalFree(psz);
    }
    // The default is stripped too, and a missing value without a default gives null.
    char* psz = reg.ReadPathAlloc("Missing", "D:\\Default\\");
    EXPECT_STREQ("D:\\Default", psz);
    GlobalFree(psz);
    EXPECT_EQ(nullptr, reg.ReadPathAlloc("Missing", nullptr));
}

TEST_F(Registry, BinaryReads)
{
    // 80 stored bytes with values 1 to 80, against a 60-byte default of 0x5A, so each result shows
    // which source it came from.
    BYTE stored[80];
    for (int i = 0; i < 80; i++)
        stored[i] = (BYTE)(i + 1);
    Store("Block", REG_BINARY, stored, sizeof(stored));
    StoreString("Text", "abc");
    BYTE def[60];
    memset(def, 0x5A, sizeof(def));
    cReg reg(HKEY_CURRENT_USER, base.c_str(), nullptr);

    BYTE* p = (BYTE*)reg.ReadBinaryAlloc("Missing", def, 60);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(60u, GlobalSize(p));
    EXPECT_EQ(0, memcmp(def, p, 60));
    GlobalFree(p);

    p = (BYTE*)reg.ReadBinaryAlloc("Block", def, 60);
    ASSERT_NE(nullptr, p);
    // The block holds the whole 80 stored bytes, larger than the requested 60.
    EXPECT_EQ(80u, GlobalSize(p));
    EXPECT_EQ(0, memcmp(stored, p, 80));
    GlobalFree(p);

    // A string under the name counts as absent, so the default is copied.
    p = (BYTE*)reg.ReadBinaryAlloc("Text", def, 60);  // wrong type
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(0, memcmp(def, p, 60));
    GlobalFree(p);

    EXPECT_EQ(nullptr, reg.ReadBinaryAlloc("Missing", nullptr, 60));

    BYTE buf[100];
    memset(buf, 0, sizeof(buf));
    // A caller buffer larger than the value receives its 80 bytes at the start.
    EXPECT_EQ(buf, reg.ReadBinary("Block", def, buf, sizeof(buf)));
    EXPECT_EQ(0, memcmp(stored, buf, 80));
    EXPECT_EQ(buf, reg.ReadBinary("Missing", def, buf, 60));
    EXPECT_EQ(0, memcmp(def, buf, 60));
    memset(buf, 0x11, sizeof(buf));
    // With no value and no default, the caller's buffer keeps its 0x11 bytes.
    EXPECT_EQ(buf, reg.ReadBinary("Missing", nullptr, buf, 60));
    EXPECT_EQ(0x11, buf[0]);
}

}  // namespace
