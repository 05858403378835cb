// JPEG pictures decoded by libjpeg, and the exception its errors become.
#pragma once

#include "Classes.h"

#include <cstdint>
#include <string>
#include <vector>

// A libjpeg error, carrying the decoder's own message number.
class EJPEG : public Exception {
public:
    explicit EJPEG(int ErrorCode);
    int ErrorCode() const { return errorCode_; }

private:
    int errorCode_;
};

// TJPEGImage: a JPEG picture decoded in full when loaded (accurate integer
// inverse DCT, block smoothing, full size). Grayscale pictures, and every
// picture while the screen has 8 bits per pixel or fewer, are quantised to 236
// colours by libjpeg and kept as palette indices.
class TJPEGImage : public TObject {
public:
    // EFOpenError when the file cannot be opened; EJPEG for anything libjpeg
    // refuses and for pictures above kMaxPictureSide. The previous picture is
    // kept when loading fails.
    void LoadFromFile(const std::string& FileName);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // A new DIB section with the picture (8 bits with its palette when
    // quantised, else 32 bits); the caller owns it. Null while empty.
    HBITMAP CreateBitmap() const;

private:
    int width_ = 0;
    int height_ = 0;
    int bitCount_ = 0;
    std::vector<RGBQUAD> palette_;
    std::vector<uint8_t> pixels_;  // top-down rows in the DIB's own layout
};
