// The skins and symbol fonts that ship beside the program: every skin key, elements on the picture, fonts that render.
#include <gtest/gtest.h>

#include <windows.h>

#include <MaskRegion.h>
#include <PictureFiles.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// Each name needs both name.olv and name.bmp beside the test program.
const char* const kSkins[] = {"silver", "LCD", "Green", "LCDSmall", "Blue", "SilverSmall", "Brown"};

// Each hint names a section "<hint> Button", so there are twelve button sections.
const char* const kButtonHints[] = {"Close Desktop Monitor", "Help",           "About",          "Sticky Windows",
                                    "Options",               "Icon desktop 5", "Icon desktop 1", "Icon desktop 3",
                                    "Icon desktop 4",        "Icon desktop 6", "Icon desktop 2", "Menu"};

enum class Kind { Text, Number };

struct Key {
    std::string Section;
    std::string Name;
    Kind Type;
};

// Builds 22 fixed keys plus seven for each of the twelve button sections, which makes 106 keys in
// all.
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

// Cuts the program's own path after its last backslash and appends Name, so "dir\run.exe" with
// "silver.olv" gives "dir\silver.olv".
std::string Beside(const std::string& Name) {
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    return folder.substr(0, folder.find_last_of('\\') + 1) + Name;
}

// Returned as the default when a key is absent; its leading control byte keeps it apart from a
// value written in a skin file.
const char kMissing[] = "\x01missing";

std::string ReadText(const std::string& File, const std::string& Section, const std::string& Name) {
    char value[1024];
    // Values longer than the 1023 characters the buffer holds come back cut short.
    GetPrivateProfileStringA(Section.c_str(), Name.c_str(), kMissing, value, sizeof value, File.c_str());
    return value;
}

int ReadNumber(const std::string& File, const std::string& Section, const std::string& Name) {
    // atoi gives 0 for an absent key or text that does not start with digits, so a missing Width
    // reads as zero.
    return std::atoi(ReadText(File, Section, Name).c_str());
}

// Accepts an optional leading minus followed by at least one digit: "-12" passes, while "", "-",
// "+3" and "1.5" fail.
bool IsDecimal(const std::string& Text) {
    size_t start = !Text.empty() && Text[0] == '-' ? 1 : 0;
    return Text.size() > start && Text.find_first_not_of("0123456789", start) == std::string::npos;
}

// A picture read by the program's own loader, as 0x00RRGGBB rows from the top.
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<DWORD> Pixels;
    HBITMAP Bitmap = nullptr;
    // Rows are Width pixels long, so (X, Y) sits at Y * Width + X; callers keep X below Width and
    // Y below Height.
    DWORD At(int X, int Y) const { return Pixels[static_cast<size_t>(Y) * Width + X]; }
    Picture() = default;
    // Copying is deleted so that exactly one Picture deletes the bitmap it holds.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture() {
        if (Bitmap) DeleteObject(Bitmap);
    }
};

// Uses ASSERT, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test when the load fails.
// GetObjectA fills the whole DIBSECTION only for a DIB section, and only then is bmBits a pointer
// to the pixels.
void LoadPicture(const std::string& Path, Picture& Out) {
    Out.Bitmap = LoadBitmapFile(Path);
    DIBSECTION dib;
    ASSERT_EQ(GetObjectA(Out.Bitmap, sizeof dib, &dib), static_cast<int>(sizeof dib));
    Out.Width = dib.dsBm.bmWidth;
    Out.Height = dib.dsBm.bmHeight;
    const auto* bits = static_cast<const DWORD*>(dib.dsBm.bmBits);
    Out.Pixels.assign(bits, bits + static_cast<size_t>(Out.Width) * Out.Height);
    // The top byte is cleared so that pixels compare equal to a 24-bit mask colour.
    for (DWORD& pixel : Out.Pixels) pixel &= 0xFFFFFF;
}

// 0x00BBGGRR as the skin file holds colours, to the picture's 0x00RRGGBB.
DWORD FromColorRef(int Color) {
    // Swaps the red and blue bytes, so 255 (red in the file) becomes 0xFF0000, and 0xFF00FF stays
    // as it is.
    return ((Color & 0xFF) << 16) | (Color & 0xFF00) | ((Color >> 16) & 0xFF);
}

struct Element {
    std::string Name;
    RECT Bounds;
};

// Covers the grid, the coordinates label and the twelve buttons, 14 sections in all. Right and
// bottom are Left + Width and Top + Height, so Left=20 with Width=120 gives a right edge of 140.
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

