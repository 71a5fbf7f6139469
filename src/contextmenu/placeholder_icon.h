#pragma once

#include "contextmenu/icon_bitmap.h"

namespace tessel {

// The faded icon of what the placeholder stands for, under a circle that shows its download. Null when it
// cannot be built. Any thread, while GDI+ runs.
UniqueIcon BuildPlaceholderIcon(const std::wstring& path, bool large);

// A null target or a negative progress draws nothing.
void DrawStatusCircle(Gdiplus::Bitmap* target, int progress);

} // namespace tessel
