#pragma once

#include "sandbox/explorer.h"

namespace tessel::sandbox {

struct PreviewItem {
    std::wstring path;
    std::wstring caption;
    OverlayAnswer overlay;
    ExtractedIcons icons; // empty where the shell's own icon applies
};

// Draws the items, large and small, and the menu on a light and a dark ground, into a PNG file.
void WritePreview(const std::wstring& file, const std::vector<PreviewItem>& items,
                  const std::vector<MenuEntry>& menu);

} // namespace tessel::sandbox
