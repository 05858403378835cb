// Measuring and painting the clock, and splitting its text into lines.
#pragma once
#include <windows.h>

// The clock's size and text position from the last size query; also the size
// of the off-screen picture.
extern int nClockWidth;
extern int nClockHeight;
extern int nTextTop;

// Size of the clock text in the clock font, one pixel more each way.
void MeasureClockText(HWND hwnd, const char* pszText, SIZE* psz);
// The expanded clock format, measured; 0 x 0 when no text buffer can be had.
SIZE MeasureClockFormat(HWND hwnd);
void DrawClockText(HDC hdc, const char* pszText, const RECT* prcArea);
// Paints the whole clock in one BitBlt, into hdcPaint or the window's own DC.
void RenderClock(HWND hwnd, HDC hdcPaint);

// One line of the clock text. Lines end at CR LF pairs; a leading "<" or ">"
// aligns the line left or right and is not part of its text.
struct ClockLine {
    const char* pszText;
    int cch;
    char chAlign;  // '<', '>' or 0 for centred
};
// Splits off the line starting at psz; returns where the next one starts, or
// null when this was the last.
const char* SplitClockLine(const char* psz, ClockLine* pLine);
