// Stress tests of clock-format expansion: every token and random formats at every buffer size.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "format.h"

// Expands random and adversarial formats into buffers of every size and
// checks that nothing is written past the size and the text always ends in it.
namespace {

constexpr int kGuard = 64;
constexpr BYTE kFill = 0xCD;

const char* const kPieces[] = {
    "d", "dd", "ddd", "dddd", "M", "MM", "MMM", "MMMM", "y", "yy", "yyyy", "g", "gg", "H", "HH", "h", "hh",
    "m", "mm", "s", "ss", "t", "tt", "f", "ff", "fff", "ffff", "fffff", "C", "CC", "S", "SS", "G", "GG", "U",
    "UU", "L", "LL", "R", "r", "D", "DD", "DDD", "w", "ww", "z", "zz", "Z", "ZZ", "|", "||", "j", "~", "'",
    "''", "'''", " ", "-", "/", ".", ":", ",", "x", "about: Quandrix", "about: Quandri", "'about: Quandrix'",
    "\xE4", "\xFF", "\x81\x40",
};

struct Checker {
    long long tried = 0;
    std::vector<BYTE> buffer = std::vector<BYTE>(240 + kGuard);

    void Check(const SYSTEMTIME& st, const std::string& format, int size)
    {
        std::fill(buffer.begin(), buffer.end(), kFill);
        ExpandClockFormat(&st, format.c_str(), (char*)buffer.data(), size);
        tried++;
        int len = 0;
        while (len < size && buffer[len])
            len++;
        ASSERT_LT(len, size) << "no NUL within " << size << " for [" << format << "]";
        for (int i = size; i < (int)buffer.size(); i++)
            ASSERT_EQ(kFill, buffer[i]) << "written at " << i << " of " << size << " for [" << format << "]";
    }
};

SYSTEMTIME Time(int year, int month, int day, int hour, int minute, int second)
{
    SYSTEMTIME st = {(WORD)year, (WORD)month, (WORD)DayOfWeek(year, month, day), (WORD)day,
                     (WORD)hour, (WORD)minute, (WORD)second, 0};
    return st;
}

TEST(FormatStress, EveryTokenAtEverySize)
{
    Checker checker;
    SYSTEMTIME st = Time(2024, 9, 30, 23, 59, 58);
    for (int size = 1; size <= 240; size++) {
        for (const char* piece : kPieces) {
            std::string one = piece;
            // the token alone, repeated up to the format's limit, and behind plain text
            // that leaves it exactly at the room's edge
            std::string repeated;
            while (repeated.size() + one.size() <= 119)
                repeated += one;
            std::string edge = std::string(size > 3 ? size - 3 : 0, '_') + "'" + one;
            for (const std::string& format : {one, repeated, edge, std::string(size, '_') + one})
                checker.Check(st, format, size);
            if (HasFatalFailure())
                return;
        }
    }
    printf("every token at every size: %lld formats tried\n", checker.tried);
}

TEST(FormatStress, RandomFormats)
{
    Checker checker;
    std::mt19937 rng(20240214);
    const SYSTEMTIME kTimes[] = {
        Time(2024, 2, 29, 0, 0, 0), Time(1999, 12, 31, 23, 59, 59), Time(2010, 1, 3, 12, 0, 0),
        Time(30827, 12, 31, 23, 59, 59), Time(1601, 1, 1, 0, 0, 0),
    };
    // Corrupt times must not crash the expansion either.
    SYSTEMTIME corrupt = {2024, 13, 9, 40, 25, 61, 61, 1000};
    const int kRounds = 1000000;
    for (int i = 0; i < kRounds; i++) {
        std::string format;
        int pieces = (int)(rng() % 40);
        for (int p = 0; p < pieces && format.size() < 119; p++) {
            if (rng() % 4 == 0)
                format += (char)(1 + rng() % 255);
            else
                format += kPieces[rng() % (sizeof(kPieces) / sizeof(kPieces[0]))];
        }
        if (rng() % 3)  // mostly the settings block's bound, sometimes longer
            format.resize(std::min<size_t>(format.size(), 119));
        const SYSTEMTIME& st = i % 97 == 0 ? corrupt : kTimes[i % 5];
        int size = 1 + (int)(rng() % 240);
        checker.Check(st, format, size);
        if (HasFatalFailure())
            return;
    }
    printf("random formats: %lld formats tried\n", checker.tried);
}

}  // namespace
