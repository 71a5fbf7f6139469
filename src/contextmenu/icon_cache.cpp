#include "contextmenu/icon_cache.h"

#include "core/immortal.h"
#include "util/string/strfmt.h"

#include <map>

namespace tessel {
namespace {

Immortal<CriticalSection> LockStorage;
// Empty whenever no icon handler exists, so it needs no destructor.
Immortal<std::map<std::wstring, BitmapPtr>> CacheStorage;
auto& IconCache = CacheStorage.value;

wchar_t VariantLetter(bool large)
{
    return large ? L'L' : L'S';
}

} // namespace

CriticalSection& IconCacheLock = LockStorage.value;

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
