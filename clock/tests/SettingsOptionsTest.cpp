// Tests of the settings program's command line: defaults, each option, refused values and the skipped program name.
#include <gtest/gtest.h>

#include <cstring>

#include "options.h"

namespace {

// Parses arguments that must be accepted. It uses EXPECT rather than ASSERT because an ASSERT
// cannot stand in a function that returns a value, so a refusal is reported and the options are
// still returned.
SettingsOptions Parse(const char* args)
{
    SettingsOptions o;
    // Starts empty so that a refusal without a message prints nothing stale after the colon.
    char error[256] = "";
    EXPECT_TRUE(ParseSettingsOptions(args, &o, error, sizeof error)) << args << ": " << error;
    return o;
}

TEST(SettingsOptions, NoArgumentsGiveTheDefaultBlockAndChangeNothing)
{
    SettingsOptions o = Parse("");
    EXPECT_FALSE(o.bUninstall);
    EXPECT_FALSE(o.bAnySetting);
    ClockSettings defaults;
    DefaultClockSettings(&defaults);
    // Compared byte for byte, padding included, so with no arguments the parser must leave the
    // whole block exactly as DefaultClockSettings fills it.
    EXPECT_EQ(memcmp(&o.block, &defaults, sizeof defaults), 0);
}

TEST(SettingsOptions, EachOptionSetsItsFieldsAndFlags)
{
    SettingsOptions o = Parse("/u");
    EXPECT_TRUE(o.bUninstall);

    // Quoting the whole option keeps the format's blank and its quoted text, and "-copy" shows
    // that a dash works as well as a slash.
    o = Parse("\"/format:'Time' hh:mm\" /tooltip:ffff -copy:fff");
    EXPECT_STREQ(o.block.szClockFormat, "'Time' hh:mm");
    EXPECT_STREQ(o.block.szTooltipFormat, "ffff");
    EXPECT_STREQ(o.block.szCopyFormat, "fff");
    EXPECT_TRUE(o.bAnySetting);

    // Each colour is six hex digits read as red, green, blue: "102030" gives RGB(0x10, 0x20,
    // 0x30). The font size 14 becomes a height of -14.
    o = Parse("\"/font:Courier New,14\" /colors:102030,FFFFFF /cpubar:FF0000 /membar:0000ff /width:90");
    EXPECT_STREQ(o.block.lfFont.lfFaceName, "Courier New");
    EXPECT_EQ(o.block.lfFont.lfHeight, -14);
    EXPECT_EQ(o.block.crBackground, RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(o.block.crText, RGB(255, 255, 255));
    EXPECT_EQ(o.block.crCpuBar, RGB(255, 0, 0));
    EXPECT_EQ(o.block.crMemoryBar, RGB(0, 0, 255));
    EXPECT_EQ(o.block.nFixedWidth, 90);
    // bFlags must hold exactly these two bits, while bFlags2 is checked only for its three bar and
    // width bits.
    EXPECT_EQ(o.block.bFlags, CSF_CUSTOM_FONT | CSF_CUSTOM_COLORS);
    EXPECT_EQ(o.block.bFlags2 & (CSF2_CPU_BAR | CSF2_MEMORY_BAR | CSF2_FIXED_WIDTH),
              CSF2_CPU_BAR | CSF2_MEMORY_BAR | CSF2_FIXED_WIDTH);

    // A number with "0x" is read as hex and one without as decimal. "/dblclick:0" still counts as
    // given, so a zero command is told apart from no option at all.
    o = Parse("/flags:0x08 /flags2:255 /copysource:1 /click:0x9994 /dblclick:0");
    EXPECT_EQ(o.block.bFlags, 0x08);
    EXPECT_EQ(o.block.bFlags2, 0xFF);
    EXPECT_EQ(o.block.bCopySource, 1);
    EXPECT_TRUE(o.bClickCommand);
    EXPECT_EQ(o.dwClickCommand, 0x9994u);
    EXPECT_TRUE(o.bDblClickCommand);
    EXPECT_EQ(o.dwDblClickCommand, 0u);
}

TEST(SettingsOptions, BadOptionsAreRefused)
{
    // Each case must fail with a message: a stray word, an unknown option, a missing or unwanted
    // value, one colour where two are needed, bad hex, a zero or non-numeric width, a flag above
    // 255, a font lacking a positive size or a face, and a negative command.
    const char* kCases[] = {
        "stray",           "/what:1",        "/format",           "/u:1",          "/colors:123456",
        "/colors:12345,x", "/cpubar:GG0000", "/width:0",          "/width:abc",    "/flags:256",
        "/font:Arial",     "/font:,12",      "/font:Arial,0",     "/click:-1",
        "/format:" "0123456789012345678901234567890123456789012345678901234567890123456789"
        "01234567890123456789012345678901234567890123456789",  // 120 characters: one too many
    };
    for (const char* args : kCases) {
        SettingsOptions o;
        char error[256] = "";
        EXPECT_FALSE(ParseSettingsOptions(args, &o, error, sizeof error)) << args;
        EXPECT_NE(error[0], '\0') << args;
    }
}

// The name may be quoted, bare with blanks, in another case, or written without folder and
// extension. What follows the name and its blanks is the expected rest.
TEST(SettingsOptions, TheProgramNameIsSkippedHoweverItIsWritten)
{
    struct Case {
        const char* commandLine;
        const char* module;
        const char* rest;
    } kCases[] = {
        {"\"C:\\a b\\QUANDRIX.EXE\" /U", "C:\\a b\\QUANDRIX.EXE", "/U"},
        // As the clock library starts it: the bare path, blanks and all.
        {"C:\\a b\\QUANDRIX.EXE /U", "C:\\a b\\QUANDRIX.EXE", "/U"},
        {"c:\\A B\\quandrix.exe", "C:\\a b\\QUANDRIX.EXE", ""},
        {"QUANDRIX /width:5", "C:\\x\\QUANDRIX.EXE", "/width:5"},
    };
    for (const Case& c : kCases)
        EXPECT_STREQ(SkipProgramName(c.commandLine, c.module), c.rest) << c.commandLine;
}

}  // namespace
