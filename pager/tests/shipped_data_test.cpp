// The skins and symbol fonts that ship beside the program: every skin key, elements on the picture, fonts that render.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kSkins[] = {"silver", "LCD", "Green", "LCDSmall", "Blue", "SilverSmall", "Brown"};

const char* const kButtonHints[] = {"Close Desktop Monitor", "Help",           "About",          "Sticky Windows",
                                    "Options",               "Icon desktop 5", "Icon desktop 1", "Icon desktop 3",
                                    "Icon desktop 4",        "Icon desktop 6", "Icon desktop 2", "Menu"};

enum class Kind { Text, Number };

struct Key {
    std::string Section;
    std::string Name;
    Kind Type;
};

std::vector<Key> AllKeys() {
    std::vector<Key> keys = {
        {"Tolvex Skin", "TolvexVersion", Kind::Text},       {"Tolvex Skin", "FileformatVersion", Kind::Number},
        {"Background Image", "Filename", Kind::Text},       {"Background Image", "TransparentColor", Kind::Number},
        {"Desktop Grid", "Left", Kind::Number},             {"Desktop Grid", "Top", Kind::Number},
        {"Desktop Grid", "Width", Kind::Number},            {"Desktop Grid", "Height", Kind::Number},
        {"Desktop Grid", "FontName", Kind::Text},           {"Desktop Grid", "FontSize", Kind::Number},
        {"Desktop Grid", "FillMiniWindows", Kind::Number},  {"Desktop Grid", "TextColor", Kind::Number},
        {"Desktop Grid", "HilightColor", Kind::Number},     {"Desktop Grid", "FillColor", Kind::Number},
        {"Desktop Grid", "LineColor", Kind::Number},        {"Coordinates", "Left", Kind::Number},
        {"Coordinates", "Top", Kind::Number},               {"Coordinates", "Width", Kind::Number},
        {"Coordinates", "Height", Kind::Number},            {"Coordinates", "FontName", Kind::Text},
        {"Coordinates", "FontSize", Kind::Number},          {"Coordinates", "FontColor", Kind::Number},
    };
    for (const char* hint : kButtonHints) {
        const std::string section = std::string(hint) + " Button";
        for (const char* name : {"Left", "Top", "Width", "Height", "FontColor", "FontSize"})
            keys.push_back({section, name, Kind::Number});
        keys.push_back({section, "FontName", Kind::Text});
    }
    return keys;
}

std::string Beside(const std::string& Name) {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\') + 1) + Name;
}

const char kMissing[] = "\x01missing";

std::string ReadText(const std::string& File, const std::string& Section, const std::string& Name) {
    char value[1024];
    GetPrivateProfileStringA(Section.c_str(), Name.c_str(), kMissing, value, sizeof value, File.c_str());
    return value;
}

int ReadNumber(const std::string& File, const std::string& Section, const std::string& Name) {
    return std::atoi(ReadText(File, Section, Name).c_str());
}

bool IsDecimal(const std::string& Text) {
    size_t start = !Text.empty() && Text[0] == '-' ? 1 : 0;
    return Text.size() > start && Text.find_first_not_of("0123456789", start) == std::string::npos;
}

// A picture read back through the system's own loader, as 0x00RRGGBB rows from the top.
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<DWORD> Pixels;
    DWORD At(int X, int Y) const { return Pixels[static_cast<size_t>(Y) * Width + X]; }
};

bool LoadPicture(const std::string& Path, Picture& Out) {
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, Path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap) return false;
    BITMAP info;
    GetObjectA(bitmap, sizeof info, &info);
    Out.Width = info.bmWidth;
    Out.Height = info.bmHeight;
    Out.Pixels.resize(static_cast<size_t>(Out.Width) * Out.Height);
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = Out.Width;
    format.bmiHeader.biHeight = -Out.Height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    HDC dc = GetDC(nullptr);
    const int rows = GetDIBits(dc, bitmap, 0, Out.Height, Out.Pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    DeleteObject(bitmap);
    for (DWORD& pixel : Out.Pixels) pixel &= 0xFFFFFF;
    return rows == Out.Height;
}

// 0x00BBGGRR as the skin file holds colours, to the picture's 0x00RRGGBB.
DWORD FromColorRef(int Color) {
    return ((Color & 0xFF) << 16) | (Color & 0xFF00) | ((Color >> 16) & 0xFF);
}

struct Element {
    std::string Name;
    RECT Bounds;
};

std::vector<Element> Elements(const std::string& File) {
    std::vector<std::string> sections = {"Desktop Grid", "Coordinates"};
    for (const char* hint : kButtonHints) sections.push_back(std::string(hint) + " Button");
    std::vector<Element> elements;
    for (const std::string& section : sections) {
        const int left = ReadNumber(File, section, "Left");
        const int top = ReadNumber(File, section, "Top");
        elements.push_back({section, {left, top, left + ReadNumber(File, section, "Width"),
                                      top + ReadNumber(File, section, "Height")}});
    }
    return elements;
}

