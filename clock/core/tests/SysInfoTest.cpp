// Tests of the system figures: memory arithmetic, free memory tokens and a stand-in resource meter.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "format.h"
#include "perfstats.h"
#include "settings.h"
#include "sysinfo.h"

// Stands in for the resource meter's entry: the test program exports it and
// hands its own module to the clock as hRsrc32. Only the 64-bit build runs
// the tests, and its export names carry no decoration of their own.
#ifdef _WIN64
extern "C" __declspec(dllexport) int WINAPI FakeFreeResources(int nKind) __asm__("_MyGetFreeSystemResources32@4");
// Returns 40 plus the kind asked for, so each resource token's text shows which kind it passed:
// kinds 0, 1 and 2 give 40, 41 and 42.
extern "C" int WINAPI FakeFreeResources(int nKind)
{
    return 40 + nKind;
}
#endif

namespace {

constexpr ULONGLONG kMB = 1024 * 1024;

// Expands pszFormat against the current local time into a 240-byte buffer and returns the text, so
// a test can compare what a token shows with figures it reads itself.
std::string Expand(const char* pszFormat)
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    char szOut[240];
    ExpandClockFormat(&st, pszFormat, szOut, sizeof(szOut));
    return szOut;
}

TEST(MemoryFigures, Arithmetic)
{
    // Each row gives byte totals, the system's load figure, whether the physical formula applies,
    // a bar width and the expected token and bar. With the physical formula the given load (99) is
    // ignored and the used share counts: 48 of 64 MB used is 75, and 75% of 50 is 37.5, expected
    // as 38; 127 of 128 MB is 99.2, expected as 100. Without it the load passes through and only
    // the bar is capped: 150 gives a full bar of 50.
    struct {
        ULONGLONG total, avail;
        DWORD load;
        BOOL physical;
        int width;
        int expectedLoad, expectedBar;
    } const kCases[] = {
        {64 * kMB, 16 * kMB, 99, TRUE, 50, 75, 38},
        {128 * kMB, 1 * kMB, 99, TRUE, 50, 100, 50},
        {999, 999, 99, TRUE, 50, 0, 0},
        {0, 0, 99, TRUE, 50, 0, 0},
        {64 * kMB, 64 * kMB, 99, TRUE, 50, 0, 0},
        // the system's own figure: unchanged for the token, at most 100 for the bar
        {64 * kMB, 16 * kMB, 40, FALSE, 50, 40, 20},
        {64 * kMB, 16 * kMB, 150, FALSE, 50, 150, 50},
        // beyond 4 GB the figures stay true
        {16384 * kMB, 4096 * kMB, 0, TRUE, 100, 75, 75},
        {6144 * kMB, 5120 * kMB, 0, TRUE, 100, 17, 17},
        // the two divisions can push a tiny total's free share past 100
        {1999, 1999, 0, TRUE, 50, 0, 0},
    };
    for (const auto& c : kCases) {
        // The figures are ordered load, total bytes, available bytes; a failing row is named by
        // its total and available bytes.
        MemoryFigures mf = {c.load, c.total, c.avail};
        EXPECT_EQ(c.expectedLoad, MemoryLoadFromFigures(&mf, c.physical)) << c.total << "/" << c.avail;
        EXPECT_EQ(c.expectedBar, MemoryBarFromFigures(&mf, c.physical, c.width)) << c.total << "/" << c.avail;
    }
}

TEST(MemoryFigures, FreePhysicalMemory)
{
    MemoryFigures mf = {0, 64 * kMB, 16 * kMB};
    // The second argument is the shift from bytes to the unit: 20 gives megabytes, 10 kilobytes,
    // so 16 MB free reads 16 or 16384.
    EXPECT_EQ(16u, FreePhysFromFigures(&mf, 20));
    EXPECT_EQ(16384u, FreePhysFromFigures(&mf, 10));
    MemoryFigures big = {0, 64 * 1024 * kMB, 40 * 1024 * kMB};
    EXPECT_EQ(40960u, FreePhysFromFigures(&big, 20));
    EXPECT_EQ(41943040u, FreePhysFromFigures(&big, 10));
    // Shown with "%d": a figure beyond the signed range must not turn negative.
    MemoryFigures huge = {0, 8192ULL * 1024 * kMB, 4096ULL * 1024 * kMB};
    // 4096 GB free is 4294967296 KB, past INT_MAX, so the kilobyte figure is held at INT_MAX while
    // the megabyte one, 4194304, fits.
    EXPECT_EQ(DWORD(INT_MAX), FreePhysFromFigures(&huge, 10));
    EXPECT_EQ(4194304u, FreePhysFromFigures(&huge, 20));
}

// Wine reports itself as Windows NT, where the 9x sources are absent.
TEST(SystemSources, WineIsWindowsNT)
{
    EXPECT_TRUE(IsWindowsNT());
}

TEST(SystemSources, MemoryTokensUseThePhysicalFormulaOnNT)
{
    // With and without CSF_PHYS_MEMORY_LOAD, the 'L' token must match the physical formula applied
    // to the system's own figures; the tolerances allow for memory changing between the two reads.
    for (BYTE flags : {BYTE(0), CSF_PHYS_MEMORY_LOAD}) {
        curSettings.bFlags = flags;
        MEMORYSTATUSEX msx = {};
    msx.dwLength = sizeof(msx);
        ASSERT_TRUE(GlobalMemoryStatusEx(&msx));
        MemoryFigures mf = {msx.dwMemoryLoad, msx.ullTotalPhys, msx.ullAvailPhys};
        int expected = MemoryLoadFromFigures(&mf, TRUE);
        int shown = atoi(Expand("L").c_str());
        EXPECT_NEAR(expected, shown, 2) << "flags " << (int)flags;
        EXPECT_NEAR(MemoryBarFromFigures(&mf, TRUE, 200), MemoryBarLength(200), 4);
    }
    // curSettings is shared with every later test, so the flags are cleared again.
    curSettings.bFlags = 0;
}

