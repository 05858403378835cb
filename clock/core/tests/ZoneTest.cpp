// Tests of the time-zone offset and name texts.
#include <gtest/gtest.h>

#include <string>

#include "zone.h"

namespace {

// Builds a zone with the given biases and fixed names, everything else zeroed.
TIME_ZONE_INFORMATION Zone(LONG bias, LONG standardBias, LONG daylightBias)
{
    TIME_ZONE_INFORMATION tzi = {};
    tzi.Bias = bias;
    tzi.StandardBias = standardBias;
    tzi.DaylightBias = daylightBias;
    lstrcpyW(tzi.StandardName, L"Standard Zone");
    lstrcpyW(tzi.DaylightName, L"Summer Zone");
    return tzi;
}

TEST(ZoneOffset, Cases)
{
    // The offset inverts Bias, minutes from local time to UTC, and adds DaylightBias only in
    // daylight time: 300 becomes -0500, and 300 plus -60 is 240, so -0400; 570 is 9 h 30 min,
    // -0930. An invalid id writes nothing.
    struct {
        DWORD id;
        LONG bias, standardBias, daylightBias;
        const char* expected;
    } const kCases[] = {
        {TIME_ZONE_ID_STANDARD, -60, 0, -60, "+0100"},
        {TIME_ZONE_ID_STANDARD, 300, 0, -60, "-0500"},
        {TIME_ZONE_ID_STANDARD, -330, 0, 0, "+0530"},
        {TIME_ZONE_ID_STANDARD, 0, 0, 0, "+0000"},
        {TIME_ZONE_ID_UNKNOWN, 0, 0, -60, "+0000"},
        {TIME_ZONE_ID_DAYLIGHT, -60, 0, -60, "+0200"},
        {TIME_ZONE_ID_DAYLIGHT, 300, 0, -60, "-0400"},
        {TIME_ZONE_ID_STANDARD, -60, 30, -60, "+0100"},  // the standard bias is never added
        {TIME_ZONE_ID_STANDARD, 570, 0, 0, "-0930"},
        {TIME_ZONE_ID_INVALID, -60, 0, 0, ""},
    };
    for (const auto& c : kCases) {
        TIME_ZONE_INFORMATION tzi = Zone(c.bias, c.standardBias, c.daylightBias);
        char szText[64] = "";
        int n = FormatZoneOffset(c.id, &tzi, szText);
        // n is the returned length, so the text is compared without relying on a terminator.
        EXPECT_EQ(c.expected, std::string(szText, n)) << "bias " << c.bias << " id " << c.id;
    }
}

TEST(ZoneName, DaylightNameOnlyInDaylightTime)
{
    TIME_ZONE_INFORMATION tzi = Zone(-60, 0, -60);
    char szText[64] = "";
    EXPECT_EQ("Summer Zone", std::string(szText, FormatZoneName(TIME_ZONE_ID_DAYLIGHT, &tzi, szText)));
    EXPECT_EQ("Standard Zone", std::string(szText, FormatZoneName(TIME_ZONE_ID_STANDARD, &tzi, szText)));
    EXPECT_EQ("Standard Zone", std::string(szText, FormatZoneName(TIME_ZONE_ID_UNKNOWN, &tzi, szText)));
    EXPECT_EQ(0, FormatZoneName(TIME_ZONE_ID_INVALID, &tzi, szText));
}

TEST(ZoneName, UnterminatedNameStopsAt31Characters)
{
    TIME_ZONE_INFORMATION tzi = Zone(0, 0, 0);
    // Every character is filled, leaving no terminator; the name is copied into a 32-character
    // buffer, which keeps 31 of them.
    for (WCHAR& ch : tzi.StandardName)
        ch = L'N';
    char szText[64];
    EXPECT_EQ(std::string(31, 'N'), std::string(szText, FormatZoneName(TIME_ZONE_ID_STANDARD, &tzi, szText)));
}

}  // namespace
