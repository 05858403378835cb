// TryStrToInt and StrToInt: decimal and hexadecimal text to integers.
#include "SysUtils.h"

#include <cstdint>

#include "Classes.h"

// Worked cases: "$FF" gives 255, "-$1" gives -1, "$FFFFFFFF" gives -1 and "-2147483648" is
// accepted while "2147483648" is not.
bool TryStrToInt(const std::string& Text, int& Value) {
    size_t i = 0;
    bool negative = false;
    // A sign comes before any "$" or "0x"; "+" only consumes the character.
    if (i < Text.size() && (Text[i] == '-' || Text[i] == '+')) negative = Text[i++] == '-';
    bool hex = false;
    if (i < Text.size() && Text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 2 < Text.size() && Text[i] == '0' && (Text[i + 1] == 'x' || Text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Fails on empty text and on a bare sign or prefix such as "-" or "$".
    if (i >= Text.size()) return false;
    uint64_t n = 0;
    for (; i < Text.size(); ++i) {
        char c = Text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        n = n * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
        // Checked after each digit, so n never exceeds 32 bits before the next multiply.
        if (n > 0xFFFFFFFFull) return false;
    }
    if (hex) {
        // Hexadecimal keeps the raw bit pattern, so values above 0x7FFFFFFF become negative.
        int32_t bits = static_cast<int32_t>(static_cast<uint32_t>(n));
        Value = negative ? -bits : bits;
        return true;
    }
    // Decimal allows one more on the negative side: 2147483648 is accepted only as -2147483648.
    if (n > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return false;
    // Negating in 64 bits keeps -2147483648 from overflowing int.
    Value = negative ? static_cast<int>(-static_cast<int64_t>(n)) : static_cast<int>(n);
    return true;
}

int StrToInt(const std::string& Text) {
    int value;
    if (!TryStrToInt(Text, value)) throw Exception("'" + Text + "' is not a valid integer value");
    return value;
}
