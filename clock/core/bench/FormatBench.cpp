// Times the clock format expansion: the figure that matters is how long one
// expansion takes, since the clock expands its formats at least once a second.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "format.h"

namespace {

void Measure(const char* pszFormat, int nIterations)
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    char szOut[240];
    LARGE_INTEGER freq, start, stop;
    QueryPerformanceFrequency(&freq);
    QueryPerformanceCounter(&start);
    for (int i = 0; i < nIterations; i++)
        ExpandClockFormat(&st, pszFormat, szOut, sizeof(szOut));
    QueryPerformanceCounter(&stop);
    double us = (double)(stop.QuadPart - start.QuadPart) * 1e6 / (double)freq.QuadPart / nIterations;
    for (char* p = szOut; *p; p++)
        if (*p == '\r' || *p == '\n')
            *p = '^';
    printf("%8.2f us per expansion  [%s] -> [%s]\n", us, pszFormat, szOut);
}

}  // namespace

int main(int argc, char** argv)
{
    int nIterations = argc > 1 ? atoi(argv[1]) : 20000;
    if (nIterations < 1)
        nIterations = 1;
    printf("%d expansions each\n", nIterations);
    Measure("dddd dd.MM.yyyy|HH:mm:ss 'CPU' CC% 'Mem' LL%", nIterations);
    Measure("ffff fff ff f|ddd d MMM yy gg HH:mm:ss tt|C S G U L R r DDD ww zz ZZ j~ ''x'' 'lit|eral'",
            nIterations);
    return 0;
}
