// Expanding a clock format's tokens for a time into a bounded, always-terminated text.
#include "format.h"

#include <array>
#include <cstring>

#include "sysinfo.h"
#include "zone.h"

namespace {

const char kDateRunSet[] = "dMyg-/. ";
const char kTimeRunSet[] = "Hhmst-/.: ";
const char kAboutTrigger[] = "about: Quandrix";
constexpr int kMaxPicture = 256;
constexpr int kAboutTriggerLength = sizeof(kAboutTrigger) - 1;

// The built-in about text is kept out of the binary's plain strings: each
// byte is stored XOR kAboutKey and decoded only as it is written.
constexpr BYTE kAboutKey = 0xA5;
constexpr int kHiddenAboutLength = 31;
using HiddenText = std::array<BYTE, kHiddenAboutLength>;

consteval HiddenText Hide(const char (&text)[kHiddenAboutLength + 1])
{
    HiddenText hidden{};
    for (int i = 0; i < kHiddenAboutLength; i++)
        hidden[i] = (BYTE)(text[i] ^ kAboutKey);
    return hidden;
}

constexpr HiddenText szHiddenAbout = Hide("Quandrix - the taskbar clock ;)");

// Where the expansion writes and how many bytes are still free, the one for
// the final NUL included.
struct Output {
    char* pos;
    int room;
};

void PutByte(Output* pOut, char ch)
{
    *pOut->pos++ = ch;
    pOut->room--;
}

// A computed text is written whole or not at all.
void PutText(Output* pOut, const char* pszText, int cch)
{
    if (cch <= 0 || cch >= pOut->room)
        return;
    memcpy(pOut->pos, pszText, cch);
    pOut->pos += cch;
    pOut->room -= cch;
}

void PutNumber(Output* pOut, const char* pszForm, unsigned long value)
{
    char szText[32];
    PutText(pOut, szText, wsprintfA(szText, pszForm, value));
}

// The locale functions write straight into the output; c counts their NUL.
// A failed call may leave bytes behind, which what follows overwrites.
void KeepLocaleText(Output* pOut, int c)
{
    if (c <= 0)
        return;
    pOut->pos += c - 1;
    pOut->room -= c - 1;
}

void PutHiddenAbout(Output* pOut)
{
    for (BYTE b : szHiddenAbout) {
        BYTE ch = b ^ kAboutKey;
        PutByte(pOut, ch < 0x80 ? (char)ch : ' ');
    }
}

int RepeatCount(const char* p, int nMax)
{
    int n = 1;
    while (n < nMax && p[n] == p[0])
        n++;
    return n;
}

// A picture run: its first letter and every following byte of the set. It
// is copied into a buffer on the stack, as the expansion runs on the shell's
// thread and takes nothing from the heap. A format field holds at most 119
// bytes; a longer run, possible only from other callers, writes nothing.
const char* PutLocaleRun(Output* pOut, const SYSTEMTIME* pst, const char* p, bool bDate)
{
    const char* pEnd = p;
    while (CharIndex(*pEnd, bDate ? kDateRunSet : kTimeRunSet) >= 0)
        pEnd++;
    char szPicture[kMaxPicture];
    if (pEnd - p >= kMaxPicture)
        return pEnd;
    memcpy(szPicture, p, pEnd - p);
    szPicture[pEnd - p] = '\0';
    KeepLocaleText(pOut, bDate
        ? GetDateFormatA(LOCALE_USER_DEFAULT, 0, pst, szPicture, pOut->pos, pOut->room)
        : GetTimeFormatA(LOCALE_USER_DEFAULT, 0, pst, szPicture, pOut->pos, pOut->room));
    return pEnd;
}

void PutSystemForm(Output* pOut, const SYSTEMTIME* pst, int nForm)
{
    int c = 0;
    switch (nForm) {
    case 1: c = GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, pst, nullptr, pOut->pos, pOut->room); break;
    case 2: c = GetTimeFormatA(LOCALE_USER_DEFAULT, 0, pst, nullptr, pOut->pos, pOut->room); break;
    case 3: c = GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, pst, nullptr, pOut->pos, pOut->room); break;
    default: c = GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, pst, nullptr, pOut->pos, pOut->room); break;
    }
    KeepLocaleText(pOut, c);
}

