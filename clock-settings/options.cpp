// The settings program's command line: the default block and the parsing of each option and its value.
#include "options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

const char kUsage[] =
    "QUANDRIX [/U] [/format:TEXT] [/tooltip:TEXT] [/copy:TEXT] [/font:FACE,HEIGHT]\n"
    "         [/colors:BACK,TEXT] [/cpubar:COLOR] [/membar:COLOR] [/width:PIXELS]\n"
    "         [/flags:N] [/flags2:N] [/copysource:N] [/click:ID] [/dblclick:ID]\n\n"
    "Without /U installs the clock into the taskbar (when it is not there yet) and\n"
    "sends it its settings; /U removes it. Colours are RRGGBB in hexadecimal; use\n"
    "quotes around a TEXT with blanks.";

namespace {

std::vector<std::string> SplitArguments(const char* psz)
{
    std::vector<std::string> args;
    while (*psz) {
        while (*psz == ' ' || *psz == '\t')
            ++psz;
        if (!*psz)
            break;
        std::string arg;
        bool bQuoted = false;
        for (; *psz && (bQuoted || (*psz != ' ' && *psz != '\t')); ++psz) {
            if (*psz == '"')
                bQuoted = !bQuoted;
            else
                arg += *psz;
        }
        args.push_back(arg);
    }
    return args;
}

bool ParseNumber(const std::string& s, long long lo, long long hi, long long* pn)
{
    if (s.empty())
        return false;
    char* pszEnd = nullptr;
    long long n = strtoll(s.c_str(), &pszEnd, 0);
    if (*pszEnd || n < lo || n > hi)
        return false;
    *pn = n;
    return true;
}

bool ParseColor(const std::string& s, COLORREF* pcr)
{
    if (s.size() != 6 || s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    unsigned long rgb = strtoul(s.c_str(), nullptr, 16);
    *pcr = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return true;
}

bool ParseColorPair(const std::string& s, COLORREF* pcr1, COLORREF* pcr2)
{
    size_t comma = s.find(',');
    return comma != std::string::npos && ParseColor(s.substr(0, comma), pcr1) && ParseColor(s.substr(comma + 1), pcr2);
}

// The block's formats hold 119 characters and their NUL.
bool CopyFormat(const std::string& s, char* pszField)
{
    if (s.size() > 119)
        return false;
    lstrcpynA(pszField, s.c_str(), 120);
    return true;
}

bool ParseFont(const std::string& s, LOGFONTA* plf)
{
    size_t comma = s.rfind(',');
    long long height;
    if (comma == std::string::npos || comma == 0 || comma >= LF_FACESIZE ||
        !ParseNumber(s.substr(comma + 1), 1, 500, &height))
        return false;
    ZeroMemory(plf, sizeof *plf);
    plf->lfHeight = -static_cast<LONG>(height);
    plf->lfWeight = FW_NORMAL;
    plf->lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(plf->lfFaceName, s.substr(0, comma).c_str(), comma + 1);
    return true;
}

bool ApplyOption(const std::string& name, const std::string& value, bool bHasValue, SettingsOptions* po)
{
    ClockSettings& cs = po->block;
    long long n;
    if (name == "u")
        return !bHasValue && (po->bUninstall = TRUE);
    if (!bHasValue)
        return false;
    po->bAnySetting = TRUE;
    if (name == "format")
        return CopyFormat(value, cs.szClockFormat);
    if (name == "tooltip")
        return CopyFormat(value, cs.szTooltipFormat);
    if (name == "copy")
        return CopyFormat(value, cs.szCopyFormat);
    if (name == "font")
        return ParseFont(value, &cs.lfFont) && (cs.bFlags |= CSF_CUSTOM_FONT);
    if (name == "colors")
        return ParseColorPair(value, &cs.crBackground, &cs.crText) && (cs.bFlags |= CSF_CUSTOM_COLORS);
    if (name == "cpubar")
        return ParseColor(value, &cs.crCpuBar) && (cs.bFlags2 |= CSF2_CPU_BAR);
    if (name == "membar")
        return ParseColor(value, &cs.crMemoryBar) && (cs.bFlags2 |= CSF2_MEMORY_BAR);
    if (name == "width") {
        if (!ParseNumber(value, 1, 4096, &n))
            return false;
        cs.nFixedWidth = static_cast<LONG>(n);
        cs.bFlags2 |= CSF2_FIXED_WIDTH;
        return true;
    }
    if (name == "flags" || name == "flags2" || name == "copysource") {
        if (!ParseNumber(value, 0, 255, &n))
            return false;
        BYTE& b = name == "flags" ? cs.bFlags : name == "flags2" ? cs.bFlags2 : cs.bCopySource;
        b = static_cast<BYTE>(n);
        return true;
    }
    if (name == "click" || name == "dblclick") {
        if (!ParseNumber(value, 0, 0xFFFFFFFFLL, &n))
            return false;
        if (name == "click") {
            po->bClickCommand = TRUE;
            po->dwClickCommand = static_cast<DWORD>(n);
        } else {
            po->bDblClickCommand = TRUE;
            po->dwDblClickCommand = static_cast<DWORD>(n);
        }
        return true;
    }
    return false;
}

}  // namespace

void DefaultClockSettings(ClockSettings* pcs)
{
    ZeroMemory(pcs, sizeof *pcs);
    pcs->bFlags2 = CSF2_CUSTOM_TOOLTIP;
    pcs->crCpuBar = RGB(255, 0, 0);
    pcs->crMemoryBar = RGB(0, 0, 255);
    lstrcpyA(pcs->szClockFormat, "h:mm:ss tt");
    lstrcpyA(pcs->szTooltipFormat, "ffff");
    lstrcpyA(pcs->szCopyFormat, "fff ff");
    pcs->dwClickCommand = 0x9995;
    pcs->dwDblClickCommand = 0x9996;
}

BOOL ParseSettingsOptions(const char* pszArgs, SettingsOptions* po, char* pszError, int cchError)
{
    ZeroMemory(po, sizeof *po);
    DefaultClockSettings(&po->block);
    for (const std::string& arg : SplitArguments(pszArgs ? pszArgs : "")) {
        bool bOption = arg.size() > 1 && (arg[0] == '/' || arg[0] == '-');
        size_t colon = arg.find(':');
        std::string name = bOption ? arg.substr(1, colon == std::string::npos ? std::string::npos : colon - 1) : "";
        for (char& ch : name)
            ch = static_cast<char>(tolower(static_cast<unsigned char>(ch)));
        std::string value = colon == std::string::npos ? "" : arg.substr(colon + 1);
        if (!bOption || !ApplyOption(name, value, colon != std::string::npos, po)) {
            snprintf(pszError, cchError, "Bad option: %s", arg.c_str());
            return FALSE;
        }
    }
    return TRUE;
}

const char* SkipProgramName(const char* pszCommandLine, const char* pszModulePath)
{
    const char* p = pszCommandLine;
    size_t cchModule = pszModulePath ? strlen(pszModulePath) : 0;
    if (*p == '"') {
        p = strchr(p + 1, '"');
        p = p ? p + 1 : pszCommandLine + strlen(pszCommandLine);
    } else if (cchModule && _strnicmp(p, pszModulePath, cchModule) == 0) {
        p += cchModule;
    } else {
        while (*p && *p != ' ' && *p != '\t')
            ++p;
    }
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}
