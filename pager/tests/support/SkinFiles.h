// Skin files and Windows bitmaps written for the tests in a scratch skin folder.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// A 24-bit bottom-up Windows bitmap file painted pixel by pixel.
void WriteBitmapFile(const std::string& Path, int Width, int Height, const std::function<COLORREF(int, int)>& Colour);

// A scratch skin directory, removed with its files.
class SkinFolder {
public:
    SkinFolder();
    ~SkinFolder();
    SkinFolder(const SkinFolder&) = delete;
    SkinFolder& operator=(const SkinFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& Name) const { return path_ + "\\" + Name; }
    void Write(const std::string& Name, const std::string& Bytes) const;
    std::string Read(const std::string& Name) const;
    // A 24-bit bottom-up Windows bitmap painted pixel by pixel.
    void WriteBitmap(const std::string& Name, int Width, int Height, const std::function<COLORREF(int, int)>& Colour) const;
    // A skin picture: a grey plate inside a magenta (mask) margin of Margin pixels.
    void WritePlate(const std::string& Name, int Width, int Height, int Margin, COLORREF Plate) const;

private:
    std::string path_;
};

constexpr COLORREF kMagenta = RGB(255, 0, 255);
