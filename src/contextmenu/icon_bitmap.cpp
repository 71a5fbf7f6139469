#include "contextmenu/icon_bitmap.h"

#include <algorithm>

namespace tessel {
namespace {

using Gdiplus::ARGB;

constexpr ARGB AlphaMask = 0xFF000000;
constexpr ARGB OpaqueWhite = 0xFFFFFFFF;

// The top row first. GDI converts from the bitmap's own depth, and keeps the fourth byte if there is one.
std::vector<ARGB> ReadPixels(HBITMAP bitmap, int width, int height)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;

    std::vector<ARGB> pixels(static_cast<std::size_t>(width) * height);
    const UniqueDc context{CreateCompatibleDC(nullptr)};
    if (!context ||
        GetDIBits(context.get(), bitmap, 0, height, pixels.data(), &format, DIB_RGB_COLORS) != height)
        return {};
    return pixels;
}

std::vector<ARGB> ReadIconPixels(HBITMAP colour, HBITMAP mask, int width, int height)
{
    std::vector<ARGB> pixels = ReadPixels(colour, width, height);
    if (pixels.empty() || std::ranges::any_of(pixels, [](ARGB pixel) { return pixel & AlphaMask; }))
        return pixels;

    const std::vector<ARGB> holes = ReadPixels(mask, width, height);
    if (holes.empty())
        return {};
    std::ranges::transform(pixels, holes, pixels.begin(),
                           [](ARGB pixel, ARGB hole) { return hole & ~AlphaMask ? 0 : pixel | AlphaMask; });
    return pixels;
}

// The bottom row first.
UniqueBitmap CreateColourSection(int width, int height, ARGB*& pixels)
{
    BITMAPV5HEADER format{};
    format.bV5Size = sizeof format;
    format.bV5Width = width;
    format.bV5Height = height;
    format.bV5Planes = 1;
    format.bV5BitCount = 32;
    format.bV5Compression = BI_BITFIELDS;
    format.bV5RedMask = 0x00FF0000;
    format.bV5GreenMask = 0x0000FF00;
    format.bV5BlueMask = 0x000000FF;
    format.bV5AlphaMask = AlphaMask;

    void* bits = nullptr;
    UniqueBitmap section{
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&format), DIB_RGB_COLORS, &bits, nullptr, 0)};
    pixels = static_cast<ARGB*>(bits);
    return section;
}

// Hides nothing, so that the colour bitmap's alpha decides.
UniqueBitmap CreateOpenMask(int width, int height)
{
    const std::vector<WORD> bits(static_cast<std::size_t>((width + 15) / 16) * height);
    return UniqueBitmap{CreateBitmap(width, height, 1, 1, bits.data())};
}

} // namespace

BitmapPtr NewBitmap(int width, int height)
{
    BitmapPtr bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    return bitmap && bitmap->GetLastStatus() == Gdiplus::Ok ? std::move(bitmap) : nullptr;
}

// Not Gdiplus::Bitmap's own constructors: from an icon or an HBITMAP they drop the alpha channel.
BitmapPtr BitmapFromIcon(HICON icon)
{
    ICONINFO parts;
    if (!icon || !GetIconInfo(icon, &parts))
        return nullptr;
    const UniqueBitmap colour{parts.hbmColor};
    const UniqueBitmap mask{parts.hbmMask};
    BITMAP shape;
    if (!colour || !GetObjectW(colour.get(), sizeof shape, &shape))
        return nullptr;

    const std::vector<ARGB> pixels = ReadIconPixels(colour.get(), mask.get(), shape.bmWidth, shape.bmHeight);
    BitmapPtr bitmap = pixels.empty() ? nullptr : NewBitmap(shape.bmWidth, shape.bmHeight);
    if (!bitmap)
        return nullptr;
    const LockedPixels target{*bitmap, Gdiplus::ImageLockModeWrite};
    if (!target)
        return nullptr;
    for (int y = 0; y < target.Height(); ++y)
        std::copy_n(&pixels[static_cast<std::size_t>(y) * shape.bmWidth], shape.bmWidth,
                    target.Row(y).begin());
    return bitmap;
}

UniqueIcon IconFromBitmap(Gdiplus::Bitmap* bitmap)
{
    if (!bitmap)
        return {};
    const auto width = static_cast<int>(bitmap->GetWidth());
    const auto height = static_cast<int>(bitmap->GetHeight());
    ARGB* pixels = nullptr;
    const UniqueBitmap colour = CreateColourSection(width, height, pixels);
    const UniqueBitmap mask = CreateOpenMask(width, height);
    if (!colour || !mask)
        return {};

    if (bitmap->GetPixelFormat() == PixelFormat32bppARGB) {
        const LockedPixels source{*bitmap, Gdiplus::ImageLockModeRead};
        if (!source)
            return {};
        for (int y = height - 1; y >= 0; --y)
            pixels = std::ranges::copy(source.Row(y), pixels).out;
    } else {
        std::fill_n(pixels, width * height, OpaqueWhite);
    }

    ICONINFO parts{TRUE, 0, 0, mask.get(), colour.get()};
    return UniqueIcon{CreateIconIndirect(&parts)};
}

bool DrawOver(Gdiplus::Bitmap& target, Gdiplus::Bitmap& source)
{
    const Gdiplus::Rect all{0, 0, static_cast<int>(target.GetWidth()), static_cast<int>(target.GetHeight())};
    return Gdiplus::Graphics{&target}.DrawImage(&source, all) == Gdiplus::Ok;
}

LockedPixels::LockedPixels(Gdiplus::Bitmap& bitmap, UINT lockMode)
    : bitmap(bitmap), locked(bitmap.LockBits(nullptr, lockMode, PixelFormat32bppARGB, &data) == Gdiplus::Ok)
{
}

LockedPixels::~LockedPixels()
{
    if (locked)
        bitmap.UnlockBits(&data);
}

std::span<ARGB> LockedPixels::Row(int y) const
{
    return {reinterpret_cast<ARGB*>(static_cast<BYTE*>(data.Scan0) + std::ptrdiff_t{y} * data.Stride),
            data.Width};
}

} // namespace tessel
