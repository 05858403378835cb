// Times mask regions against a raw scan that only counts the runs, and SetWindowRgn near the cap.
#include <MaskRegion.h>

#include "../support/TestPictures.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

// Black is the mask here, which matches CountRuns treating every non-zero colour as opaque.
const COLORREF kMask = RGB(0, 0, 0);

// Milliseconds from the performance counter: count * 1000 / frequency.
double Now() {
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return double(count.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// The median of Runs timings of Body, in milliseconds.
template <class F>
double Median(int Runs, F Body) {
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        const double start = Now();
        Body();
        times.push_back(Now() - start);
    }
    std::sort(times.begin(), times.end());
    // The upper middle for an even count, so 10 runs give index 5 of the sorted times.
    return times[times.size() / 2];
}

// The least a region needs: the pixels read out of the bitmap and their runs counted.
size_t CountRuns(HBITMAP Picture, int Width, int Height) {
    BITMAPINFO info{};
    // A negative height asks for top-down rows at 32 bits, one uint32 per pixel, stored row after
    // row.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), Width, -Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> pixels(size_t(Width) * Height);
    HDC dc = CreateCompatibleDC(nullptr);
    GetDIBits(dc, Picture, 0, UINT(Height), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    size_t runs = 0;
    for (int y = 0; y < Height; ++y) {
        bool inside = false;
        for (int x = 0; x < Width; ++x) {
            const bool opaque = (pixels[size_t(y) * Width + x] & 0xFFFFFF) != 0;
            // A run starts at each step from masked to opaque, and each row begins outside;
            // opaque, opaque, masked, opaque gives 2.
            runs += opaque && !inside;
            inside = opaque;
        }
    }
    return runs;
}

int RectCount(HRGN Region) {
    // A refused region is null and counts as 0 rectangles.
    if (!Region) return 0;
    const DWORD size = GetRegionData(Region, 0, nullptr);
    std::vector<uint8_t> data(size);
    GetRegionData(Region, size, reinterpret_cast<RGNDATA*>(data.data()));
    return int(reinterpret_cast<RGNDATA*>(data.data())->rdh.nCount);
}

void Compare(const char* Name, int Width, int Height, const PixelFunction& Colour, size_t Cap, int Runs) {
    HBITMAP picture = MakePicture(Width, Height, Colour);
    size_t runs = 0;
    // The floor is the time of the bare scan; runs keeps the count from the last run.
    const double floor = Median(Runs, [&] { runs = CountRuns(picture, Width, Height); });
    int rects = 0;
    bool made = false;
    // The timing includes counting and deleting the region, so ratio compares a whole build with
    // the bare scan.
    const double ours = Median(Runs, [&] {
        HRGN region = CreateMaskRegion(picture, kMask, Cap);
        made = region != nullptr;
        rects = RectCount(region);
        if (region) DeleteObject(region);
    });
    std::printf("%-34s %4dx%-4d runs %7zu  rects %6d %-9s region %9.3f ms  floor %8.3f ms  ratio %6.1f\n", Name, Width,
                Height, runs, rects, made ? "" : "(refused)", ours, floor, ours / floor);
    DeleteObject(picture);
}

// A skin-like outline: rounded corners, a few notches and tabs, a cut-out window.
COLORREF Outline(int X, int Y) {
    const int w = 280, h = 170, r = 24;
    // dx and dy are how far the point lies past the corner squares of radius 24; only corner
    // points farther than 24 are cut away.
    const int dx = X < r ? r - X : X >= w - r ? X - (w - r - 1) : 0, dy = Y < r ? r - Y : Y >= h - r ? Y - (h - r - 1) : 0;
    if (dx * dx + dy * dy > r * r) return kMask;
    // Columns where X / 40 is odd (40 to 79, 120 to 159 and so on) are masked in the top 6 rows.
    if (Y < 6 && (X / 40) % 2) return kMask;               // tabs along the top edge
    if (X > 200 && X < 260 && Y > 40 && Y < 70) return kMask;  // a cut-out window
    return RGB(192, 192, 192);
}

HRGN Checkerboard(int Width, int Height) {
    HBITMAP picture = MakePicture(Width, Height, [](int x, int y) { return (x + y) % 2 ? kMask : RGB(255, 255, 255); });
    // SIZE_MAX lifts the cap, so the region is built however many rectangles it has.
    HRGN region = CreateMaskRegion(picture, kMask, SIZE_MAX);
    DeleteObject(picture);
    return region;
}

// SetWindowRgn with many rectangles is where Wine stalls: the time to apply a
// region of about Rects rectangles to a shown window and let it repaint.
void ApplyToWindow(int Rects, int Width) {
    // Each checkerboard row gives width / 2 rectangles, so 2000 rectangles at width 64 give 2000 /
    // 32 = 62 rows, or 1984 rectangles, and the printed count is the real one.
    const int width = Width, height = Rects / (width / 2);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "MaskRegionBench";
    wc.hbrBackground = HBRUSH(GetStockObject(GRAY_BRUSH));
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 10, 10, width, height, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    HRGN region = Checkerboard(width, height);
    const int rects = RectCount(region);
    const double start = Now();
    // The timing covers applying the region, the repaint and draining the message queue.
    SetWindowRgn(window, region, TRUE);
    UpdateWindow(window);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    std::printf("SetWindowRgn with %6d rects, window %4dx%-4d   %9.1f ms\n", rects, width, height, Now() - start);
    DestroyWindow(window);
}

}  // namespace

int main() {
    // A fixed seed gives the same speckle on every run.
    std::mt19937 random(2024);
    std::vector<uint8_t> noise(1024 * 768);
    // Each pixel is masked or not, about half each.
    for (uint8_t& n : noise) n = uint8_t(random() % 2);
    const PixelFunction speckle = [&](int x, int y) { return noise[size_t(y) * 1024 + x] ? kMask : RGB(8, 8, 8); };

    std::printf("cap %zu rectangles; medians of repeated runs\n", kMaxMaskRegionRects);
    Compare("silver-like outline", 280, 170, Outline, kMaxMaskRegionRects, 50);
    Compare("speckled 1024x768 (capped)", 1024, 768, speckle, kMaxMaskRegionRects, 10);
    Compare("speckled 1024x768 (no cap)", 1024, 768, speckle, SIZE_MAX, 3);
    Compare("speckle just under the cap", 1024, 15, speckle, kMaxMaskRegionRects, 20);
    for (int width : {64, 1024})
        for (int rects : {1000, 2000, int(kMaxMaskRegionRects), 8000, 16000}) ApplyToWindow(rects, width);
    return 0;
}
