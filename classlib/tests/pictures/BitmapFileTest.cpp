// The Windows bitmap loader: every bit depth and coding read back pixel by pixel, and bad files refused.
#include <gtest/gtest.h>

#include <PictureFiles.h>

#include "support/TestPictures.h"

#include <cstring>
#include <random>

namespace {

// Eight colours that every depth can hold exactly (channels 0 or 255).
const COLORREF kColours[8] = {RGB(0, 0, 0),     RGB(255, 255, 255), RGB(255, 0, 0),   RGB(0, 255, 0),
                              RGB(0, 0, 255),   RGB(255, 255, 0),   RGB(0, 255, 255), RGB(255, 0, 255)};
// At 24 bits a row of 7 pixels is 21 bytes, padded to 24.
constexpr int kW = 7, kH = 3;  // an odd width exercises row padding

// Colour index of a pixel. For example, x = 3, y = 2 gives 7 with eight colours and 1 with two
// colours, so each row starts on a different colour.
int IndexAt(int X, int Y, int PaletteSize) { return (X + 2 * Y) % PaletteSize; }

// One test file's shape. The defaults give an uncompressed, bottom-up 24-bit file with a 40-byte
// header and no colour table.
struct Bmp {
    int bitCount = 24;
    uint32_t compression = 0;  // BI_RGB
    bool topDown = false;
    uint32_t headerSize = 40;
    int paletteSize = 0;
    std::vector<uint32_t> masks;  // written after a 40-byte header for bit fields
};

Bmp Paletted(int bitCount, int colours, uint32_t compression = 0) {
    Bmp b;
    b.bitCount = bitCount, b.paletteSize = colours, b.compression = compression;
    return b;
}
Bmp Direct(int bitCount, std::vector<uint32_t> masks = {}) {
    Bmp b;
    // Giving masks selects compression 3, and the masks are written after the header. With no
    // masks, MakeBmp uses its default layouts.
    b.bitCount = bitCount, b.compression = masks.empty() ? 0 : 3, b.masks = std::move(masks);
    return b;
}
Bmp TopDown(Bmp b) {
    b.topDown = true;
    return b;
}
Bmp CoreHeader(Bmp b) {
    // A 12-byte header stores width, height, planes and bits in 16-bit fields, and its colour
    // table uses 3 bytes per entry instead of 4.
    b.headerSize = 12;
    return b;
}

// Little-endian writers into bytes that already exist; they never grow the vector. U32At reads
// such a field back.
void Put16(std::vector<uint8_t>& d, size_t at, uint32_t v) { d[at] = uint8_t(v), d[at + 1] = uint8_t(v >> 8); }
void Put32(std::vector<uint8_t>& d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + i] = uint8_t(v >> (8 * i));
}
uint32_t U32At(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24;
}
void Append(std::vector<uint8_t>& d, std::initializer_list<int> bytes) {
    for (int b : bytes) d.push_back(uint8_t(b));
}

