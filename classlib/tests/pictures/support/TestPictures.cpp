// Test pictures: scratch files, painted DIBs, read-back and JPEGs from libjpeg's own compressor.
#include "TestPictures.h"

#include <PictureFiles.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

// One folder per process under the temp path; a directory that already exists is reused, since the
// result of CreateDirectoryA is not checked.
ScratchFolder::ScratchFolder() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + "pictures-" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(path_.c_str(), nullptr);
}

// Only plain files at the top level are deleted before the directory is removed.
ScratchFolder::~ScratchFolder() {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path_ + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) DeleteFileA(Path(found.cFileName).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(path_.c_str());
}

std::string ScratchFolder::Write(const std::string& Name, const std::vector<uint8_t>& Bytes) const {
    const std::string path = Path(Name);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    // An empty vector writes nothing and leaves a file of zero bytes, as the empty-file case
    // needs.
    if (!Bytes.empty()) std::fwrite(Bytes.data(), 1, Bytes.size(), file);
    std::fclose(file);
    return path;
}

HBITMAP MakePicture(int Width, int Height, const PixelFunction& Colour) {
    void* bits = nullptr;
    // A top-down 32-bit DIB, so row y starts at y * Width.
    HBITMAP bitmap = CreateTopDownDib(Width, Height, 32, nullptr, 0, &bits);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            const COLORREF c = Colour(x, y);
            // Packed as 0x00RRGGBB, which puts blue in the lowest byte in the DIB's blue, green,
            // red byte order.
            pixels[size_t(y) * Width + x] = uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
        }
    return bitmap;
}

std::vector<COLORREF> ReadBack(HBITMAP Bitmap) {
    BITMAP bm{};
    GetObjectA(Bitmap, sizeof bm, &bm);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = bm.bmWidth;
    // The negative height gives top-down rows, so index y * width + x matches the order
    // MakePicture writes.
    info.bmiHeader.biHeight = -bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> raw(size_t(bm.bmWidth) * bm.bmHeight);
    HDC dc = CreateCompatibleDC(nullptr);
    GetDIBits(dc, Bitmap, 0, UINT(bm.bmHeight), raw.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    std::vector<COLORREF> colours;
    // Unpacks the 0x00RRGGBB form back into a COLORREF.
    for (uint32_t p : raw) colours.push_back(RGB((p >> 16) & 255, (p >> 8) & 255, p & 255));
    return colours;
}

std::vector<uint8_t> MakeJpeg(int Width, int Height, bool Gray, bool Progressive, const PixelFunction& Colour) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows the output buffer; it is copied out and then released with free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(Width);
    info.image_height = JDIMENSION(Height);
    info.input_components = Gray ? 1 : 3;
    info.in_color_space = Gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    // Quality 95, with TRUE limiting the quantisation tables to baseline values.
    jpeg_set_quality(&info, 95, TRUE);
    if (Progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(Width) * info.input_components);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < Width; ++x) {
            const COLORREF c = Colour(x, int(info.next_scanline));
            if (Gray) {
                // Gray pictures take only the red channel of the colour.
                row[x] = GetRValue(c);
            } else {
                row[3 * x] = GetRValue(c), row[3 * x + 1] = GetGValue(c), row[3 * x + 2] = GetBValue(c);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        // One row per call; next_scanline advances after each call and ends the loop at the image
        // height.
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}
