// Clock-format expansion and the calendar helpers it uses.
#pragma once
#include <windows.h>

// Expands a clock format for the time *pst into pszOut (cbOut bytes, the NUL
// included). The output is always NUL-terminated within cbOut; a null or
// unwritable buffer is left alone.
void ExpandClockFormat(const SYSTEMTIME* pst, const char* pszFormat, char* pszOut, int cbOut);

// Gregorian calendar helpers; month 1-12.
int DayOfWeek(int year, int month, int day);      // 0 = Sunday .. 6 = Saturday
int DayOfYear(int year, int month, int day);      // 1 .. 366
int IsoWeekNumber(int year, int month, int day);  // 1 .. 53
int DaysInMonth(int year, int month);             // 28 .. 31

// Index of ch in the NUL-terminated pszSet, or -1 (also for a null set or ch == 0).
int CharIndex(char ch, const char* pszSet);
