#include "contextmenu/file_drop.h"

#include "core/unique_handle.h"

#include <cstring>
#include <shlobj.h>

namespace tessel {
namespace {

// In one pass. DragQueryFileW starts over for every index, which freezes the host on a large selection.
std::vector<std::wstring> SplitWideList(const std::byte* bytes, std::size_t size)
{
    // The list need not be aligned.
    std::wstring list(size / sizeof(wchar_t), L'\0');
    std::memcpy(list.data(), bytes, list.size() * sizeof(wchar_t));

    // A path that the block cuts short may name something else, so it does not count.
    std::vector<std::wstring> paths;
    for (std::size_t start = 0, end = 0; (end = list.find(L'\0', start)) != list.npos && end != start;
         start = end + 1)
        paths.emplace_back(list, start, end - start);
    return paths;
}

std::vector<std::wstring> QueryNarrowList(HDROP drop)
{
    constexpr UINT CountFiles = 0xFFFFFFFF;
    constexpr UINT LongestPath = 32'771;

    const UINT fileCount = DragQueryFileW(drop, CountFiles, nullptr, 0);
    std::vector<wchar_t> buffer(LongestPath);
    std::vector<std::wstring> paths;
    for (UINT index = 0; index < fileCount; ++index) {
        buffer[0] = L'\0';
        DragQueryFileW(drop, index, buffer.data(), LongestPath);
        paths.emplace_back(buffer.data());
    }
    return paths;
}

std::vector<std::wstring> ReadPaths(HGLOBAL block)
{
    const std::size_t size = block ? GlobalSize(block) : 0;
    const auto* header =
        size < sizeof(DROPFILES) ? nullptr : static_cast<const DROPFILES*>(GlobalLock(block));
    if (!header)
        return {};
    const Unique<HGLOBAL, GlobalUnlock> locked{block};

    if (header->pFiles >= size)
        return {};
    if (!header->fWide)
        return QueryNarrowList(static_cast<HDROP>(block));
    return SplitWideList(reinterpret_cast<const std::byte*>(header) + header->pFiles, size - header->pFiles);
}

} // namespace

HRESULT FileDrop::Fetch(IDataObject& source)
{
    Release();
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM fetched{};
    const HRESULT result = source.GetData(&format, &fetched);
    if (SUCCEEDED(result)) {
        medium = fetched;
        paths = ReadPaths(medium.hGlobal);
    }
    return result;
}

void FileDrop::Release() noexcept
{
    if (medium.tymed != TYMED_NULL)
        ReleaseStgMedium(&medium);
    medium = {};
    paths.clear();
}

} // namespace tessel