// Each non-zero channel sets all bits of its mask. This is exact only because every channel in
// kColours is 0 or 255. For example, RGB(255, 0, 255) with 5-5-5 masks gives 0x7C00 | 0x001F =
// 0x7C1F.
uint32_t Pack(COLORREF c, const std::vector<uint32_t>& masks) {
    uint32_t v = 0;
    const int channel[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
    for (int i = 0; i < 3; ++i)
        if (channel[i]) v |= masks[i];
    return v;
}

// RLE rows: the first three pixels as an absolute run, the rest one by one.
std::vector<uint8_t> RunLengthData(int BitCount, int PaletteSize) {
    std::vector<uint8_t> d;
    for (int row = 0; row < kH; ++row) {
        // Rows are written bottom-up. At 8 bits the three-pixel absolute run gets a zero pad byte
        // so it ends on an even length. At 4 bits two indices share a byte, high nibble first.
        // Each 8-bit row is 6 + 4 x 2 + 2 = 16 bytes, and the final 0,1 marks the end of the
        // picture.
        const int y = kH - 1 - row;
        const int i0 = IndexAt(0, y, PaletteSize), i1 = IndexAt(1, y, PaletteSize), i2 = IndexAt(2, y, PaletteSize);
        if (BitCount == 8)
            Append(d, {0, 3, i0, i1, i2, 0});
        else
            Append(d, {0, 3, i0 << 4 | i1, i2 << 4});
        for (int x = 3; x < kW; ++x) {
            const int i = IndexAt(x, y, PaletteSize);
            Append(d, {1, BitCount == 8 ? i : i << 4});
        }
        Append(d, {0, 0});
    }
    Append(d, {0, 1});
    return d;
}

// The first 14 bytes are the file header: the magic, the file size at 2 and the pixel offset at
// 10. The info header follows at 14 with its size, width at 18, height at 22 (negative for
// top-down), planes at 26, bits at 28, compression at 30, image size at 34 and colours used at 46.
// Masks, colour table and pixels come next, and the file size is written last.
std::vector<uint8_t> MakeBmp(const Bmp& b) {
    std::vector<uint8_t> d(14 + b.headerSize, 0);
    d[0] = 'B', d[1] = 'M';
    Put32(d, 14, b.headerSize);
    if (b.headerSize == 12) {
        Put16(d, 18, kW), Put16(d, 20, kH), Put16(d, 22, 1), Put16(d, 24, uint32_t(b.bitCount));
    } else {
        Put32(d, 18, kW), Put32(d, 22, uint32_t(b.topDown ? -kH : kH)), Put16(d, 26, 1), Put16(d, 28, uint32_t(b.bitCount));
        Put32(d, 30, b.compression);
        Put32(d, 46, uint32_t(b.paletteSize));
    }
    for (uint32_t m : b.masks) d.resize(d.size() + 4), Put32(d, d.size() - 4, m);
    // A core header's colour table always has an entry for every index.
    const int entries = b.headerSize == 12 && b.bitCount <= 8 ? 1 << b.bitCount : b.paletteSize;
    for (int i = 0; i < entries; ++i) {
        const COLORREF c = i < b.paletteSize ? kColours[i] : RGB(0, 0, 0);
        Append(d, {GetBValue(c), GetGValue(c), GetRValue(c)});
        if (b.headerSize != 12) d.push_back(0);
    }
    // The pixel offset is written only after the colour table, so it points just past it.
    Put32(d, 10, uint32_t(d.size()));
    std::vector<uint8_t> pixels;
    if (b.compression == 1 || b.compression == 2) {
        pixels = RunLengthData(b.bitCount, b.paletteSize);
        Put32(d, 34, uint32_t(pixels.size()));
    } else {
        // Rows are padded to whole 32-bit words. For example, at 1 bit, (7 + 31) / 32 x 4 = 4
        // bytes, and at 24 bits, 24 bytes.
        const size_t stride = (size_t(kW) * b.bitCount + 31) / 32 * 4;
        const std::vector<uint32_t> masks =
            !b.masks.empty() ? b.masks
            : b.bitCount == 16 ? std::vector<uint32_t>{0x7C00, 0x03E0, 0x001F}
                               : std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF};
        for (int row = 0; row < kH; ++row) {
            const int y = b.topDown ? row : kH - 1 - row;
            std::vector<uint8_t> line(stride, 0);
            for (int x = 0; x < kW; ++x) {
                // Files without a colour table use all eight colours. Bits 1, 4 and 8 store the
                // index instead, with the leftmost pixel in the highest bits of each byte.
                const COLORREF c = kColours[IndexAt(x, y, b.paletteSize ? b.paletteSize : 8)];
                switch (b.bitCount) {
                case 1: line[x / 8] |= uint8_t(IndexAt(x, y, b.paletteSize) << (7 - x % 8)); break;
                case 4: line[x / 2] |= uint8_t(IndexAt(x, y, b.paletteSize) << (x % 2 ? 0 : 4)); break;
                case 8: line[x] = uint8_t(IndexAt(x, y, b.paletteSize)); break;
                case 16: Put16(line, 2 * x, Pack(c, masks)); break;
                case 24: line[3 * x] = GetBValue(c), line[3 * x + 1] = GetGValue(c), line[3 * x + 2] = GetRValue(c); break;
                case 32: Put32(line, 4 * x, Pack(c, masks)); break;
                }
            }
            pixels.insert(pixels.end(), line.begin(), line.end());
        }
    }
    d.insert(d.end(), pixels.begin(), pixels.end());
    Put32(d, 2, uint32_t(d.size()));
    return d;
}

