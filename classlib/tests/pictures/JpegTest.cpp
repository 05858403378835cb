// JPEG pictures through libjpeg: baseline, progressive and grayscale decoded, bad streams turned into EJPEG.
#include <gtest/gtest.h>

#include <Jpeg.h>
#include <PictureFiles.h>

#include "support/TestPictures.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <jpeglib.h>
#include <jerror.h>

namespace {

// Four solid quarters: colours a decoder must keep close at each quarter's middle.
const COLORREF kQuarters[4] = {RGB(200, 30, 30), RGB(30, 200, 30), RGB(30, 30, 200), RGB(230, 230, 40)};
// The picture is 64 by 48, so the quarters meet at x = 32 and y = 24, and each quarter's middle is
// 16 pixels in and 12 pixels down from its corner.
constexpr int kW = 64, kH = 48;

// The right half adds 1 and the bottom half adds 2, so (40, 30) gives index 1 + 2 = 3, the last
// entry of kQuarters.
COLORREF Quarter(int X, int Y) { return kQuarters[(X >= kW / 2 ? 1 : 0) + (Y >= kH / 2 ? 2 : 0)]; }
// A gray of shade X, used with pictures 256 wide so that X runs 0 to 255 and fits one channel.
COLORREF Ramp(int X, int) { return RGB(X, X, X); }

// Each channel is compared on its own, and a difference equal to the tolerance still counts as
// near.
bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// The bits per pixel times the planes of the screen; tests use it to choose between the 32-bit
// colour case and the quantised 8-bit case.
int ScreenBits() {
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(nullptr, screen);
    return bits;
}

struct DibFacts {
    int width = 0, height = 0, bitCount = 0;
};

// Width, height and bit count come from the DIBSECTION filled in for the bitmap.
DibFacts Facts(HBITMAP bitmap) {
    DIBSECTION dib{};
    GetObjectA(bitmap, sizeof dib, &dib);
    return DibFacts{dib.dsBm.bmWidth, dib.dsBm.bmHeight, dib.dsBmih.biBitCount};
}

// Each test gets its own ScratchFolder, whose files and directory are removed when the test ends.
class Jpeg : public ::testing::Test {
protected:
    ScratchFolder folder;

    // The code of the EJPEG that loading raises, or 0 when it loads.
    int LoadError(TJPEGImage& image, const std::string& path) {
        try {
            image.LoadFromFile(path);
            return 0;
        } catch (const EJPEG& e) {
            // The message must be the number in this form, so code 42 reads "JPEG error #42", and
            // no code may be zero because 0 means a good load.
            EXPECT_EQ(std::string(e.what()), "JPEG error #" + std::to_string(e.ErrorCode()));
            EXPECT_GT(e.ErrorCode(), 0);
            return e.ErrorCode();
        }
    }
};

TEST_F(Jpeg, BaselineAndProgressiveColourPicturesDecodeInFullSize) {
    if (ScreenBits() <= 8) GTEST_SKIP() << "colour pictures are quantised on this screen";
    // The same checks run on a baseline stream and on a progressive one.
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        const std::string path = folder.Write("picture.jpg", MakeJpeg(kW, kH, false, progressive, Quarter));
        TJPEGImage image;
        ASSERT_EQ(LoadError(image, path), 0);
        EXPECT_EQ(image.Width(), kW);
        EXPECT_EQ(image.Height(), kH);
        HBITMAP bitmap = image.CreateBitmap();
        ASSERT_NE(bitmap, nullptr);
        const DibFacts f = Facts(bitmap);
        EXPECT_EQ(f.width, kW);
        EXPECT_EQ(f.height, kH);
        // On screens deeper than 8 bits a colour picture comes back at 32 bits per pixel.
        EXPECT_EQ(f.bitCount, 32);
        const std::vector<COLORREF> pixels = ReadBack(bitmap);
        DeleteObject(bitmap);
        for (int q = 0; q < 4; ++q) {
            // For q = 3 this gives x = 32 + 16 = 48 and y = 24 + 12 = 36, the middle of the
            // bottom-right quarter, read at index 36 * 64 + 48 of the top-down read-back.
            const int x = (q % 2) * kW / 2 + kW / 4, y = (q / 2) * kH / 2 + kH / 4;
            EXPECT_TRUE(Near(pixels[y * kW + x], kQuarters[q], 6)) << std::hex << pixels[y * kW + x];
        }
    }
}

// Grayscale pictures take the 236-colour path: an 8-bit picture in which a
// ramp through all 256 shades comes back as at most 236 grays, each close.
TEST_F(Jpeg, GrayscalePicturesAreQuantisedTo236Grays) {
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        // A 256 by 8 ramp: column x holds shade x on every row.
        const std::string path = folder.Write("gray.jpg", MakeJpeg(256, 8, true, progressive, Ramp));
        TJPEGImage image;
        ASSERT_EQ(LoadError(image, path), 0);
        HBITMAP bitmap = image.CreateBitmap();
        EXPECT_EQ(Facts(bitmap).bitCount, 8);
        const std::vector<COLORREF> pixels = ReadBack(bitmap);
        DeleteObject(bitmap);
        std::set<COLORREF> shades;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 256; ++x) {
                const COLORREF c = pixels[y * 256 + x];
                // Quantising must keep each pixel a true gray, with equal red, green and blue.
                EXPECT_TRUE(GetRValue(c) == GetGValue(c) && GetRValue(c) == GetBValue(c)) << std::hex << c;
                EXPECT_TRUE(Near(c, Ramp(x, y), 6)) << x << ": " << std::hex << c;
                shades.insert(c);
            }
        // At most 236 distinct shades, but more than 180, so the ramp is still spread over most of
        // the palette.
        EXPECT_LE(shades.size(), 236u);
        EXPECT_GT(shades.size(), 180u);
    }
}

