// Times one LoadSkin of the shipped silver skin on the shaped, shown monitor,
// and the region of its picture, each against a raw floor measured on the same
// files in the same run: the floor reads the same keys, loads the same picture,
// and builds and applies the region without the monitor.
// Run: bash scripts/bench.sh tolvex_skin_bench
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <MaskRegion.h>
#include <PictureFiles.h>

#include "BenchTiming.h"
#include "PagerForms.h"
#include "monitor/Skins.h"

namespace {

// Every key a skin load reads, in its order.
std::vector<std::pair<std::string, std::string>> SkinKeys() {
    std::vector<std::pair<std::string, std::string>> keys = {{"Background Image", "Filename"},
                                                             {"Background Image", "TransparentColor"},
                                                             {"Background Image", "TransparentColor"}};
    for (const char* key : {"Left", "Width", "Top", "Height", "LineColor", "HilightColor", "TextColor", "FillColor",
                            "FillMiniWindows", "FontName", "FontSize"})
        keys.push_back({"Desktop Grid", key});
    for (const char* key : {"Left", "Width", "Top", "Height", "FontColor", "FontSize", "FontName"})
        keys.push_back({"Coordinates", key});
    for (const char* hint : {"Close Desktop Monitor", "Help", "About", "Sticky Windows", "Options", "Icon desktop 5",
                             "Icon desktop 1", "Icon desktop 3", "Icon desktop 4", "Icon desktop 6", "Icon desktop 2",
                             "Menu"})
        for (const char* key : {"Left", "Width", "Top", "Height", "FontColor", "FontName", "FontSize"})
            keys.push_back({std::string(hint) + " Button", key});
    return keys;
}

}  // namespace

int main() {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.resize(folder.find_last_of('\\'));
    const std::string skin = folder + "\\silver.olv", picture = folder + "\\silver.bmp";

    CreatePagerForms();
    OptionsDlg->Edit1->SetText(folder);
    OlvMonitor->Panel2->Hide();
    OlvMonitor->Panel3->Hide();
    if (!LoadSkin(skin)) return 1;
    OlvMonitor->Show();
    PumpMessages();
    const int runs = 41;

    // The region of silver's picture alone, against a raw scan of its pixels.
    HBITMAP bitmap = LoadBitmapFile(picture);
    COLORREF mask = ColorToRGB(OlvMonitor->FormShaper1->MaskedPicture.MaskColor());
    double region = Median(runs, [&] { DeleteObject(CreateMaskRegion(bitmap, mask)); });
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    std::vector<DWORD> pixels(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    double scan = Median(runs, [&] {
        HDC dc = GetDC(nullptr);
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof bi.bmiHeader, info.bmWidth, -info.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        GetDIBits(dc, bitmap, 0, info.bmHeight, pixels.data(), &bi, DIB_RGB_COLORS);
        ReleaseDC(nullptr, dc);
        int runsFound = 0;
        for (size_t i = 1; i < pixels.size(); ++i) runsFound += (pixels[i] == pixels[i - 1]) ? 0 : 1;
        volatile int kept = runsFound;  // the count must not be optimised away
        (void)kept;
    });

    // One whole skin load on the shown, shaped monitor.
    double load = Median(runs, [&] {
        LoadSkin(skin);
        PumpMessages();
    });
    // The least a load needs: the skin file read, the picture loaded, its
    // region built and applied to a shown window of the same size.
    HWND plain = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, info.bmWidth,
                                 info.bmHeight, nullptr, nullptr, nullptr, nullptr);
    double floor = Median(runs, [&] {
        HANDLE file = CreateFileA(skin.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        char text[65536];
        DWORD read = 0;
        ReadFile(file, text, sizeof text, &read, nullptr);
        CloseHandle(file);
        HBITMAP loaded = LoadBitmapFile(picture);
        SetWindowRgn(plain, CreateMaskRegion(loaded, mask), TRUE);
        DeleteObject(loaded);
        PumpMessages();
    });
    DestroyWindow(plain);
    DeleteObject(bitmap);

    std::printf("silver region (%ld x %ld): %.3f ms; floor (read the pixels, count runs) %.3f ms; ratio %.2f\n",
                info.bmWidth, info.bmHeight, region, scan, region / scan);
    std::printf("LoadSkin silver: %.3f ms; floor (skin file read, bitmap load, region built and applied) %.3f ms; ratio %.2f\n",
                load, floor, load / floor);
    // For comparison: what the skin's keys cost read one by one through the system.
    const auto keys = SkinKeys();
    double perKey = Median(runs, [&] {
        char value[1024];
        for (const auto& [section, key] : keys)
            GetPrivateProfileStringA(section.c_str(), key.c_str(), "", value, sizeof value, skin.c_str());
    });
    std::printf("(the %zu keys read one by one with GetPrivateProfileStringA: %.3f ms)\n", keys.size(), perKey);
    std::printf("worst-case 1024 x 768 speckled mask: bash scripts/bench.sh classlib_mask_region_bench\n");
    return 0;
}
