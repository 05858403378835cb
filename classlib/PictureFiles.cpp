// Windows bitmap files read by a loader of our own that trusts no header field.
#include "PictureFiles.h"

#include "DiskFiles.h"

#include <cstdint>
#include <cstring>
#include <vector>

EInvalidGraphic::EInvalidGraphic() : Exception("Bitmap image is not valid") {}

EFOpenError::EFOpenError(const std::string& FileName) : Exception("Cannot open file " + FileName) {}

HBITMAP CreateTopDownDib(int Width, int Height, int BitCount, const RGBQUAD* Palette, int PaletteSize, void** Bits) {
    std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * (PaletteSize > 0 ? PaletteSize : 1));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = Width;
    header->biHeight = -Height;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(BitCount);
    header->biCompression = BI_RGB;
    header->biClrUsed = static_cast<DWORD>(PaletteSize);
    if (PaletteSize > 0) std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), Palette, sizeof(RGBQUAD) * PaletteSize);
    return CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, Bits, nullptr, 0);
}

namespace {

// The largest file worth reading: the biggest picture at 32 bits plus room for
// headers and a palette. Anything longer is no bitmap we accept.
constexpr uint64_t kMaxBitmapFileBytes = uint64_t(kMaxPictureSide) * kMaxPictureSide * 4 + 65536;

std::vector<uint8_t> ReadPictureBytes(const std::string& FileName) {
    HANDLE file = OpenDiskFile(FileName);
    if (file == INVALID_HANDLE_VALUE) throw EFOpenError(FileName);
    LARGE_INTEGER size{};
    bool sized = GetFileSizeEx(file, &size) != 0;
    if (sized && uint64_t(size.QuadPart) > kMaxBitmapFileBytes) {
        CloseHandle(file);
        throw EInvalidGraphic();
    }
    std::vector<uint8_t> bytes(sized ? size_t(size.QuadPart) : 0);
    DWORD read = 0;
    bool ok = sized && (bytes.empty() || ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr));
    CloseHandle(file);
    if (!ok) throw EFOpenError(FileName);
    bytes.resize(read);  // a file that shrank while we read is judged by what arrived
    return bytes;
}

// Little-endian fields; every caller has checked that the bytes exist.
uint16_t U16(const std::vector<uint8_t>& d, size_t at) { return uint16_t(d[at] | d[at + 1] << 8); }
uint32_t U32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24;
}

void Require(bool Condition) {
    if (!Condition) throw EInvalidGraphic();
}

constexpr uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3, kBiAlphaBitfields = 6;

// One colour channel given by a bit mask, widened to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;

    explicit Channel(uint32_t Mask) : mask(Mask) {
        Require(Mask != 0);
        while (!(Mask & 1)) {
            Mask >>= 1;
            ++shift;
        }
        Require((Mask & (Mask + 1)) == 0);  // one unbroken run of bits
        max = Mask;
    }
    uint32_t Value(uint32_t Pixel) const { return (((Pixel & mask) >> shift) * 255 + max / 2) / max; }
};

struct BitmapLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = kBiRgb;
    uint32_t masks[3] = {};
    std::vector<uint32_t> palette;  // as 0x00RRGGBB, indices past its end are black
    size_t dataOffset = 0;
    size_t dataSize = 0;
};

