// Measuring and painting the clock: the expanded text line by line, the CPU and memory bars, one off-screen picture.
#include "clockpaint.h"

#include <algorithm>

#include "format.h"
#include "quandrix.h"
#include "settings.h"
#include "settingsblock.h"
#include "sysinfo.h"

int nClockWidth;
int nClockHeight;
int nTextTop;

namespace {

// Room for the expanded clock text, terminator included; the same size goes to ExpandClockFormat
// as the output limit.
constexpr int kTextBufferSize = 240;

// Expands the clock format for stNow into a process-heap buffer that the caller must free with
// HeapFree; it returns null when the allocation fails, and callers then draw or measure nothing.
char* ExpandClockText()
{
    char* pszText = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, kTextBufferSize));
    if (pszText)
        ExpandClockFormat(&stNow, curSettings.szClockFormat, pszText, kTextBufferSize);
    return pszText;
}

int LineHeight(const TEXTMETRICA& tm)
{
    return tm.tmHeight + tm.tmExternalLeading;
}

// Two one-pixel lines from (x, y) to (x + length, y), and the same one row
// lower; the end points are left out as LineTo leaves them.
void DrawBar(HDC hdc, COLORREF cr, int x, int y, int length)
{
    HPEN hPen = CreatePen(PS_SOLID, 1, cr);
    HGDIOBJ hOldPen = SelectObject(hdc, hPen);
    for (int row = y; row < y + 2; ++row) {
        MoveToEx(hdc, x, row, nullptr);
        LineTo(hdc, x + length, row);
    }
    SelectObject(hdc, hOldPen);
    DeleteObject(hPen);
}

}  // namespace

const char* SplitClockLine(const char* psz, ClockLine* pLine)
{
    const char* pszEnd = psz;
    // Only a CR LF pair ends a line, so a lone CR or LF stays inside the line's text.
    while (*pszEnd && !(pszEnd[0] == '\r' && pszEnd[1] == '\n'))
        ++pszEnd;
    pLine->chAlign = (*psz == '<' || *psz == '>') ? *psz : 0;
    pLine->pszText = pLine->chAlign ? psz + 1 : psz;
    pLine->cch = static_cast<int>(pszEnd - pLine->pszText);
    // Steps over both CR and LF. For "<12:00\r\nMon" the first call gives '<', "12:00" and cch 5
    // and returns "Mon"; the second returns null. A text ending in CR LF yields one more, empty
    // line, which still adds a line height.
    return *pszEnd ? pszEnd + 2 : nullptr;
}

void MeasureClockText(HWND hwnd, const char* pszText, SIZE* psz)
{
    HDC hdc = GetDC(hwnd);
    HGDIOBJ hOldFont = SelectObject(hdc, hClockFont);
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    int cx = 0, cy = 0;
    for (const char* p = pszText; p;) {
        ClockLine line;
        p = SplitClockLine(p, &line);
        SIZE szLine{};
        GetTextExtentPoint32A(hdc, line.pszText, line.cch, &szLine);
        cx = std::max<int>(cx, szLine.cx);
        cy += LineHeight(tm);
    }
    SelectObject(hdc, hOldFont);
    ReleaseDC(hwnd, hdc);
    // Every line adds a full line height, so cy equals the line count times the line height.
    psz->cx = cx + 1;
    psz->cy = cy + 1;
}

void DrawClockText(HDC hdc, const char* pszText, const RECT* prcArea)
{
    HGDIOBJ hOldFont = SelectObject(hdc, hClockFont);
    COLORREF crText = (curSettings.bFlags & CSF_CUSTOM_COLORS) ? curSettings.crText : GetSysColor(COLOR_BTNTEXT);
    COLORREF crOldText = SetTextColor(hdc, crText);
    int nOldMode = SetBkMode(hdc, TRANSPARENT);
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);

    // nTextTop comes from the last size query and centres the whole block vertically in the clock.
    int y = nTextTop;
    for (const char* p = pszText; p;) {
        ClockLine line;
        p = SplitClockLine(p, &line);
        SIZE szLine{};
        GetTextExtentPoint32A(hdc, line.pszText, line.cch, &szLine);
        int x;
        if (line.chAlign == '<')
            x = prcArea->left + 2;
        else if (line.chAlign == '>')
            x = prcArea->right - szLine.cx - 2;
        else
            x = prcArea->left + (prcArea->right - prcArea->left - szLine.cx) / 2;
        TextOutA(hdc, x, y, line.pszText, line.cch);
        y += LineHeight(tm);
    }

    SetBkMode(hdc, nOldMode);
    SetTextColor(hdc, crOldText);
    SelectObject(hdc, hOldFont);
}

