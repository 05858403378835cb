// The window region cut from a picture by its mask colour.
#pragma once

#include <windows.h>

#include <cstddef>

// Under Wine, SetWindowRgn takes time that grows with the square of the
// region's rectangles (measured: 4 000 about 0.17 s, 16 000 about 2.4 s) and
// from about 33 000 the process dies, so shapes above this many rectangles are
// not made at all.
constexpr size_t kMaxMaskRegionRects = 4000;

// The region of every pixel of Picture whose colour differs from MaskColor (an
// RGB value), in the picture's coordinates. Null when the region would hold
// more than kMaxMaskRegionRects rectangles or the pixels cannot be read: the
// caller then leaves its window rectangular. Picture must not be selected into
// a device context. The caller owns the region.
HRGN CreateMaskRegion(HBITMAP Picture, COLORREF MaskColor);
// The same with a limit of the caller's choice.
HRGN CreateMaskRegion(HBITMAP Picture, COLORREF MaskColor, size_t MaxRects);