BitmapLayout ParseHeaders(const std::vector<uint8_t>& d) {
    BitmapLayout l;
    Require(d.size() >= 18 && d[0] == 'B' && d[1] == 'M');
    const uint32_t offBits = U32(d, 10);
    const uint32_t headerSize = U32(d, 14);
    int64_t width = 0, height = 0;
    uint32_t planes = 0, clrUsed = 0, sizeImage = 0;
    size_t paletteEntry = 4;
    size_t afterHeader = 14 + size_t(headerSize);
    if (headerSize == 12) {  // OS/2 core header: 16-bit sizes, three-byte palette entries
        Require(d.size() >= afterHeader);
        width = U16(d, 18);
        height = U16(d, 20);
        planes = U16(d, 22);
        l.bitCount = U16(d, 24);
        paletteEntry = 3;
    } else {
        Require(headerSize == 40 || headerSize == 52 || headerSize == 56 || headerSize == 108 || headerSize == 124);
        Require(d.size() >= afterHeader);
        width = int32_t(U32(d, 18));
        height = int32_t(U32(d, 22));
        planes = U16(d, 26);
        l.bitCount = U16(d, 28);
        l.compression = U32(d, 30);
        sizeImage = U32(d, 34);
        clrUsed = U32(d, 46);
    }
    Require(planes == 1);
    Require(width >= 1 && width <= kMaxPictureSide);
    Require(height != 0 && height >= -kMaxPictureSide && height <= kMaxPictureSide);
    l.width = int(width);
    l.topDown = height < 0;
    l.height = int(l.topDown ? -height : height);

    const int b = l.bitCount;
    switch (l.compression) {
    case kBiRgb: Require(b == 1 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32); break;
    case kBiRle8: Require(b == 8 && !l.topDown); break;
    case kBiRle4: Require(b == 4 && !l.topDown); break;
    case kBiBitfields:
    case kBiAlphaBitfields: Require(b == 16 || b == 32); break;
    default: Require(false);
    }

    if (l.compression == kBiBitfields || l.compression == kBiAlphaBitfields) {
        // A plain info header is followed by the masks; the longer headers hold them.
        const size_t maskAt = 54;
        if (headerSize == 40) afterHeader += l.compression == kBiAlphaBitfields ? 16 : 12;
        Require(d.size() >= afterHeader && maskAt + 12 <= afterHeader);
        for (int i = 0; i < 3; ++i) l.masks[i] = U32(d, maskAt + 4 * i);
        const uint32_t all = l.masks[0] | l.masks[1] | l.masks[2];
        Require((l.masks[0] & l.masks[1]) == 0 && (l.masks[0] & l.masks[2]) == 0 && (l.masks[1] & l.masks[2]) == 0);
        Require(b == 32 || all <= 0xFFFF);
        for (uint32_t mask : l.masks) (void)Channel(mask);  // each one unbroken run
    } else if (b == 16) {
        l.masks[0] = 0x7C00, l.masks[1] = 0x03E0, l.masks[2] = 0x001F;
    } else if (b == 32) {
        l.masks[0] = 0xFF0000, l.masks[1] = 0x00FF00, l.masks[2] = 0x0000FF;
    }

    size_t dataStart = afterHeader;
    if (b <= 8) {
        const uint32_t full = 1u << b;
        Require(clrUsed <= full);
        const size_t count = clrUsed ? clrUsed : full;
        dataStart = afterHeader + count * paletteEntry;
        Require(dataStart <= d.size());
        for (size_t i = 0; i < count; ++i) {
            const size_t at = afterHeader + i * paletteEntry;
            l.palette.push_back(uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 1]) << 8 | d[at]);
        }
    }
    Require(offBits >= dataStart && offBits <= d.size());
    l.dataOffset = offBits;

    const size_t available = d.size() - offBits;
    if (l.compression == kBiRle8 || l.compression == kBiRle4) {
        Require(sizeImage <= available);
        l.dataSize = sizeImage ? sizeImage : available;
    } else {
        const uint64_t stride = (uint64_t(l.width) * b + 31) / 32 * 4;
        const uint64_t needed = stride * uint64_t(l.height);
        Require(needed <= available);  // a truncated file
        l.dataSize = size_t(needed);
    }
    return l;
}

uint32_t Lookup(const BitmapLayout& l, uint32_t Index) { return Index < l.palette.size() ? l.palette[Index] : 0; }

