#pragma once

#include "core/stdafx.h"

#include <array>

namespace tessel {

// The menu's two classes have a second identifier for machine-wide installs, so both installs can coexist.
enum ClassIdIndex {
    ClassIdContextMenu = 0,
    ClassIdFileIcon = 1,
    ClassIdOverlayRW = 2,
    ClassIdOverlayRO = 3,
    ClassIdOverlayDone = 4,
    ClassIdContextMenuService = 5,
    ClassIdFileIconService = 6,
};

// The registry's form, braces included. Of fixed size, because nothing may fail while the DLL loads.
using ClassIdString = std::array<wchar_t, 39>;

extern const std::array<ClassIdString, 7> ClassIdStrings;

// The same identifier as text and as a value. Only the index's low byte counts.
ClassIdString FormatClassId(int index) noexcept;
GUID ClassIdGuid(int index) noexcept;

} // namespace tessel