void PutZoneToken(Output* pOut, bool bName)
{
    TIME_ZONE_INFORMATION tzi;
    DWORD dwZoneId = GetTimeZoneInformation(&tzi);
    char szText[64];
    PutText(pOut, szText, bName ? FormatZoneName(dwZoneId, &tzi, szText) : FormatZoneOffset(dwZoneId, &tzi, szText));
}

void PutFreeResources(Output* pOut, int nKind, bool bTwoDigits)
{
    int nPercent;
    if (FreeResourcePercent(nKind, &nPercent))
        PutNumber(pOut, bTwoDigits ? "%02d" : "%d", (unsigned long)nPercent);
}

// Expands one token outside quotes; returns the position after it.
const char* PutToken(Output* pOut, const SYSTEMTIME* pst, const char* p, bool* pbQuoted)
{
    int n;
    switch (*p) {
    case '\'':
        if (p[1] == '\'') {
            PutByte(pOut, '\'');
            return p + 2;
        }
        *pbQuoted = true;
        return p + 1;
    case 'd': case 'M': case 'y': case 'g':
        return PutLocaleRun(pOut, pst, p, true);
    case 'H': case 'h': case 'm': case 's': case 't':
        return PutLocaleRun(pOut, pst, p, false);
    case 'f':
        n = RepeatCount(p, 4);
        PutSystemForm(pOut, pst, n);
        return p + n;
    case 'C':
        n = RepeatCount(p, 2);
        PutNumber(pOut, n == 2 ? "%02d" : "%d", (unsigned long)nCpuUsage);
        return p + n;
    case 'S': case 'G': case 'U':
        n = RepeatCount(p, 2);
        PutFreeResources(pOut, *p == 'S' ? 0 : *p == 'G' ? 1 : 2, n == 2);
        return p + n;
    case 'L':
        n = RepeatCount(p, 2);
        PutNumber(pOut, n == 2 ? "%02d" : "%d", (unsigned long)MemoryLoadPercent());
        return p + n;
    case 'R':
        PutNumber(pOut, "%d", FreePhysMemoryMB());
        return p + 1;
    case 'r':
        PutNumber(pOut, "%d", FreePhysMemoryKB());
        return p + 1;
    case 'D':
        n = RepeatCount(p, 3);
        PutNumber(pOut, n == 3 ? "%03d" : "%d", (unsigned long)DayOfYear(pst->wYear, pst->wMonth, pst->wDay));
        return p + n;
    case 'w':
        n = RepeatCount(p, 2);
        PutNumber(pOut, n == 2 ? "%02d" : "%d", (unsigned long)IsoWeekNumber(pst->wYear, pst->wMonth, pst->wDay));
        return p + n;
    case 'z': case 'Z':
        n = RepeatCount(p, 2);
        if (n == 2)
            PutZoneToken(pOut, *p == 'Z');
        return p + n;
    case '|':
        if (pOut->room >= 3) {
            PutByte(pOut, '\r');
            PutByte(pOut, '\n');
        }
        return p + 1;
    case 'j': case '~':
        return p + 1;
    default:
        PutByte(pOut, *p);
        return p + 1;
    }
}

const char* PutQuoted(Output* pOut, const char* p, bool* pbQuoted)
{
    if (*p == '\'') {
        if (p[1] == '\'') {
            PutByte(pOut, '\'');
            return p + 2;
        }
        *pbQuoted = false;
        return p + 1;
    }
    if (strncmp(p, kAboutTrigger, kAboutTriggerLength) == 0 && kHiddenAboutLength < pOut->room) {
        PutHiddenAbout(pOut);
        return p + kAboutTriggerLength;
    }
    PutByte(pOut, *p);
    return p + 1;
}

}  // namespace

void ExpandClockFormat(const SYSTEMTIME* pst, const char* pszFormat, char* pszOut, int cbOut)
{
    if (!pszFormat || !pszOut || cbOut < 1 || IsBadWritePtr(pszOut, cbOut))
        return;
    // Without a time the tokens show the present one, as the locale calls would.
    SYSTEMTIME stNowLocal;
    if (!pst) {
        GetLocalTime(&stNowLocal);
        pst = &stNowLocal;
    }
    Output out = {pszOut, cbOut};
    bool bQuoted = false;
    const char* p = pszFormat;
    while (out.room > 1 && *p)
        p = bQuoted ? PutQuoted(&out, p, &bQuoted) : PutToken(&out, pst, p, &bQuoted);
    *out.pos = '\0';
}