// The rectangles of the window region that the monitor's shaper cuts from the picture.
int RegionRectangles(const Picture& Image, COLORREF Mask) {
    // The raw file colour is passed here, not the swapped one, and a null region is reported as
    // -1.
    HRGN region = CreateMaskRegion(Image.Bitmap, Mask);
    if (!region) return -1;
    // Called with no buffer, GetRegionData returns the size the data needs, and the second call
    // fills a buffer of that size.
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<char> data(size);
    GetRegionData(region, size, reinterpret_cast<RGNDATA*>(data.data()));
    DeleteObject(region);
    // The header's nCount is the number of rectangles that make up the region.
    return static_cast<int>(reinterpret_cast<RGNDATA*>(data.data())->rdh.nCount);
}

// Sums the absolute differences of the three byte channels, from 0 to 765; 0xFF00FF against
// 0xC0C0C0 gives 63 + 192 + 63 = 318.
int Distance(DWORD A, DWORD B) {
    int sum = 0;
    for (int shift : {0, 8, 16}) sum += std::abs(static_cast<int>((A >> shift) & 0xFF) - static_cast<int>((B >> shift) & 0xFF));
    return sum;
}

class ShippedSkin : public ::testing::TestWithParam<const char*> {
protected:
    std::string File() const { return Beside(std::string(GetParam()) + ".olv"); }
};

// The file must exist before its keys are read, since an absent file would make every key look
// missing.
TEST_P(ShippedSkin, HoldsEveryKeyWithAValueOfItsKind) {
    ASSERT_NE(GetFileAttributesA(File().c_str()), INVALID_FILE_ATTRIBUTES) << File();
    for (const Key& key : AllKeys()) {
        const std::string value = ReadText(File(), key.Section, key.Name);
        // ASSERT stops at the first missing key, so one failure reports the first gap rather than
        // every later key.
        ASSERT_NE(value, kMissing) << key.Section << "/" << key.Name;
        if (key.Type == Kind::Number) EXPECT_TRUE(IsDecimal(value)) << key.Section << "/" << key.Name << "=" << value;
        else EXPECT_FALSE(value.empty()) << key.Section << "/" << key.Name;
    }
    EXPECT_EQ(ReadText(File(), "Background Image", "Filename"), std::string(GetParam()) + ".bmp");
    EXPECT_EQ(ReadText(File(), "Tolvex Skin", "TolvexVersion"), "2.3");
}

TEST_P(ShippedSkin, PlacesEveryElementWhollyOnItsPicture) {
    Picture image;
    ASSERT_NO_FATAL_FAILURE(LoadPicture(Beside(std::string(GetParam()) + ".bmp"), image));
    // The picture's pixels are 0x00RRGGBB, so the file's colour is swapped before comparing.
    const DWORD mask = FromColorRef(ReadNumber(File(), "Background Image", "TransparentColor"));
    const std::vector<Element> elements = Elements(File());
    for (const Element& e : elements) {
        const RECT& r = e.Bounds;
        // Right and bottom are exclusive, so an element may end exactly on the picture's width or
        // height; an empty or inverted rectangle fails too.
        ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= image.Width && r.bottom <= image.Height && r.left < r.right &&
                    r.top < r.bottom)
            << e.Name << " lies outside the " << image.Width << " x " << image.Height << " picture";
        int masked = 0;
        // Counts the pixels inside the element that equal the mask colour exactly.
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
    // Each of the 19 columns gets width / 19 pixels, so a width of 76 passes and 75 gives 3 and
    // fails.
    const int width = ReadNumber(File(), "Desktop Grid", "Width");
    const int height = ReadNumber(File(), "Desktop Grid", "Height");
    // Four pixels a cell keep its frame apart from its inside.
    EXPECT_GE(width / 19, 4);
    EXPECT_GE(height / 19, 4);
}

TEST_P(ShippedSkin, OutlineIsAFewRectanglesWithAHardEdge) {
    Picture image;
    ASSERT_NO_FATAL_FAILURE(LoadPicture(Beside(std::string(GetParam()) + ".bmp"), image));
    const int transparent = ReadNumber(File(), "Background Image", "TransparentColor");
    const DWORD mask = FromColorRef(transparent);
    // CreateMaskRegion takes the colour in the file's byte order, unlike the swapped mask used for
    // the pixels.
    const int rectangles = RegionRectangles(image, static_cast<COLORREF>(transparent));
    EXPECT_GT(rectangles, 0);
    EXPECT_LE(rectangles, 24);
    int nearMask = 0;
    // Counts pixels that differ from the mask yet lie within a distance of 96; with mask 0xFF00FF,
    // a pixel 0xF000F0 is at 30 and counts.
    for (DWORD pixel : image.Pixels) nearMask += pixel != mask && Distance(pixel, mask) < 96;
    EXPECT_EQ(nearMask, 0) << "pixels close to the mask colour";
}