// The pixels of an uncompressed file into 0x00RRGGBB rows, top row first.
void DecodeUncompressed(const std::vector<uint8_t>& d, const BitmapLayout& l, uint32_t* out) {
    const size_t stride = (size_t(l.width) * l.bitCount + 31) / 32 * 4;
    const int b = l.bitCount;
    const bool masked = b == 16 || b == 32;
    const Channel red(masked ? l.masks[0] : 0xFF), green(masked ? l.masks[1] : 0xFF), blue(masked ? l.masks[2] : 0xFF);
    for (int row = 0; row < l.height; ++row) {
        const uint8_t* src = d.data() + l.dataOffset + stride * row;
        uint32_t* dst = out + size_t(l.topDown ? row : l.height - 1 - row) * l.width;
        for (int x = 0; x < l.width; ++x) {
            switch (b) {
            case 1: dst[x] = Lookup(l, (src[x >> 3] >> (7 - (x & 7))) & 1); break;
            case 4: dst[x] = Lookup(l, (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15); break;
            case 8: dst[x] = Lookup(l, src[x]); break;
            case 24: dst[x] = uint32_t(src[3 * x + 2]) << 16 | uint32_t(src[3 * x + 1]) << 8 | src[3 * x]; break;
            default: {
                const uint8_t* p = src + x * (b / 8);
                const uint32_t v = b == 16 ? uint32_t(p[0] | p[1] << 8)
                                           : uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
                dst[x] = red.Value(v) << 16 | green.Value(v) << 8 | blue.Value(v);
            }
            }
        }
    }
}

// Run-length coded pixels (RLE8 or RLE4): pixels the stream skips stay black,
// pixels it puts outside the picture are dropped, and a stream that ends before
// its end mark with rows still unfilled is a truncated file.
void DecodeRunLength(const std::vector<uint8_t>& d, const BitmapLayout& l, uint32_t* out) {
    const bool four = l.compression == kBiRle4;
    const uint8_t* s = d.data() + l.dataOffset;
    const size_t n = l.dataSize;
    size_t pos = 0;
    int64_t x = 0, y = 0;  // y counts rows from the bottom; both may run far past the picture
    // Only pixels inside the picture are visited: a long stream of runs past
    // the row's end costs no more than reading it.
    auto run = [&](int count, auto indexAt) {
        if (y < l.height)
            for (int i = 0; i < count && x + i < l.width; ++i)
                out[size_t(l.height - 1 - y) * l.width + size_t(x + i)] = Lookup(l, indexAt(i));
        x += count;
    };
    for (;;) {
        if (pos + 2 > n) {
            Require(y >= l.height);
            return;
        }
        const uint8_t count = s[pos], value = s[pos + 1];
        pos += 2;
        if (count > 0) {
            run(count, [&](int i) { return four ? ((i & 1) ? value & 15 : value >> 4) : value; });
            continue;
        }
        switch (value) {
        case 0: x = 0, ++y; break;
        case 1: return;
        case 2:
            Require(pos + 2 <= n);
            x += s[pos], y += s[pos + 1];
            pos += 2;
            break;
        default: {
            const size_t bytes = four ? (value + 1) / 2 : value;
            Require(pos + bytes <= n);
            const uint8_t* p = s + pos;
            run(value, [&](int i) { return four ? ((i & 1) ? p[i / 2] & 15 : p[i / 2] >> 4) : p[i]; });
            pos += (bytes + 1) & ~size_t(1);  // absolute runs are padded to a word
        }
        }
    }
}

}  // namespace

HBITMAP LoadBitmapFile(const std::string& FileName) {
    const std::vector<uint8_t> bytes = ReadPictureBytes(FileName);
    const BitmapLayout layout = ParseHeaders(bytes);
    void* bits = nullptr;
    HBITMAP bitmap = CreateTopDownDib(layout.width, layout.height, 32, nullptr, 0, &bits);
    Require(bitmap != nullptr);
    try {
        auto* pixels = static_cast<uint32_t*>(bits);
        if (layout.compression == kBiRle8 || layout.compression == kBiRle4)
            DecodeRunLength(bytes, layout, pixels);
        else
            DecodeUncompressed(bytes, layout, pixels);
    } catch (...) {
        DeleteObject(bitmap);
        throw;
    }
    return bitmap;
}
