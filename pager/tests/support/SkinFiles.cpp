// SkinFolder: a scratch skin directory with skin files and bitmaps written for a test.
#include "SkinFiles.h"

#include <fstream>
#include <iterator>
#include <vector>

SkinFolder::SkinFolder() {
    // The counter makes each folder unique within the process.
    static int n = 0;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    path_ = std::string(temp) + "tolvex-skins-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++n);
    CreateDirectoryA(path_.c_str(), nullptr);
}

SkinFolder::~SkinFolder() {
    WIN32_FIND_DATAA found;
    // Only files directly in the folder are deleted. RemoveDirectoryA then succeeds only if
    // nothing else remains.
    HANDLE search = FindFirstFileA((path_ + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do DeleteFileA((path_ + "\\" + found.cFileName).c_str());
        while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(path_.c_str());
}

void SkinFolder::Write(const std::string& Name, const std::string& Bytes) const {
    std::ofstream(*this / Name, std::ios::binary) << Bytes;
}

std::string SkinFolder::Read(const std::string& Name) const {
    std::ifstream in(*this / Name, std::ios::binary);
    // Reads the whole file. It reads as "" when the file cannot be opened.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBitmapFile(const std::string& Path, int Width, int Height, const std::function<COLORREF(int, int)>& Colour) {
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, rounded up to 16.
    int stride = (Width * 3 + 3) & ~3;
    std::vector<char> pixels(static_cast<size_t>(stride) * Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            COLORREF c = Colour(x, y);
            // Row y is stored at Height - 1 - y because the file is bottom-up, and each pixel is
            // written blue, green, red.
            char* p = &pixels[static_cast<size_t>(Height - 1 - y) * stride + x * 3];
            p[0] = static_cast<char>(GetBValue(c));
            p[1] = static_cast<char>(GetGValue(c));
            p[2] = static_cast<char>(GetRValue(c));
        }
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    file.bfType = 0x4D42;
    // The pixels follow both headers directly. For 160 x 120, the stride is 480, so there are
    // 57600 pixel bytes and the file is 54 + 57600 bytes.
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    info.biSize = sizeof info;
    info.biWidth = Width;
    info.biHeight = Height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = static_cast<DWORD>(pixels.size());
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
    bytes.append(pixels.begin(), pixels.end());
    std::ofstream(Path, std::ios::binary) << bytes;
}

void SkinFolder::WriteBitmap(const std::string& Name, int Width, int Height,
                             const std::function<COLORREF(int, int)>& Colour) const {
    WriteBitmapFile(*this / Name, Width, Height, Colour);
}

void SkinFolder::WritePlate(const std::string& Name, int Width, int Height, int Margin, COLORREF Plate) const {
    WriteBitmap(Name, Width, Height, [=](int x, int y) {
        // For example, at 10 x 8 with a margin of 2, the plate covers x 2 to 7 and y 2 to 5, and
        // the rest is magenta.
        bool inside = x >= Margin && y >= Margin && x < Width - Margin && y < Height - Margin;
        return inside ? Plate : kMagenta;
    });
}
