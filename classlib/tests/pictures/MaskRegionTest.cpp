// Mask regions: exactly the unmasked pixels, on a real window too, and no region above the cap.
#include <gtest/gtest.h>

#include <MaskRegion.h>
#include <PictureFiles.h>

#include "support/TestPictures.h"

namespace {

const COLORREF kMask = RGB(255, 0, 255);

// A rounded outline with a hole, a lone pixel and a near-mask colour that must stay.
COLORREF Outline(int X, int Y) {
    const int dx = X < 8 ? 8 - X : X > 51 ? X - 51 : 0, dy = Y < 8 ? 8 - Y : Y > 31 ? Y - 31 : 0;
    if (dx * dx + dy * dy > 64) return kMask;
    if (X >= 20 && X < 30 && Y >= 15 && Y < 22) return kMask;
    if (X == 40 && Y == 20) return kMask;
    if (X == 10 && Y == 30) return RGB(254, 0, 255);
    return RGB(192, 192, 192);
}

COLORREF Checker(int X, int Y) { return (X + Y) % 2 ? kMask : RGB(0, 0, 0); }

int RectCount(HRGN region) {
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<uint8_t> data(size);
    GetRegionData(region, size, reinterpret_cast<RGNDATA*>(data.data()));
    return int(reinterpret_cast<RGNDATA*>(data.data())->rdh.nCount);
}

void ExpectExactly(HRGN region, int width, int height, const PixelFunction& colour) {
    for (int y = -1; y <= height; ++y)
        for (int x = -1; x <= width; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < width && y < height && colour(x, y) != kMask;
            ASSERT_EQ(PtInRegion(region, x, y) != 0, inside) << x << "," << y;
        }
}

TEST(MaskRegion, HoldsExactlyThePixelsThatDifferFromTheMask) {
    struct Case {
        const char* what;
        int width, height;
        PixelFunction colour;
    };
    const Case cases[] = {
        {"outline", 60, 40, Outline},
        {"checkerboard", 33, 17, Checker},
        {"all masked", 20, 10, [](int, int) { return kMask; }},
        {"nothing masked", 20, 10, [](int, int) { return RGB(1, 2, 3); }},
        {"one pixel", 1, 1, [](int, int) { return RGB(0, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HBITMAP picture = MakePicture(c.width, c.height, c.colour);
        HRGN region = CreateMaskRegion(picture, kMask);
        ASSERT_NE(region, nullptr);
        ExpectExactly(region, c.width, c.height, c.colour);
        DeleteObject(region);
        DeleteObject(picture);
    }
}

// A paletted picture (as a quantised JPEG is) is judged by its colours, not its indices.
TEST(MaskRegion, PalettedPicturesAreJudgedByColour) {
    const RGBQUAD palette[3] = {{0, 0, 0, 0}, {255, 0, 255, 0}, {192, 192, 192, 0}};  // black, mask, silver
    void* bits = nullptr;
    HBITMAP picture = CreateTopDownDib(8, 4, 8, palette, 3, &bits);
    auto* pixels = static_cast<uint8_t*>(bits);
    for (int i = 0; i < 32; ++i) pixels[i] = uint8_t(i % 3);
    HRGN region = CreateMaskRegion(picture, kMask);
    ASSERT_NE(region, nullptr);
    ExpectExactly(region, 8, 4, [](int x, int y) { return (y * 8 + x) % 3 == 1 ? kMask : RGB(0, 0, 0); });
    DeleteObject(region);
    DeleteObject(picture);
}

// The count made before building is the region's own: a cap of exactly that
// many rectangles builds it, one fewer refuses it.
TEST(MaskRegion, CapCountsTheRegionsOwnRectangles) {
    HBITMAP outline = MakePicture(60, 40, Outline);
    HRGN full = CreateMaskRegion(outline, kMask, SIZE_MAX);
    ASSERT_NE(full, nullptr);
    const int count = RectCount(full);
    EXPECT_GT(count, 10);
    HRGN atCap = CreateMaskRegion(outline, kMask, size_t(count));
    ASSERT_NE(atCap, nullptr);
    EXPECT_TRUE(EqualRgn(atCap, full));
    EXPECT_EQ(CreateMaskRegion(outline, kMask, size_t(count - 1)), nullptr);
    for (HGDIOBJ o : {HGDIOBJ(full), HGDIOBJ(atCap), HGDIOBJ(outline)}) DeleteObject(o);

    HBITMAP checker = MakePicture(64, 64, Checker);
    HRGN region = CreateMaskRegion(checker, kMask, 2048);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(RectCount(region), 2048);
    EXPECT_EQ(CreateMaskRegion(checker, kMask, 2047), nullptr);
    DeleteObject(region);
    DeleteObject(checker);
}

// A screen-sized speckle (JPEG noise around the mask colour) would kill the
// process under Wine: no region, and the window stays rectangular.
TEST(MaskRegion, SpeckledScreenSizedMaskGivesNoRegion) {
    HBITMAP speckle = MakePicture(1024, 768, [](int x, int y) { return (x * 7 + y * 13) % 5 < 2 ? kMask : RGB(9, 9, 9); });
    const DWORD start = GetTickCount();
    EXPECT_EQ(CreateMaskRegion(speckle, kMask), nullptr);
    EXPECT_LT(GetTickCount() - start, 2000u);
    DeleteObject(speckle);
}

TEST(MaskRegion, ShapesARealWindow) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "MaskRegionTestWindow";
    wc.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP, 100, 100, 60, 40, nullptr, nullptr,
                                  wc.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    HBITMAP picture = MakePicture(60, 40, Outline);
    HRGN region = CreateMaskRegion(picture, kMask);
    ASSERT_NE(region, nullptr);
    ASSERT_NE(SetWindowRgn(window, region, TRUE), 0);  // the window owns the region now
    HRGN readBack = CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(GetWindowRgn(window, readBack), COMPLEXREGION);
    ExpectExactly(readBack, 60, 40, Outline);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    EXPECT_EQ(WindowFromPoint(POINT{100 + 30, 100 + 5}), window);
    EXPECT_NE(WindowFromPoint(POINT{100 + 25, 100 + 18}), window);  // the hole
    EXPECT_NE(WindowFromPoint(POINT{100, 100}), window);            // a cut corner
    DeleteObject(readBack);
    DeleteObject(picture);
    DestroyWindow(window);
}

}  // namespace