// The window region's size: one rectangle per run of unmasked pixels, rows with
// the same runs merged, as a region keeps them.
int RegionRectangles(const Picture& Image, DWORD Mask) {
    int count = 0;
    std::vector<int> previous;
    for (int y = 0; y < Image.Height; ++y) {
        std::vector<int> runs;
        for (int x = 0; x < Image.Width; ++x) {
            const bool in = Image.At(x, y) != Mask;
            const bool wasIn = x > 0 && Image.At(x - 1, y) != Mask;
            if (in != wasIn) runs.push_back(x);
        }
        if (runs != previous) count += static_cast<int>(runs.size() + 1) / 2;
        previous = runs;
    }
    return count;
}

int Distance(DWORD A, DWORD B) {
    int sum = 0;
    for (int shift : {0, 8, 16}) sum += std::abs(static_cast<int>((A >> shift) & 0xFF) - static_cast<int>((B >> shift) & 0xFF));
    return sum;
}

class ShippedSkin : public ::testing::TestWithParam<const char*> {
protected:
    std::string File() const { return Beside(std::string(GetParam()) + ".olv"); }
};

TEST_P(ShippedSkin, HoldsEveryKeyWithAValueOfItsKind) {
    ASSERT_NE(GetFileAttributesA(File().c_str()), INVALID_FILE_ATTRIBUTES) << File();
    for (const Key& key : AllKeys()) {
        const std::string value = ReadText(File(), key.Section, key.Name);
        ASSERT_NE(value, kMissing) << key.Section << "/" << key.Name;
        if (key.Type == Kind::Number) EXPECT_TRUE(IsDecimal(value)) << key.Section << "/" << key.Name << "=" << value;
        else EXPECT_FALSE(value.empty()) << key.Section << "/" << key.Name;
    }
    EXPECT_EQ(ReadText(File(), "Background Image", "Filename"), std::string(GetParam()) + ".bmp");
    EXPECT_EQ(ReadText(File(), "Tolvex Skin", "TolvexVersion"), "2.3");
}

TEST_P(ShippedSkin, PlacesEveryElementWhollyOnItsPicture) {
    Picture image;
    ASSERT_TRUE(LoadPicture(Beside(std::string(GetParam()) + ".bmp"), image));
    const DWORD mask = FromColorRef(ReadNumber(File(), "Background Image", "TransparentColor"));
    const std::vector<Element> elements = Elements(File());
    for (const Element& e : elements) {
        const RECT& r = e.Bounds;
        ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= image.Width && r.bottom <= image.Height && r.left < r.right &&
                    r.top < r.bottom)
            << e.Name << " lies outside the " << image.Width << " x " << image.Height << " picture";
        int masked = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) masked += image.At(x, y) == mask;
        EXPECT_EQ(masked, 0) << e.Name << " covers cut-away pixels";
    }
    // An element under another would take its clicks or hide it.
    for (size_t i = 0; i < elements.size(); ++i)
        for (size_t j = i + 1; j < elements.size(); ++j) {
            RECT both;
            EXPECT_FALSE(IntersectRect(&both, &elements[i].Bounds, &elements[j].Bounds))
                << elements[i].Name << " overlaps " << elements[j].Name;
        }
}

TEST_P(ShippedSkin, GridHoldsNineteenByNineteenDesktops) {
    const int width = ReadNumber(File(), "Desktop Grid", "Width");
    const int height = ReadNumber(File(), "Desktop Grid", "Height");
    // Four pixels a cell keep its frame apart from its inside.
    EXPECT_GE(width / 19, 4);
    EXPECT_GE(height / 19, 4);
}

TEST_P(ShippedSkin, OutlineIsAFewRectanglesWithAHardEdge) {
    Picture image;
    ASSERT_TRUE(LoadPicture(Beside(std::string(GetParam()) + ".bmp"), image));
    const DWORD mask = FromColorRef(ReadNumber(File(), "Background Image", "TransparentColor"));
    EXPECT_LE(RegionRectangles(image, mask), 24);
    int nearMask = 0;
    for (DWORD pixel : image.Pixels) nearMask += pixel != mask && Distance(pixel, mask) < 96;
    EXPECT_EQ(nearMask, 0) << "pixels close to the mask colour";
}

