// PrintTickProfile, the per-call cost of the input loop's tick.
#pragma once

#include <windows.h>

// Prints what each call that the input loop's tick makes costs under this
// platform, and how often one tick with the default settings makes it.
// Foreign is a visible window of another process.
void PrintTickProfile(HWND Foreign);
