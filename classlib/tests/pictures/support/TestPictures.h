// Pictures made at run time for the picture tests and the region benchmark.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A folder of its own under the temporary folder, removed with its files.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string Path(const std::string& Name) const { return path_ + "\\" + Name; }
    std::string Write(const std::string& Name, const std::vector<uint8_t>& Bytes) const;

private:
    std::string path_;
};

using PixelFunction = std::function<COLORREF(int X, int Y)>;

// A 32-bit top-down DIB section painted pixel by pixel.
HBITMAP MakePicture(int Width, int Height, const PixelFunction& Colour);
// Every pixel of a bitmap as COLORREFs, top row first.
std::vector<COLORREF> ReadBack(HBITMAP Bitmap);

// A JPEG file written by libjpeg's compressor, quality 95.
std::vector<uint8_t> MakeJpeg(int Width, int Height, bool Gray, bool Progressive, const PixelFunction& Colour);
