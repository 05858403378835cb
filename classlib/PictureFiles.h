// Skin pictures from files: the loaders' exceptions, the size limit and the Windows bitmap loader.
#pragma once

#include "Classes.h"

#include <string>

// A file whose content is no Windows bitmap we can read.
class EInvalidGraphic : public Exception {
public:
    EInvalidGraphic();
};

// A picture file that cannot be opened or read.
class EFOpenError : public Exception {
public:
    explicit EFOpenError(const std::string& FileName);
};

// Pictures wider or higher than this are refused by every loader: a skin is the
// background of a small window, and the limit keeps a lying header from asking
// for gigabytes.
constexpr int kMaxPictureSide = 4096;

// A 32-bit top-down DIB section with the picture of a Windows bitmap file (1, 4,
// 8, 16, 24 or 32 bits; RLE4, RLE8, bit fields; bottom-up or top-down). The
// caller owns the handle. EFOpenError when the file cannot be read,
// EInvalidGraphic when any header field, size or offset is out of order.
HBITMAP LoadBitmapFile(const std::string& FileName);

// A top-down DIB section of BitCount bits with the given colour table (none for
// more than 8 bits), rows DWORD-aligned; *Bits receives its pixels. Null on failure.
HBITMAP CreateTopDownDib(int Width, int Height, int BitCount, const RGBQUAD* Palette, int PaletteSize, void** Bits);
