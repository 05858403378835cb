// The expansion runs on the shell's thread and must take nothing from the heap.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "format.h"

namespace {
std::atomic<int> allocations{0};
}  // namespace

// Counts every allocation of this program; the test looks at the count
// across one expansion only.
void* operator new(size_t cb)
{
    ++allocations;
    if (void* p = malloc(cb ? cb : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    free(p);
}
void operator delete(void* p, size_t) noexcept
{
    free(p);
}

namespace {

TEST(FormatHeap, LongPictureRunsAllocateNothing)
{
    SYSTEMTIME st = {2024, 2, 3, 14, 14, 5, 9, 0};
    // Runs longer than any small-string buffer, date and time.
    const char* formats[] = {"dddd, MMMM dd yyyy - dd/MM/yyyy", "HH:mm:ss tt - hh.mm.ss - HH:mm", "'about: Quandrix'"};
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        char szOut[240];
        int before = allocations;
        ExpandClockFormat(&st, format, szOut, sizeof szOut);
        EXPECT_EQ(allocations - before, 0);
        EXPECT_NE(szOut[0], '\0');
    }
}

TEST(FormatHeap, ARunTooLongForThePictureBufferWritesNothing)
{
    SYSTEMTIME st = {2024, 2, 3, 14, 14, 5, 9, 0};
    std::string format = "d" + std::string(300, '-') + "'|end'";
    char szOut[1024];
    ExpandClockFormat(&st, format.c_str(), szOut, sizeof szOut);
    EXPECT_STREQ(szOut, "|end");
}

}  // namespace
