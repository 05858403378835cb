// Window regions from a picture's unmasked pixels, built from scanline runs merged pairwise.
#include "MaskRegion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Regions grow by copying: one ExtCreateRegion over many rectangles costs far
// more than linear time under Wine, so small groups are made in one call each
// and the groups are merged two by two, a balanced tree of unions.
constexpr size_t kRectsPerLeaf = 32;

bool ReadPixels(HBITMAP Picture, int Width, int Height, std::vector<uint32_t>& Pixels) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = Width;
    info.bmiHeader.biHeight = -Height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    Pixels.resize(size_t(Width) * Height);
    HDC dc = CreateCompatibleDC(nullptr);
    const int rows = GetDIBits(dc, Picture, 0, UINT(Height), Pixels.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    return rows == Height;
}

// Appends one row's runs of unmasked pixels as rectangles one pixel high.
void AppendRuns(const uint32_t* Row, int Width, int Y, uint32_t Mask, std::vector<RECT>& Runs) {
    int x = 0;
    while (x < Width) {
        while (x < Width && (Row[x] & 0xFFFFFF) == Mask) ++x;
        if (x == Width) break;
        const int left = x;
        while (x < Width && (Row[x] & 0xFFFFFF) != Mask) ++x;
        Runs.push_back(RECT{left, Y, x, Y + 1});
    }
}

bool SameSpans(const RECT* A, const RECT* B, size_t Count) {
    for (size_t i = 0; i < Count; ++i)
        if (A[i].left != B[i].left || A[i].right != B[i].right) return false;
    return true;
}

HRGN MakeLeaf(const RECT* Rects, size_t Count) {
    std::vector<uint8_t> data(sizeof(RGNDATAHEADER) + Count * sizeof(RECT));
    auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
    header->dwSize = sizeof(RGNDATAHEADER);
    header->iType = RDH_RECTANGLES;
    header->nCount = DWORD(Count);
    header->rcBound = RECT{Rects[0].left, Rects[0].top, Rects[0].right, Rects[Count - 1].bottom};
    for (size_t i = 0; i < Count; ++i) {
        header->rcBound.left = std::min(header->rcBound.left, Rects[i].left);
        header->rcBound.right = std::max(header->rcBound.right, Rects[i].right);
    }
    std::memcpy(data.data() + sizeof(RGNDATAHEADER), Rects, Count * sizeof(RECT));
    return ExtCreateRegion(nullptr, DWORD(data.size()), reinterpret_cast<RGNDATA*>(data.data()));
}

}  // namespace

HRGN CreateMaskRegion(HBITMAP Picture, COLORREF MaskColor) { return CreateMaskRegion(Picture, MaskColor, kMaxMaskRegionRects); }

HRGN CreateMaskRegion(HBITMAP Picture, COLORREF MaskColor, size_t MaxRects) {
    BITMAP bm{};
    if (!GetObjectA(Picture, sizeof bm, &bm)) return nullptr;
    const int width = bm.bmWidth, height = bm.bmHeight;
    if (width <= 0 || height <= 0) return CreateRectRgn(0, 0, 0, 0);
    std::vector<uint32_t> pixels;
    if (!ReadPixels(Picture, width, height, pixels)) return nullptr;
    const uint32_t mask = uint32_t(GetRValue(MaskColor)) << 16 | uint32_t(GetGValue(MaskColor)) << 8 | GetBValue(MaskColor);

    // Rows whose runs equal the row above's extend its rectangles downwards,
    // just as a region joins such rows into one band: what is left is exactly
    // the region's rectangle count, known before any region is made.
    std::vector<RECT> bands;
    size_t bandStart = 0, bandCount = 0;
    std::vector<RECT> row;
    for (int y = 0; y < height; ++y) {
        row.clear();
        AppendRuns(pixels.data() + size_t(y) * width, width, y, mask, row);
        const bool extends = !row.empty() && bandCount == row.size() && bands[bandStart].bottom == y &&
                             SameSpans(bands.data() + bandStart, row.data(), row.size());
        if (extends) {
            for (size_t i = 0; i < bandCount; ++i) bands[bandStart + i].bottom = y + 1;
            continue;
        }
        if (bands.size() + row.size() > MaxRects) return nullptr;
        bandStart = bands.size();
        bandCount = row.size();
        bands.insert(bands.end(), row.begin(), row.end());
    }
    if (bands.empty()) return CreateRectRgn(0, 0, 0, 0);

    std::vector<HRGN> level;
    bool failed = false;
    for (size_t i = 0; i < bands.size(); i += kRectsPerLeaf) {
        level.push_back(MakeLeaf(bands.data() + i, std::min(kRectsPerLeaf, bands.size() - i)));
        failed = failed || !level.back();
    }
    while (level.size() > 1 && !failed) {
        std::vector<HRGN> next;
        for (size_t i = 0; i + 1 < level.size(); i += 2) {
            failed = failed || CombineRgn(level[i], level[i], level[i + 1], RGN_OR) == ERROR;
            DeleteObject(level[i + 1]);
            next.push_back(level[i]);
        }
        if (level.size() % 2) next.push_back(level.back());
        level.swap(next);
    }
    if (failed) {  // out of GDI memory: the window stays rectangular
        for (HRGN region : level)
            if (region) DeleteObject(region);
        return nullptr;
    }
    return level[0];
}