TEST(SystemSources, FreeMemoryTokens)
{
    MEMORYSTATUSEX msx = {};
    msx.dwLength = sizeof(msx);
    ASSERT_TRUE(GlobalMemoryStatusEx(&msx));
    // 'R' is free physical memory in megabytes and 'r' in kilobytes; 'r' shifted down by 10 must
    // agree with 'R' within the same 64 MB slack.
    long long mb = atoll(Expand("R").c_str());
    long long kb = atoll(Expand("r").c_str());
    long long expectedMb = (long long)(msx.ullAvailPhys >> 20);
    EXPECT_GT(mb, 0);
    EXPECT_NEAR((double)expectedMb, (double)mb, 64.0);
    EXPECT_NEAR((double)mb, (double)(kb >> 10), 64.0);
}

TEST(SystemSources, CpuStatisticsAbsentKeepTheLastFigure)
{
    // Sampling without CPU statistics leaves nCpuUsage as it stood: 0 after the first sample and
    // in the 'C' token, 42 after it is set by hand.
    nCpuUsage = 0;
    StartCpuStats();
    SampleCpuUsage();
    EXPECT_EQ(0, nCpuUsage);
    EXPECT_EQ("0", Expand("C"));
    nCpuUsage = 42;
    SampleCpuUsage();
    StopCpuStats();
    EXPECT_EQ(42, nCpuUsage);
    nCpuUsage = 0;
}

class PerfStatKey : public ::testing::Test {
protected:
    // The process id in the key's path keeps concurrent test runs from sharing one key; TearDown
    // deletes the whole tree.
    std::string path = "Software\\QuandrixCoreTest\\PerfStats" + std::to_string(GetCurrentProcessId());
    HKEY hKey = nullptr;
    void SetUp() override
    {
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                                 nullptr, &hKey, nullptr));
    }
    void TearDown() override
    {
        RegCloseKey(hKey);
        RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str());
    }
};

TEST_F(PerfStatKey, ReadsFourBytesOfAnyType)
{
    DWORD dwValue = 0;
    EXPECT_FALSE(ReadPerfStat(HKEY_CURRENT_USER, path.c_str(), &dwValue));  // no value yet
    BYTE data[4] = {37, 0, 0, 0};
    // ReadPerfStat reads the value Kernel\CPUUsage under the given key and takes any four-byte
    // value, binary or DWORD, as the figure.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(hKey, "Kernel\\CPUUsage", 0, REG_BINARY, data, 4));
    EXPECT_TRUE(ReadPerfStat(HKEY_CURRENT_USER, path.c_str(), &dwValue));
    EXPECT_EQ(37u, dwValue);
    DWORD dw = 12;
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(hKey, "Kernel\\CPUUsage", 0, REG_DWORD, (BYTE*)&dw, 4));
    EXPECT_TRUE(ReadPerfStat(HKEY_CURRENT_USER, path.c_str(), &dwValue));
    EXPECT_EQ(12u, dwValue);
    BYTE longer[8] = {};
    // An eight-byte value is refused and leaves the output untouched, and so is a key that does
    // not exist.
    ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(hKey, "Kernel\\CPUUsage", 0, REG_BINARY, longer, 8));
    dwValue = 99;
    EXPECT_FALSE(ReadPerfStat(HKEY_CURRENT_USER, path.c_str(), &dwValue));
    EXPECT_EQ(99u, dwValue);
    EXPECT_FALSE(ReadPerfStat(HKEY_CURRENT_USER, (path + "\\Missing").c_str(), &dwValue));
}

TEST(FreeResources, AbsentMeterGivesNothing)
{
    hRsrc32 = nullptr;
    int nPercent = -1;
    EXPECT_FALSE(FreeResourcePercent(0, &nPercent));
    // Without the meter every resource token, single or doubled, expands to nothing and only the
    // literal brackets remain.
    EXPECT_EQ("[]", Expand("[SSGGUU]"));
}

TEST(FreeResources, MeterWithoutTheEntryGivesNothing)
{
    // kernel32 is a loaded module without the meter's entry, so the lookup fails and 'S' gives no
    // text.
    hRsrc32 = GetModuleHandleA("kernel32.dll");
    int nPercent = -1;
    EXPECT_FALSE(FreeResourcePercent(1, &nPercent));
    EXPECT_EQ("", Expand("S"));
    hRsrc32 = nullptr;
}

#ifdef _WIN64
TEST(FreeResources, TokensAskTheMeterForTheirKind)
{
    // The test program's own module exports FakeFreeResources under the meter's entry name.
    hRsrc32 = GetModuleHandleA(nullptr);
    int nPercent = -1;
    EXPECT_TRUE(FreeResourcePercent(2, &nPercent));
    EXPECT_EQ(42, nPercent);
    // A doubled letter shows the same figure as a single one, and adjacent different letters give
    // their figures run together.
    EXPECT_EQ("40 41 42 40 41 42 4041", Expand("S G U SS GG UU SG"));
    hRsrc32 = nullptr;
}
#endif

}  // namespace
