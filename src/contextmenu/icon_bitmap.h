#pragma once

// Between icons and GDI+ bitmaps. GDI+ must be running. Every function gives null when it fails, and leaves
// its argument with the caller.

#include "contextmenu/gdiplus_user.h"
#include "core/unique_handle.h"

#include <span>

namespace tessel {

using BitmapPtr = std::unique_ptr<Gdiplus::Bitmap>;

// 32-bit ARGB and fully transparent.
BitmapPtr NewBitmap(int width, int height);

// 32-bit ARGB. An icon without an alpha channel gets one from its mask.
BitmapPtr BitmapFromIcon(HICON icon);
// A bitmap that is not 32-bit ARGB gives a white icon.
UniqueIcon IconFromBitmap(Gdiplus::Bitmap* bitmap);

// Draws `source` over all of `target`, scaled to fit.
bool DrawOver(Gdiplus::Bitmap& target, Gdiplus::Bitmap& source);

// Access to a whole bitmap as ARGB values.
class LockedPixels {
public:
    LockedPixels(Gdiplus::Bitmap& bitmap, UINT lockMode);
    ~LockedPixels();
    LockedPixels(const LockedPixels&) = delete;
    LockedPixels& operator=(const LockedPixels&) = delete;

    explicit operator bool() const { return locked; }
    int Height() const { return static_cast<int>(data.Height); }
    std::span<Gdiplus::ARGB> Row(int y) const;

private:
    Gdiplus::Bitmap& bitmap;
    Gdiplus::BitmapData data{};
    bool locked;
};

} // namespace tessel
