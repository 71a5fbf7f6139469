#pragma once

#include "contextmenu/icon_bitmap.h"

namespace tessel {

// The shell's icon for a name's type, or null. The file need not exist. Large is the 256-pixel jumbo icon;
// otherwise it is the system's small one.
BitmapPtr GetSystemIcon(const std::wstring& name, bool large, bool folder);

} // namespace tessel