// One file for each depth: both 16-bit mask layouts, 32 bits with default and swapped masks, RLE
// at 8 bits (compression 1) and 4 bits (compression 2), a core header, and top-down files both
// direct and paletted.
const Bmp kGoodFiles[] = {
    Paletted(1, 2),
    Paletted(4, 8),
    Paletted(8, 8),
    Direct(16),
    Direct(16, {0xF800, 0x07E0, 0x001F}),
    Direct(24),
    TopDown(Direct(24)),
    Direct(32),
    Direct(32, {0x000000FF, 0x0000FF00, 0x00FF0000}),
    Paletted(8, 8, 1),
    Paletted(4, 8, 2),
    CoreHeader(Paletted(8, 8)),
    TopDown(Paletted(8, 8)),
};

class BitmapFile : public ::testing::Test {
protected:
    ScratchFolder folder;

    // Loads the bytes; true when the loader accepted them, false for EInvalidGraphic.
    bool Loads(const std::vector<uint8_t>& bytes, HBITMAP* kept = nullptr) {
        const std::string path = folder.Write("picture.bmp", bytes);
        try {
            // When kept is given, the caller owns the bitmap and must delete it. Any exception
            // other than EInvalidGraphic passes through and fails the test.
            HBITMAP bitmap = LoadBitmapFile(path);
            if (kept)
                *kept = bitmap;
            else
                DeleteObject(bitmap);
            return true;
        } catch (const EInvalidGraphic& e) {
            EXPECT_STREQ(e.what(), "Bitmap image is not valid");
            return false;
        }
    }
};

TEST_F(BitmapFile, EveryDepthAndCodingReadsBackPixelForPixel) {
    for (const Bmp& b : kGoodFiles) {
        SCOPED_TRACE(testing::Message() << "bits " << b.bitCount << " compression " << b.compression << " top-down "
                                        << b.topDown << " header " << b.headerSize);
        HBITMAP bitmap = nullptr;
        ASSERT_TRUE(Loads(MakeBmp(b), &bitmap));
        BITMAP bm{};
        GetObjectA(bitmap, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, kW);
        EXPECT_EQ(bm.bmHeight, kH);
        // The loaded size must match. Pixels are compared at y x kW + x with y counted from the
        // top, which is how MakeBmp chose each pixel's colour for bottom-up and top-down files
        // alike.
        const std::vector<COLORREF> pixels = ReadBack(bitmap);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                EXPECT_EQ(pixels[y * kW + x], kColours[IndexAt(x, y, b.paletteSize ? b.paletteSize : 8)]) << x << "," << y;
        DeleteObject(bitmap);
    }
}

// A field of the reference 8-bit file changed at a byte offset.
struct BadField {
    const char* what;
    size_t offset;
    int size;  // 2 or 4
    uint32_t value;
};

