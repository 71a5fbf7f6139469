#include "contextmenu/icon_cache.h"

#include "util/string/strfmt.h"

#include <map>

namespace tessel {

CriticalSection IconCacheLock;

namespace {

struct BitmapMap : std::map<std::wstring, BitmapPtr> {
    // Entries are left at unload only if the host kept an object. GDI+ may be gone by then, so it is not
    // called.
    ~BitmapMap()
    {
        for (auto& [key, bitmap] : *this)
            static_cast<void>(bitmap.release());
    }
};

BitmapMap IconCache;

wchar_t VariantLetter(bool large)
{
    return large ? L'L' : L'S';
}

} // namespace

std::wstring MakeExtensionKey(const std::wstring& name, bool large)
{
    const std::size_t dot = name.rfind(L'.');
    return (dot == std::wstring::npos ? L"." : name.substr(dot)) + VariantLetter(large);
}

std::wstring MakeStatusKey(int progress, bool large)
{
    return FormatToWideString(L"%d%c", progress, VariantLetter(large));
}

Gdiplus::Bitmap* FindCachedBitmap(const std::wstring& key)
{
    const auto entry = IconCache.find(key);
    return entry == IconCache.end() ? nullptr : entry->second.get();
}

void StoreCachedBitmap(const std::wstring& key, BitmapPtr bitmap)
{
    IconCache[key] = std::move(bitmap);
}

void ClearIconCache() noexcept
{
    const std::lock_guard lock{IconCacheLock};
    IconCache.clear();
}

} // namespace tessel
