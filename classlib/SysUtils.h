// TryStrToInt and StrToInt, text to integer.
#pragma once

#include <string>

// Text as an integer: decimal, or hexadecimal after "$" or "0x"/"0X"; false
// when it is none (empty, stray characters, or outside 32 bits). Eight
// hexadecimal digits give every 32-bit pattern, the negative ones included.
bool TryStrToInt(const std::string& Text, int& Value);
// The same, raising "'Text' is not a valid integer value" for a text that is none.
int StrToInt(const std::string& Text);
