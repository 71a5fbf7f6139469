#pragma once

#include "core/unique_handle.h"

namespace tessel {

enum MenuBitmapIndex : std::uint32_t {
    BitmapSync = 0,
    BitmapRemove = 1,
    BitmapDestroy = 2,
    BitmapStop = 3, // no item shows it
    MenuBitmapCount = 4,
};

// The icon file beside the DLL, or else the built-in icon, at the size of a menu's check mark. Null when
// neither can be had. GDI+ must be running.
UniqueBitmap LoadMenuBitmap(std::size_t index);

} // namespace tessel
