#pragma once

#include "core/unique_handle.h"

namespace tessel::sandbox {

// A picture as ARGB values, read with plain GDI.
struct Pixels {
    explicit Pixels(HBITMAP bitmap)
    {
        BITMAP shape{};
        GetObjectW(bitmap, sizeof shape, &shape);
        size = shape.bmWidth;
        values.resize(static_cast<std::size_t>(size) * shape.bmHeight);
        BITMAPINFO format{{sizeof(BITMAPINFOHEADER), size, -shape.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0},
                          {}};
        GetDIBits(UniqueDc{CreateCompatibleDC(nullptr)}.get(), bitmap, 0, shape.bmHeight, values.data(),
                  &format, DIB_RGB_COLORS);
    }

    static Pixels Of(HICON icon, HBITMAP ICONINFO::*part = &ICONINFO::hbmColor)
    {
        ICONINFO parts{};
        GetIconInfo(icon, &parts);
        const UniqueBitmap colour{parts.hbmColor};
        const UniqueBitmap mask{parts.hbmMask};
        return Pixels{parts.*part};
    }

    DWORD At(int x, int y) const { return values.at(static_cast<std::size_t>(y) * size + x); }
    bool operator==(const Pixels&) const = default;

    int size;
    std::vector<DWORD> values;
};

// A square icon of one ARGB colour.
inline UniqueIcon SolidIcon(int size, DWORD colour)
{
    const std::vector<DWORD> pixels(static_cast<std::size_t>(size) * size, colour);
    const std::vector<DWORD> noHoles(pixels.size());
    const UniqueBitmap image{CreateBitmap(size, size, 1, 32, pixels.data())};
    const UniqueBitmap mask{CreateBitmap(size, size, 1, 1, noHoles.data())};
    ICONINFO parts{TRUE, 0, 0, mask.get(), image.get()};
    return UniqueIcon{CreateIconIndirect(&parts)};
}

} // namespace tessel::sandbox