// The generator names each test after its skin, such as
// All/ShippedSkin.GridHoldsNineteenByNineteenDesktops/silver.
INSTANTIATE_TEST_SUITE_P(All, ShippedSkin, ::testing::ValuesIn(kSkins),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST(ShippedSkins, SmallOnesAreSmaller) {
    const std::pair<const char*, const char*> pairs[] = {{"SilverSmall", "silver"}, {"LCDSmall", "LCD"}};
    for (const auto& [small, large] : pairs) {
        Picture a, b;
        ASSERT_NO_FATAL_FAILURE(LoadPicture(Beside(std::string(small) + ".bmp"), a));
        ASSERT_NO_FATAL_FAILURE(LoadPicture(Beside(std::string(large) + ".bmp"), b));
        // The small picture's area must be under half of the large one's: against 200 x 100 =
        // 20000, it needs fewer than 10000 pixels.
        EXPECT_LT(a.Width * a.Height, b.Width * b.Height / 2) << small;
    }
}

// The fonts the program adds at start-up, for the test's own process.
class ShippedFonts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // AddFontResourceA returns the number of fonts it added, so 0 means the file gave none.
        for (const char* file : {"Shapes1.ttf", "Stars1.ttf"}) EXPECT_GT(AddFontResourceA(Beside(file).c_str()), 0) << file;
    }
    static void TearDownTestSuite() {
        for (const char* file : {"Shapes1.ttf", "Stars1.ttf"}) RemoveFontResourceA(Beside(file).c_str());
    }

    static HFONT Make(const std::string& Face, BYTE CharSet, int Height = -13) {
        // A negative height asks for that character height in logical units, and bold, unsmoothed
        // rendering matches how the symbols are drawn.
        return CreateFontA(Height, 0, 0, 0, FW_BOLD, 0, 0, 0, CharSet, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           NONANTIALIASED_QUALITY, DEFAULT_PITCH, Face.c_str());
    }

    // Returns the face GDI actually picked for the request, which differs from Face when another
    // font was substituted.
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
        // The bitmap is made compatible with the screen, so it holds colour; one made from the
        // memory DC alone would be monochrome.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
        ReleaseDC(nullptr, screen);
        HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        // A 32-unit character drawn at (2, 2) stays mostly inside the 40 x 40 bitmap.
        HFONT font = Make(Face, CharSet, -32);
        HGDIOBJ oldFont = SelectObject(dc, font);
        RECT all = {0, 0, 40, 40};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 2, 2, &Ch, 1);
        // GGI_MARK_NONEXISTING_GLYPHS makes a byte with no glyph in the font come back as 0xFFFF.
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

// The two bytes above 0x7F depend on the character set for their mapping, which is why every set
// is tried.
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
            // Glyph 0 is the font's missing-glyph box, and more than 60 ink pixels out of 1600
            // rules out a blank or nearly empty glyph.
            EXPECT_GT(Count(shapes.back()), 60);
        }
        // Within one character set, no two symbols may give the same 1600-pixel image.
        for (size_t i = 0; i < shapes.size(); ++i)
            for (size_t j = i + 1; j < shapes.size(); ++j)
                EXPECT_NE(shapes[i], shapes[j]) << kSymbols[i].Meaning << " looks like " << kSymbols[j].Meaning;
    }
}

// A face a skin names but this system lacks would fall back to some other one.
TEST_F(ShippedFonts, EveryFaceTheSkinsNameIsInstalled) {
    // The set removes duplicates, so each face named across the seven skins' fourteen FontName
    // keys is checked once.
    std::set<std::string> faces;
    for (const char* skin : kSkins) {
        const std::string file = Beside(std::string(skin) + ".olv");
        for (const Key& key : AllKeys())
            if (key.Name == "FontName") faces.insert(ReadText(file, key.Section, key.Name));
    }
    // DEFAULT_CHARSET lets GDI match on the face name alone, so a mismatch means the face is
    // absent.
    for (const std::string& face : faces) EXPECT_EQ(RealisedFace(face, DEFAULT_CHARSET), face);
}

}  // namespace