// Runs on a screen of 8 bits per pixel (Xvfb -screen 0 1024x768x8).
TEST_F(Jpeg, ColourPicturesAreQuantisedOnAScreenOf8Bits) {
    if (ScreenBits() > 8) GTEST_SKIP() << "needs a screen of 8 bits per pixel";
    const std::string path = folder.Write("picture.jpg", MakeJpeg(kW, kH, false, false, Quarter));
    TJPEGImage image;
    ASSERT_EQ(LoadError(image, path), 0);
    HBITMAP bitmap = image.CreateBitmap();
    const DibFacts f = Facts(bitmap);
    EXPECT_EQ(f.bitCount, 8);
    const std::vector<COLORREF> pixels = ReadBack(bitmap);
    DeleteObject(bitmap);
    // Every colour in the picture counts here, and at most 236 distinct colours are allowed.
    EXPECT_LE(std::set<COLORREF>(pixels.begin(), pixels.end()).size(), 236u);
    // The tolerance is 24 instead of 6 because the colour is first quantised to the palette.
    EXPECT_TRUE(Near(pixels[(kH / 4) * kW + kW / 4], kQuarters[0], 24));
}

TEST_F(Jpeg, StreamsThatAreNoJpegGiveTheDecodersErrorNumber) {
    // A bitmap file header: "BM", a file size of 0x3A, a pixel offset of 0x36 and a 40-byte info
    // header, zero-padded to 0x3A bytes; it lacks the JPEG start mark, so JERR_NO_SOI is expected.
    std::vector<uint8_t> bitmapFile = {'B', 'M', 0x3A, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0, 40, 0, 0, 0};
    bitmapFile.resize(0x3A, 0);
    // A valid start mark followed by 500 bytes of (i * 7 + 3) cut to a byte; its expected code of
    // 0 accepts any positive error.
    std::vector<uint8_t> garbageAfterStart = {0xFF, 0xD8};
    for (int i = 0; i < 500; ++i) garbageAfterStart.push_back(uint8_t(i * 7 + 3));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int code;
    };
    const Case cases[] = {
        {"a bitmap named .jpg", bitmapFile, JERR_NO_SOI},
        {"an empty file", {}, JERR_INPUT_EMPTY},
        {"garbage after the start mark", garbageAfterStart, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TJPEGImage image;
        const int code = LoadError(image, folder.Write("bad.jpg", c.bytes));
        if (c.code)
            EXPECT_EQ(code, c.code);
        else
            EXPECT_GT(code, 0);
        // A fresh image whose first load fails has no width and gives no bitmap.
        EXPECT_EQ(image.Width(), 0);
        EXPECT_EQ(image.CreateBitmap(), nullptr);
    }
}

// A lying frame header: 65535 x 65535 is refused before anything is allocated.
TEST_F(Jpeg, PicturesAboveTheLimitAreRefused) {
    std::vector<uint8_t> bytes = MakeJpeg(16, 16, false, false, Quarter);
    // The search begins after the 2-byte start mark and looks for the FF C0 frame marker, needing
    // 9 bytes behind it.
    size_t sof = 2;
    while (sof + 9 < bytes.size() && !(bytes[sof] == 0xFF && bytes[sof + 1] == 0xC0)) ++sof;
    ASSERT_LT(sof + 9, bytes.size());
    // After the marker come the 2-byte length and the 1-byte precision, so the height is at +5 and
    // the width at +7; both become 0xFFFF.
    for (size_t at : {sof + 5, sof + 7}) bytes[at] = 0xFF, bytes[at + 1] = 0xFF;  // height, width
    TJPEGImage image;
    EXPECT_EQ(LoadError(image, folder.Write("huge.jpg", bytes)), JERR_IMAGE_TOO_BIG);
}

// Every cut of a progressive stream: a picture of the full size (libjpeg fills
// what is missing) or EJPEG, never a crash; a failed load keeps the picture before.
TEST_F(Jpeg, TruncatedStreamsKeepThePreviousPicture) {
    const std::vector<uint8_t> good = MakeJpeg(kW, kH, false, true, Quarter);
    TJPEGImage image;
    ASSERT_EQ(LoadError(image, folder.Write("good.jpg", good)), 0);
    int refused = 0;
    // Cuts are every 7 bytes from 0, so the first cut is an empty file.
    for (size_t length = 0; length < good.size(); length += 7) {
        const std::string path = folder.Write("cut.jpg", std::vector<uint8_t>(good.begin(), good.begin() + length));
        refused += LoadError(image, path) != 0;
        // Whether the cut loads at full size or is refused and the previous picture kept, the size
        // stays 64 by 48.
        EXPECT_EQ(image.Width(), kW);
        EXPECT_EQ(image.Height(), kH);
    }
    // At least one cut, such as the empty one, must be refused.
    EXPECT_GT(refused, 0);
}

TEST_F(Jpeg, FileThatCannotBeOpenedGivesTheOpenError) {
    TJPEGImage image;
    const std::string path = folder.Path("missing.jpg");
    try {
        image.LoadFromFile(path);
        // Reaching this line means no exception was thrown.
        ADD_FAILURE();
    } catch (const EFOpenError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + path);
    }
}

}  // namespace