void RenderClock(HWND hwnd, HDC hdcPaint)
{
    int w = nClockWidth, h = nClockHeight;
    HDC hdc = hdcPaint ? hdcPaint : GetDC(hwnd);

    // A clock at the very left of the notification area spans the area.
    RECT rcClock{}, rcParent{};
    GetWindowRect(hwnd, &rcClock);
    GetWindowRect(GetParent(hwnd), &rcParent);
    // Within 2 pixels of the parent's left edge, the width becomes the parent's width minus 2.
    if (rcClock.left - rcParent.left <= 2)
        w = rcParent.right - rcParent.left - 2;
    // Nothing beyond the window can be seen: a larger picture only costs
    // memory and time on the shell's thread.
    w = std::min<int>(w, rcClock.right - rcClock.left);
    h = std::min<int>(h, rcClock.bottom - rcClock.top);

    HDC hdcMem = CreateCompatibleDC(hdc);
    HBITMAP hbm = CreateCompatibleBitmap(hdc, w, h);
    HGDIOBJ hOldBitmap = SelectObject(hdcMem, hbm);

    RECT rc{0, 0, w, h};
    // The class brush first covers the whole picture, so the row left out below keeps it even
    // under custom colours.
    FillRect(hdcMem, &rc, reinterpret_cast<HBRUSH>(GetClassLongPtrA(hwndClock, GCLP_HBRBACKGROUND)));
    // The bottom row always keeps the class background.
    rc.bottom = h - 1;
    if (curSettings.bFlags & CSF_CUSTOM_COLORS) {
        HBRUSH hbr = CreateSolidBrush(curSettings.crBackground);
        FillRect(hdcMem, &rc, hbr);
        DeleteObject(hbr);
    }
    if (curSettings.bFlags2 & CSF2_CPU_BAR) {
        // Length scales with usage: a width of 80 at 25% gives 20 pixels. The text area then
        // starts 2 rows lower.
        DrawBar(hdcMem, curSettings.crCpuBar, rc.left, rc.top, (rc.right - rc.left) * nCpuUsage / 100);
        rc.top += 2;
    }
    if (curSettings.bFlags2 & CSF2_MEMORY_BAR) {
        // With rc.bottom at h - 1, the bar takes rows h - 3 and h - 2, just above the kept
        // background row.
        DrawBar(hdcMem, curSettings.crMemoryBar, rc.left, rc.bottom - 2, MemoryBarLength(rc.right - rc.left));
        rc.bottom -= 2;
    }
    if (char* pszText = ExpandClockText()) {
        DrawClockText(hdcMem, pszText, &rc);
        HeapFree(GetProcessHeap(), 0, pszText);
    }

    // The finished picture reaches the screen in one copy, so no partly drawn state is ever seen.
    BitBlt(hdc, 0, 0, w, h, hdcMem, 0, 0, SRCCOPY);

    SelectObject(hdcMem, hOldBitmap);
    DeleteObject(hbm);
    DeleteDC(hdcMem);
    // Only a DC fetched here is released; BeginPaint's DC belongs to the caller.
    if (!hdcPaint)
        ReleaseDC(hwnd, hdc);
}

SIZE MeasureClockFormat(HWND hwnd)
{
    SIZE sz{0, 0};
    // On a failed allocation the size stays 0 x 0.
    if (char* pszText = ExpandClockText()) {
        MeasureClockText(hwnd, pszText, &sz);
        HeapFree(GetProcessHeap(), 0, pszText);
    }
    return sz;
}
