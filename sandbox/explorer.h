#pragma once

// Explorer's side of the bargain: it knows no class of ours, only where in the registry to look.

#include "sandbox/shell.h"

namespace tessel::sandbox {

struct OverlayAnswer {
    std::wstring name; // of its registry key; empty when no overlay claims the item
    std::wstring iconFile;
    int iconIndex = 0;
};

OverlayAnswer AskOverlays(const std::wstring& path);

// From the icon handler of the file's type. S_FALSE when the type has none.
ExtractedIcons AskIconHandler(const std::wstring& path);

// The menu that the registered handler builds for items of one folder.
HostMenu OpenContextMenu(const std::vector<std::wstring>& paths);

} // namespace tessel::sandbox