// Each change is made to a copy of the 8-bit, eight-colour file, at the offsets MakeBmp uses. 256
// colours need 1024 bytes of table, more than the file holds. Offset 54 + 8 points two entries
// into the eight-entry table that starts after the 14- and 40-byte headers.
const BadField kBadFields[] = {
    {"magic", 0, 2, 'B' | 'A' << 8},
    {"header size 0", 14, 4, 0},
    {"header size 41", 14, 4, 41},
    {"header size past the file", 14, 4, 4000},
    {"width 0", 18, 4, 0},
    {"negative width", 18, 4, uint32_t(-7)},
    {"height 0", 22, 4, 0},
    {"65535 x 65535 declared", 18, 4, 65535},
    {"width above the limit", 18, 4, kMaxPictureSide + 1},
    {"height far below zero", 22, 4, 0x80000000u},
    {"two planes", 26, 2, 2},
    {"2 bits", 28, 2, 2},
    {"64 bits", 28, 2, 64},
    {"RLE4 on 8 bits", 30, 4, 2},
    {"JPEG inside", 30, 4, 4},
    {"PNG inside", 30, 4, 5},
    {"unknown compression", 30, 4, 99},
    {"bit fields on 8 bits", 30, 4, 3},
    {"257 colours", 46, 4, 257},
    {"palette past the end", 46, 4, 256},
    {"pixel offset past the end", 10, 4, 100000},
    {"pixel offset inside the header", 10, 4, 20},
    {"pixel offset inside the palette", 10, 4, 54 + 8},
};

TEST_F(BitmapFile, BadHeaderFieldsAreRefused) {
    const std::vector<uint8_t> good = MakeBmp(Paletted(8, 8));
    ASSERT_TRUE(Loads(good));
    for (const BadField& f : kBadFields) {
        SCOPED_TRACE(f.what);
        std::vector<uint8_t> bad = good;
        if (f.size == 2)
            Put16(bad, f.offset, f.value);
        else
            Put32(bad, f.offset, f.value);
        // This one case sets the height at 22 to 65535 as well as the width.
        if (std::string(f.what) == "65535 x 65535 declared") Put32(bad, 22, 65535);
        EXPECT_FALSE(Loads(bad));
    }
}