INSTANTIATE_TEST_SUITE_P(All, ShippedSkin, ::testing::ValuesIn(kSkins),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(ShippedSkins, SmallOnesAreSmaller) {
    const std::pair<const char*, const char*> pairs[] = {{"SilverSmall", "silver"}, {"LCDSmall", "LCD"}};
    for (const auto& [small, large] : pairs) {
        Picture a, b;
        ASSERT_TRUE(LoadPicture(Beside(std::string(small) + ".bmp"), a));
        ASSERT_TRUE(LoadPicture(Beside(std::string(large) + ".bmp"), b));
        EXPECT_LT(a.Width * a.Height, b.Width * b.Height / 2) << small;
    }
}

// The fonts the program adds at start-up, for the test's own process.
class ShippedFonts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* file : {"Shapes1.ttf", "Stars1.ttf"}) EXPECT_GT(AddFontResourceA(Beside(file).c_str()), 0) << file;
    }
    static void TearDownTestSuite() {
        for (const char* file : {"Shapes1.ttf", "Stars1.ttf"}) RemoveFontResourceA(Beside(file).c_str());
    }

    static HFONT Make(const std::string& Face, BYTE CharSet, int Height = -13) {
        return CreateFontA(Height, 0, 0, 0, FW_BOLD, 0, 0, 0, CharSet, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           NONANTIALIASED_QUALITY, DEFAULT_PITCH, Face.c_str());
    }

    static std::string RealisedFace(const std::string& Face, BYTE CharSet) {
        HDC dc = CreateCompatibleDC(nullptr);
        HFONT font = Make(Face, CharSet);
        HGDIOBJ old = SelectObject(dc, font);
        char face[LF_FACESIZE] = {};
        GetTextFaceA(dc, sizeof face, face);
        SelectObject(dc, old);
        DeleteObject(font);
        DeleteDC(dc);
        return face;
    }

    // The character drawn black on white in a 40 x 40 bitmap; true pixels are ink.
    static std::vector<bool> Render(const std::string& Face, BYTE CharSet, char Ch, WORD* Glyph = nullptr) {
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
        ReleaseDC(nullptr, screen);
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        HFONT font = Make(Face, CharSet, -32);
        HGDIOBJ oldFont = SelectObject(dc, font);
        RECT all = {0, 0, 40, 40};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 2, 2, &Ch, 1);
        if (Glyph) GetGlyphIndicesA(dc, &Ch, 1, Glyph, GGI_MARK_NONEXISTING_GLYPHS);
        std::vector<bool> ink;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) ink.push_back(GetPixel(dc, x, y) != RGB(255, 255, 255));
        SelectObject(dc, oldFont);
        SelectObject(dc, oldBitmap);
        DeleteObject(font);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return ink;
    }

    static int Count(const std::vector<bool>& Ink) {
        int n = 0;
        for (bool b : Ink) n += b;
        return n;
    }
};

struct Symbol {
    const char* Face;
    char Ch;
    const char* Meaning;
};

const Symbol kSymbols[] = {{"Shapes1", '\x8F', "sticky"}, {"Shapes1", '<', "menu"},
                           {"Stars1", 'p', "about"},      {"Stars1", '\x83', "options"}};

// Whatever character set the monitor's buttons ask for, the face is ours and
// the byte reaches a glyph of its own.
TEST_F(ShippedFonts, EverySymbolRendersForEveryCharacterSet) {
    for (BYTE charset : {ANSI_CHARSET, DEFAULT_CHARSET, SYMBOL_CHARSET}) {
        std::vector<std::vector<bool>> shapes;
        for (const Symbol& s : kSymbols) {
            SCOPED_TRACE(std::string(s.Meaning) + " charset " + std::to_string(charset));
            EXPECT_EQ(RealisedFace(s.Face, charset), s.Face);
            WORD glyph = 0;
            shapes.push_back(Render(s.Face, charset, s.Ch, &glyph));
            EXPECT_NE(glyph, 0xFFFF);
            EXPECT_NE(glyph, 0) << "the missing-glyph box";
            EXPECT_GT(Count(shapes.back()), 60);
        }
        for (size_t i = 0; i < shapes.size(); ++i)
            for (size_t j = i + 1; j < shapes.size(); ++j)
                EXPECT_NE(shapes[i], shapes[j]) << kSymbols[i].Meaning << " looks like " << kSymbols[j].Meaning;
    }
}

// A face a skin names but this system lacks would fall back to some other one.
TEST_F(ShippedFonts, EveryFaceTheSkinsNameIsInstalled) {
    std::set<std::string> faces;
    for (const char* skin : kSkins) {
        const std::string file = Beside(std::string(skin) + ".olv");
        for (const Key& key : AllKeys())
            if (key.Name == "FontName") faces.insert(ReadText(file, key.Section, key.Name));
    }
    for (const std::string& face : faces) EXPECT_EQ(RealisedFace(face, DEFAULT_CHARSET), face);
}

}  // namespace
