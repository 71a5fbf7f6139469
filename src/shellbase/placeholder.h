#pragma once

// Placeholders stand for the files and folders of a selective-sync folder that are not on this device.

#include <cstdint>
#include <string>

namespace tessel {

inline constexpr wchar_t PlaceholderExtension[] = L".ctvx";

struct PlaceholderStatus {
    static constexpr std::int32_t NotDownloading = -1;

    bool IsDownloading() const { return progress != NotDownloading; }

    std::int32_t progress = NotDownloading; // otherwise 0 to 100, in steps of 5
    bool isFolder = false;
};

// Goes by the extension alone, in any case.
bool IsPlaceholderName(const wchar_t* path) noexcept;

// The defaults for anything without a readable status. Nothing is cached; any thread may ask.
PlaceholderStatus GetPlaceholderStatus(const std::wstring& path);

} // namespace tessel