TEST_F(BitmapFile, BadCodingsAndMasksAreRefused) {
    struct Case {
        const char* what;
        Bmp bmp;
        std::function<void(std::vector<uint8_t>&)> spoil;
    };
    // In the cut-in-a-run case, the file loses its last 16 bytes: the end marker, the last line
    // end, four single-pixel runs, the pad and three indices. What is left ends right after the
    // last row's 0,3 opener. The shorter cut of 8 bytes removes two runs and both end markers.
    // Both cut cases set the image size to 0, while the size-past-the-end case sets it to the
    // whole file length.
    const Case cases[] = {
        {"RLE top-down", Paletted(8, 8, 1), [](auto& d) { Put32(d, 22, uint32_t(-kH)); }},
        {"RLE without its end", Paletted(8, 8, 1),
         [](auto& d) { d.resize(d.size() - 8), Put32(d, 34, 0); }},
        {"RLE cut in an absolute run", Paletted(8, 8, 1),
         [](auto& d) { d.resize(d.size() - 20 + 4), Put32(d, 34, 0); }},
        {"RLE size past the end", Paletted(4, 8, 2),
         [](auto& d) { Put32(d, 34, uint32_t(d.size())); }},
        {"zero mask", Direct(16, {0xF800, 0, 0x001F}), [](auto&) {}},
        {"overlapping masks", Direct(32, {0xFF00, 0xFF0, 0xFF}), [](auto&) {}},
        {"broken mask", Direct(32, {0xF0F000, 0xFF00, 0xFF}), [](auto&) {}},
        {"16-bit mask wider than the pixel", Direct(16, {0xF0000, 0x07E0, 0x1F}),
         [](auto&) {}},
        {"pixels cut short", Direct(24), [](auto& d) { d.pop_back(); }},
        {"masks cut short", Direct(32, {0xFF0000, 0xFF00, 0xFF}),
         [](auto& d) { d.resize(14 + 40 + 6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = MakeBmp(c.bmp);
        c.spoil(bytes);
        EXPECT_FALSE(Loads(bytes));
    }
    // An empty file and a file holding only the magic must both be refused.
    EXPECT_FALSE(Loads({}));
    EXPECT_FALSE(Loads({'B', 'M'}));
}

// Every prefix of every good file, and files with random bytes spoilt: the
// loader either reads a picture or refuses it, never crashes or over-reads.
TEST_F(BitmapFile, TruncatedAndCorruptFilesNeverCrash) {
    // A fixed seed spoils the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    for (const Bmp& b : kGoodFiles) {
        const std::vector<uint8_t> good = MakeBmp(b);
        // Every length up to 80 bytes is tried, then every fifth length.
        for (size_t length = 0; length < good.size(); length += length < 80 ? 1 : 5) {
            std::vector<uint8_t> cut(good.begin(), good.begin() + length);
            const bool loaded = Loads(cut);
            // Only bytes past the pixel data (none here) or an RLE tail after its end could go.
            if (b.compression == 0) {
                // Uncompressed files end exactly at their pixel data, so every shorter prefix must
                // be refused. RLE prefixes may load.
                EXPECT_FALSE(loaded) << "bits " << b.bitCount << " cut at " << length;
            }
        }
        for (int round = 0; round < 40; ++round) {
            std::vector<uint8_t> spoilt = good;
            // Three random bytes are overwritten. When such a file still loads, its sides must be
            // within kMaxPictureSide.
            for (int i = 0; i < 3; ++i) spoilt[random() % spoilt.size()] = uint8_t(random());
            HBITMAP bitmap = nullptr;
            if (Loads(spoilt, &bitmap)) {
                BITMAP bm{};
                GetObjectA(bitmap, sizeof bm, &bm);
                EXPECT_LE(bm.bmWidth, kMaxPictureSide);
                EXPECT_LE(bm.bmHeight, kMaxPictureSide);
                DeleteObject(bitmap);
            }
        }
    }
}

TEST_F(BitmapFile, RunLengthSkipsLeaveBlackAndRunsPastTheRowAreDropped) {
    const Bmp b = Paletted(8, 8, 1);
    std::vector<uint8_t> bytes = MakeBmp(b);
    // The pixel offset at byte 10 marks where the generated RLE data starts. Everything from there
    // on is dropped and replaced.
    const size_t data = U32At(bytes, 10);
    bytes.resize(data);
    // Bottom row: 20 pixels of colour 2, a run past the width of 7. Next row:
    // a jump to x = 2 and one pixel of colour 3. Then the end: the top row and
    // every skipped pixel stay black.
    Append(bytes, {20, 2, 0, 0, 0, 2, 2, 0, 1, 3, 0, 1});
    // The image size is set to the 12 new bytes. They read as follows: a run of 20, a line end, a
    // jump of 2 right and 0 up, one pixel, and the end.
    Put32(bytes, 34, uint32_t(bytes.size() - data));
    HBITMAP bitmap = nullptr;
    ASSERT_TRUE(Loads(bytes, &bitmap));
    const std::vector<COLORREF> pixels = ReadBack(bitmap);
    DeleteObject(bitmap);
    // Index 2 x kW counts from the top, so this is the bottom row, filled up to its width of 7.
    for (int x = 0; x < kW; ++x) EXPECT_EQ(pixels[2 * kW + x], kColours[2]);
    for (int x = 0; x < kW; ++x) EXPECT_EQ(pixels[1 * kW + x], x == 2 ? kColours[3] : kColours[0]) << x;
    for (int x = 0; x < kW; ++x) EXPECT_EQ(pixels[x], kColours[0]);
}

TEST_F(BitmapFile, FileThatCannotBeOpenedGivesTheOpenError) {
    // Neither a missing file nor the path given for an empty name in the folder can be opened.
    // Each must throw EFOpenError naming the path exactly as passed.
    for (const std::string& name : {folder.Path("missing.bmp"), folder.Path("")}) {
        try {
            DeleteObject(LoadBitmapFile(name));
            ADD_FAILURE() << name;
        } catch (const EFOpenError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + name);
        }
    }
}

}  // namespace
