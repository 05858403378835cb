// Tests of clock-format expansion: each token's text, the room rules and buffers at the edge of writable memory.
#include <gtest/gtest.h>

#include <string>

#include "format.h"
#include "sysinfo.h"

// Expected locale texts are those of en-US, the locale the test run pins.
namespace {

// wDayOfWeek is taken from DayOfWeek so that weekday tokens agree with the date, and wMilliseconds
// stays zero.
SYSTEMTIME Time(int year, int month, int day, int hour = 14, int minute = 5, int second = 9)
{
    SYSTEMTIME st = {};
    st.wYear = (WORD)year;
    st.wMonth = (WORD)month;
    st.wDay = (WORD)day;
    st.wDayOfWeek = (WORD)DayOfWeek(year, month, day);
    st.wHour = (WORD)hour;
    st.wMinute = (WORD)minute;
    st.wSecond = (WORD)second;
    return st;
}

// The 'X' fill makes a missing terminator visible. Only text up to the first NUL within cbOut is
// returned, and cbOut must not exceed 512.
std::string Expand(const SYSTEMTIME& st, const char* pszFormat, int cbOut = 240)
{
    char szOut[512];
    memset(szOut, 'X', sizeof(szOut));
    ExpandClockFormat(&st, pszFormat, szOut, cbOut);
    EXPECT_LT(strnlen(szOut, cbOut), (size_t)cbOut) << "not terminated: " << pszFormat;
    return std::string(szOut, strnlen(szOut, cbOut));
}

// SetUp zeroes the globals nCpuUsage and hRsrc32 before each test, so a value set in one test
// cannot carry over into the next.
class ClockFormat : public ::testing::Test {
protected:
    void SetUp() override
    {
        nCpuUsage = 0;
        hRsrc32 = nullptr;
    }
};

struct FormatCase {
    const char* format;
    SYSTEMTIME time;
    const char* expected;
};

const SYSTEMTIME kWed = Time(2024, 2, 14);  // a Wednesday in ISO week 7

TEST_F(ClockFormat, Tokens)
{
    // These cases show that a quote opens literal text that runs to the end if unclosed, and that
    // '' gives one quote. | gives CR LF, DDD pads to three digits, and DDDD reads as DDD then D. f
    // to ffff give the locale's time and date forms, and fffff runs the long date straight into
    // the short time.
    const FormatCase kCases[] = {
        {"HH:mm:ss", kWed, "14:05:09"},
        {"dddd|dd.MM.yyyy", kWed, "Wednesday\r\n14.02.2024"},
        {"'Week' ww", kWed, "Week 07"},
        {"w", Time(2024, 1, 5), "1"},
        {"ww", Time(2024, 1, 5), "01"},
        {"DDD", Time(2023, 2, 5), "036"},
        {"DDD", Time(2024, 3, 1), "061"},
        {"DDD", Time(2024, 2, 29), "060"},
        {"D", Time(2023, 2, 5), "36"},
        {"DD", Time(2023, 2, 5), "36"},
        {"DDDD", Time(2023, 2, 5), "03636"},
        {"DD.MM", Time(2023, 2, 5), "36.02"},
        {"dd MMM yyyy", kWed, "14 Feb 2024"},
        {"HH:mm:ss tt", kWed, "14:05:09 PM"},
        {"dd MMM, yyyy", kWed, "14 Feb, 2024"},
        {"d h", Time(2024, 2, 4), "4 2"},
        {"h:mm", Time(2024, 2, 4, 9, 7, 0), "9:07"},
        {"f", kWed, "2:05 PM"},
        {"ff", kWed, "2:05:09 PM"},
        {"fff", kWed, "2/14/2024"},
        {"ffff", kWed, "Wednesday, February 14, 2024"},
        {"fffff", kWed, "Wednesday, February 14, 20242:05 PM"},
        {"C", kWed, "0"},
        {"CC", kWed, "00"},
        {"CCC", kWed, "000"},
        {"''", kWed, "'"},
        {"'a''b'", kWed, "a'b"},
        {"'HH'", kWed, "HH"},
        {"'|'", kWed, "|"},
        {"'abc", kWed, "abc"},
        {"'dd'dd", kWed, "dd14"},
        {"a|b", kWed, "a\r\nb"},
        {"<x>", kWed, "<x>"},
        {"z", kWed, ""},
        {"Z", kWed, ""},
        {"j", kWed, ""},
        {"~", kWed, ""},
        {"zz", kWed, "+0000"},  // TZ=UTC
        {"SS", kWed, ""},
        {"S G U", kWed, "  "},
        {"'about: Quandrix'", kWed, "Quandrix - the taskbar clock ;)"},
        {"'x about: Quandrix y'", kWed, "x Quandrix - the taskbar clock ;) y"},
        {"'about: Quandri'", kWed, "about: Quandri"},
        {"'About: Quandrix'", kWed, "About: Quandrix"},
        {"", kWed, ""},
    };
    for (const FormatCase& c : kCases)
        EXPECT_EQ(c.expected, Expand(c.time, c.format)) << "format: " << c.format;
}

TEST_F(ClockFormat, CpuUsageComesFromTheLastSample)
{
    // C prints without padding and CC pads to two digits, while 100 takes three digits in both.
    nCpuUsage = 7;
    EXPECT_EQ("7 07", Expand(kWed, "C CC"));
    nCpuUsage = 100;
    EXPECT_EQ("100 100", Expand(kWed, "C CC"));
}

TEST_F(ClockFormat, ZoneNameIsTheCurrentZonesName)
{
    TIME_ZONE_INFORMATION tzi;
    DWORD id = GetTimeZoneInformation(&tzi);
    ASSERT_NE(TIME_ZONE_ID_INVALID, id);
    char szName[64];
    // The expected name is the daylight name only while daylight time is in effect, converted to
    // the ANSI code page. The brackets show that ZZ adds nothing around it.
    WideCharToMultiByte(CP_ACP, 0, id == TIME_ZONE_ID_DAYLIGHT ? tzi.DaylightName : tzi.StandardName, -1, szName,
                        sizeof(szName), nullptr, nullptr);
    ASSERT_NE('\0', szName[0]);
    EXPECT_EQ(std::string("[") + szName + "]", Expand(kWed, "[ZZ]"));
}

struct RoomCase {
    const char* format;
    int cbOut;
    const char* expected;
};

TEST_F(ClockFormat, RoomRules)
{
    // Each ffff gives the 28-character long date, so eight of them fill 224 bytes. That leaves 239
    // - 224 = 15 characters of the plain run, "0123456789ABCDE", for the null expectations.
    const std::string eightDates = std::string("ffff") + "ffff" + "ffff" + "ffff" + "ffff" + "ffff" + "ffff" + "ffff";
    const std::string eightDatesText = [] {
        std::string s;
        for (int i = 0; i < 8; i++)
            s += "Wednesday, February 14, 2024";
        return s;
    }();
    const std::string cutPlain = eightDates + "'0123456789ABCDEFGHIJ'";
    const std::string skippedRun = eightDates + "ffff'0123456789ABCDEFGHIJ'";
    // A ninth date in skippedRun would need 28 bytes past 224, so it is dropped and the plain text
    // behind it still fills the room. With size 5 the break in "abc|x" needs two bytes where only
    // one is left, so it is dropped while the x fits. "045" (31 + 14 days) needs three bytes where
    // two are left, so it is omitted whole.
    const RoomCase kCases[] = {
        // plain bytes cut at 239 characters in a 240-byte buffer
        {cutPlain.c_str(), 240, nullptr},
        // a locale run that would cross the limit is left out whole
        {skippedRun.c_str(), 240, nullptr},
        {"abc|x", 5, "abcx"},
        {"abc|x", 6, "abc\r\n"},
        {"abc|", 7, "abc\r\n"},
        {"abc", 1, ""},
        {"abc", 2, "a"},
        {"abDDD", 5, "ab"},
        {"abDDD", 6, "ab045"},
        {"ab'cd''", 5, "abcd"},
        {"dddd", 10, "Wednesday"},
        {"dddd", 9, ""},
        {"'about: Quandrix'", 31, "about: Quandrix"},
        {"'about: Quandrix'", 32, "Quandrix - the taskbar clock ;)"},
        {"'about: Quandrix'", 10, "about: Qu"},
    };
    for (const RoomCase& c : kCases) {
        std::string expected = c.expected ? c.expected : eightDatesText + "0123456789ABCDE";
        EXPECT_EQ(expected, Expand(kWed, c.format, c.cbOut)) << "format: " << c.format << " size " << c.cbOut;
    }
}

TEST_F(ClockFormat, LongestClockFormatFitsTheTooltipBuffer)
{
    std::string format(119, 'x');
    // The buffer sets the bound, not the format: 80 bytes hold 79 characters plus the terminator.
    std::string out = Expand(kWed, format.c_str(), 80);
    EXPECT_EQ(std::string(79, 'x'), out);
}

TEST_F(ClockFormat, NullOrUnwritableOutputIsLeftAlone)
{
    char szOut[8] = "keep";
    ExpandClockFormat(&kWed, nullptr, szOut, sizeof(szOut));
    EXPECT_STREQ("keep", szOut);
    ExpandClockFormat(&kWed, "abc", nullptr, 240);
    ExpandClockFormat(&kWed, "abc", szOut, 0);
    EXPECT_STREQ("keep", szOut);

    // One writable page followed by reserved, inaccessible memory.
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    // Two pages are reserved and only the first is committed, so any byte past it faults.
    char* pPage = (char*)VirtualAlloc(nullptr, 2 * si.dwPageSize, MEM_RESERVE, PAGE_NOACCESS);
    ASSERT_NE(nullptr, pPage);
    ASSERT_NE(nullptr, VirtualAlloc(pPage, si.dwPageSize, MEM_COMMIT, PAGE_READWRITE));
    memset(pPage, 'Q', si.dwPageSize);
    strcpy(pPage, "keep");
    DWORD dwOld;
    // The page is read-only, so the expansion must refuse it rather than write, because any write
    // would fault.
    ASSERT_TRUE(VirtualProtect(pPage, si.dwPageSize, PAGE_READONLY, &dwOld));
    ExpandClockFormat(&kWed, "abc", pPage, 240);
    EXPECT_STREQ("keep", pPage);
    // A size that runs past the end of the writable memory is refused too.
    ASSERT_TRUE(VirtualProtect(pPage, si.dwPageSize, PAGE_READWRITE, &dwOld));
    // Only 16 writable bytes lie before the inaccessible page while the call claims 240. Even the
    // first byte keeps its 'Q', so the call writes nothing at all.
    ExpandClockFormat(&kWed, "abc", pPage + si.dwPageSize - 16, 240);
    EXPECT_STREQ("keep", pPage);
    EXPECT_EQ('Q', pPage[si.dwPageSize - 16]);
    VirtualFree(pPage, 0, MEM_RELEASE);
}

TEST_F(ClockFormat, NullTimeShowsThePresentTime)
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    char szOut[16];
    // A null time makes the expansion read the local clock, compared here through the year alone.
    ExpandClockFormat(nullptr, "yyyy", szOut, sizeof(szOut));
    EXPECT_EQ(std::to_string(st.wYear), szOut);
}

}  // namespace
