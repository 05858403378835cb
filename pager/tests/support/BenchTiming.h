// Clock, median and message pump shared by the benchmark programs.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

// Milliseconds from the performance counter.
inline double Now() {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return 1000.0 * static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

// The middle one of Times (0 when there are none): a stray slow run moves it less than the mean.
inline double Median(std::vector<double> Times) {
    std::sort(Times.begin(), Times.end());
    return Times.empty() ? 0 : Times[Times.size() / 2];
}

// The median of Runs timings of Body, in milliseconds.
template <class F>
double Median(int Runs, F Body) {
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        const double start = Now();
        Body();
        times.push_back(Now() - start);
    }
    return Median(std::move(times));
}

// Handles every message waiting for this thread.
inline void PumpMessages() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}
