// TRegIniFile, the INI-style store in the registry, and reading one registry text value.
#include "RegIniFile.h"

#include <optional>
#include <vector>

namespace {

class KeyHandle {
public:
    KeyHandle() = default;
    ~KeyHandle() { if (key) RegCloseKey(key); }
    KeyHandle(const KeyHandle&) = delete;
    KeyHandle& operator=(const KeyHandle&) = delete;
    HKEY key = nullptr;
};

void RequireText(DWORD type, const std::string& ident) {
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        throw ERegistryException("Invalid data type for '" + ident + "'");
}

// The value's text, or nothing when the section or the value is missing.
std::optional<std::string> QueryText(HKEY store, const std::string& section, const std::string& ident) {
    KeyHandle sec;
    if (!store || RegOpenKeyExA(store, section.c_str(), 0, KEY_QUERY_VALUE, &sec.key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(sec.key, ident.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    RequireText(type, ident);
    std::vector<char> data(size + 1);
    LONG rc;
    // Someone else may grow the value between the two queries.
    while ((rc = RegQueryValueExA(sec.key, ident.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size)) == ERROR_MORE_DATA)
        data.resize(size + 1);
    if (rc != ERROR_SUCCESS)
        return std::nullopt;
    RequireText(type, ident);
    // A value written by hand need not end in a null, so the size bounds the text.
    data[size] = '\0';
    return std::string(data.data());
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexDigitValue(char c) {
    if (c <= '9') return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// Decimal with an optional sign, or hexadecimal after "$" (after "0x" at the
// very start, too). Decimal must fit 32 bits; up to eight hex digits give the
// bit pattern, so "0xFFFFFFFF" reads as -1.
std::optional<int> ParseInteger(const std::string& text) {
    std::string s = text;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s = "$" + s.substr(2);
    size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos)
        return std::nullopt;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-')
        negative = s[i++] == '-';
    const bool hex = i < s.size() && s[i] == '$';
    if (hex)
        ++i;
    if (i == s.size())
        return std::nullopt;
    unsigned long long magnitude = 0;
    for (; i < s.size(); ++i) {
        if (hex ? !IsHexDigit(s[i]) : (s[i] < '0' || s[i] > '9'))
            return std::nullopt;
        magnitude = magnitude * (hex ? 16 : 10) + (hex ? HexDigitValue(s[i]) : s[i] - '0');
        if (magnitude > (hex ? 0xFFFFFFFFull : 0x80000000ull))
            return std::nullopt;
    }
    if (hex) {
        const auto bits = static_cast<unsigned int>(magnitude);
        return static_cast<int>(negative ? 0u - bits : bits);
    }
    if (!negative && magnitude == 0x80000000ull)
        return std::nullopt;
    return negative ? static_cast<int>(-static_cast<long long>(magnitude)) : static_cast<int>(magnitude);
}

}  // namespace

TRegIniFile::TRegIniFile(const std::string& FileName) {
    if (RegCreateKeyExA(HKEY_CURRENT_USER, FileName.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key_, nullptr) == ERROR_SUCCESS)
        return;
    // A store we may read but not change still gives its settings; the writes fail.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, FileName.c_str(), 0, KEY_READ, &key_) != ERROR_SUCCESS)
        key_ = nullptr;
}

TRegIniFile::~TRegIniFile() {
    if (key_)
        RegCloseKey(key_);
}

std::string TRegIniFile::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const {
    return QueryText(key_, Section, Ident).value_or(Default);
}

int TRegIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default) const {
    const auto text = QueryText(key_, Section, Ident);
    if (!text)
        return Default;
    return ParseInteger(*text).value_or(Default);
}

bool TRegIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) const {
    return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TRegIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
    KeyHandle sec;
    if (!key_ || RegCreateKeyExA(key_, Section.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                                 &sec.key, nullptr) != ERROR_SUCCESS)
        throw ERegistryException("Failed to create key " + Section);
    if (RegSetValueExA(sec.key, Ident.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(Value.c_str()),
                       static_cast<DWORD>(Value.size() + 1)) != ERROR_SUCCESS)
        throw ERegistryException("Failed to set data for '" + Ident + "'");
}

void TRegIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
    WriteString(Section, Ident, std::to_string(Value));
}

void TRegIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
    WriteString(Section, Ident, Value ? "1" : "0");
}

void TRegIniFile::EraseSection(const std::string& Section) {
    // A missing section needs no erasing. Entries a failed erase leaves behind
    // are harmless: the counts written after it decide which entries are read.
    if (key_)
        (void)RegDeleteTreeA(key_, Section.c_str());
}

std::optional<std::string> ReadRegistryText(HKEY Root, const std::string& Key, const std::string& Ident) {
    return QueryText(Root, Key, Ident);
}
