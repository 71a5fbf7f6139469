#pragma once

// The faded system icons and the progress circles, kept while placeholder icons are being asked for.

#include "contextmenu/icon_bitmap.h"
#include "core/critical_section.h"

namespace tessel {

// Held over a whole composition: GDI+ objects may not be used by two threads at once. The log's lock may be
// taken inside it.
extern CriticalSection& IconCacheLock;

// The two kinds of key cannot collide: one starts with a dot and the other never does.
std::wstring MakeExtensionKey(const std::wstring& name, bool large);
std::wstring MakeStatusKey(int progress, bool large);

// Only under IconCacheLock, and the cache keeps the bitmaps.
Gdiplus::Bitmap* FindCachedBitmap(const std::wstring& key);
void StoreCachedBitmap(const std::wstring& key, BitmapPtr bitmap);

// Takes the lock itself. Must run before GDI+ shuts down.
void ClearIconCache() noexcept;

} // namespace tessel
