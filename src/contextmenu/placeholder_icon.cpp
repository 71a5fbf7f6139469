#include "contextmenu/placeholder_icon.h"

#include "contextmenu/icon_cache.h"
#include "contextmenu/system_icon.h"
#include "shellbase/logger.h"
#include "shellbase/placeholder.h"
#include "shellbase/sync_folder.h"

#include <cmath>
#include <shlwapi.h>

namespace tessel {
namespace {

// Gives all folders one cache key, whatever dots their names hold.
constexpr wchar_t FolderExtension[] = L".xqv2fldr";
constexpr wchar_t NameOfUnknownType[] = L"file";

constexpr Gdiplus::ARGB DiscColour = 0x96FFFFFF;
constexpr Gdiplus::ARGB RingColour = 0xFFB3B3B3;
constexpr Gdiplus::ARGB ArcColour = 0xFF00C3FF;
// Clockwise from three o'clock, so just before twelve.
constexpr float ArcStartAngle = -92;

// Moves every colour three quarters of the way to white.
bool Fade(Gdiplus::Bitmap& bitmap)
{
    const LockedPixels pixels{bitmap, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite};
    if (!pixels)
        return false;
    const auto fade = [](BYTE channel) { return static_cast<BYTE>((channel + 3 * 255) / 4); };
    for (int y = 0; y < pixels.Height(); ++y) {
        for (Gdiplus::ARGB& pixel : pixels.Row(y)) {
            const Gdiplus::Color colour{pixel};
            pixel = Gdiplus::Color::MakeARGB(colour.GetA(), fade(colour.GetR()), fade(colour.GetG()),
                                             fade(colour.GetB()));
        }
    }
    return true;
}

// A failure is not cached, so the next request tries again.
template <typename Make>
Gdiplus::Bitmap* CachedOrMade(const std::wstring& key, Make make)
{
    if (Gdiplus::Bitmap* cached = FindCachedBitmap(key))
        return cached;
    if (BitmapPtr made = make())
        StoreCachedBitmap(key, std::move(made));
    return FindCachedBitmap(key);
}

UniqueIcon IconWithCircle(Gdiplus::Bitmap& faded, int progress, bool large)
{
    const auto width = static_cast<int>(faded.GetWidth());
    const auto height = static_cast<int>(faded.GetHeight());
    const BitmapPtr canvas{faded.Clone(0, 0, width, height, faded.GetPixelFormat())};
    Gdiplus::Bitmap* circle = CachedOrMade(MakeStatusKey(progress, large), [&] {
        BitmapPtr bitmap = NewBitmap(width, height);
        DrawStatusCircle(bitmap.get(), progress);
        return bitmap;
    });
    return canvas && circle && DrawOver(*canvas, *circle) ? IconFromBitmap(canvas.get()) : UniqueIcon{};
}

} // namespace

UniqueIcon BuildPlaceholderIcon(const std::wstring& path, bool large)
{
    const PlaceholderStatus status = GetPlaceholderStatus(path);
    std::wstring name{path.c_str(), static_cast<const wchar_t*>(PathFindExtensionW(path.c_str()))};
    if (status.isFolder)
        name += FolderExtension;
    // Read ahead of the lock, so that a slow disk holds up no other thread's icons.
    const bool withCircle = status.IsDownloading() || !SyncFolderInfoOf(FindSyncRoot(name)).mode;
    // Asked about the placeholders' own type, the shell would come back to this handler.
    if (IsPlaceholderName(name.c_str()))
        name = NameOfUnknownType;

    const std::lock_guard lock{IconCacheLock};
    Gdiplus::Bitmap* faded = CachedOrMade(MakeExtensionKey(name, large), [&] {
        BitmapPtr icon = GetSystemIcon(name, large, status.isFolder);
        return icon && Fade(*icon) ? std::move(icon) : nullptr;
    });
    if (!faded)
        return {};
    return withCircle ? IconWithCircle(*faded, std::max(status.progress, 0), large) : IconFromBitmap(faded);
}

void DrawStatusCircle(Gdiplus::Bitmap* target, int progress)
{
    if (!target || progress < 0)
        return;
    const auto width = static_cast<float>(target->GetWidth());
    const auto height = static_cast<float>(target->GetHeight());
    const auto box = [&](float inset, float diameter) {
        const auto position = static_cast<int>(width * inset);
        const auto size = static_cast<int>(height * diameter);
        return Gdiplus::Rect{position, position, size, size};
    };
    const Gdiplus::Rect disc = box(0.14F, 0.7F);
    const Gdiplus::Rect ring = box(0.21F, 0.56F);
    const float ringWidth = std::trunc(height * 0.0625F);

    LogMessage(L"Drawing circle with %d status", progress);
    Gdiplus::Graphics graphics{target};
    const Gdiplus::SolidBrush discBrush{DiscColour};
    const Gdiplus::Pen ringPen{RingColour, ringWidth};
    const Gdiplus::Pen arcPen{ArcColour, ringWidth * 1.5F};
    graphics.FillEllipse(&discBrush, disc);
    graphics.DrawEllipse(&ringPen, ring);
    graphics.DrawArc(&arcPen, ring, ArcStartAngle, static_cast<float>(progress) / 100 * 360);
}

} // namespace tessel
