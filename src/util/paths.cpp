#include "util/paths.h"

namespace tessel {
namespace {

constexpr std::size_t NotFound = std::wstring_view::npos;

std::size_t SkipServerAndShare(std::wstring_view path, std::size_t start)
{
    const std::size_t serverEnd = path.find(L'\\', start);
    const std::size_t shareEnd = serverEnd == NotFound ? NotFound : path.find(L'\\', serverEnd + 1);
    return shareEnd == NotFound ? NotFound : shareEnd + 1;
}

// The length of the part that cannot be created, or NotFound for a server path that ends inside it.
std::size_t RootLength(std::wstring_view path)
{
    if (path.starts_with(LongUncPrefix))
        return SkipServerAndShare(path, LongUncPrefix.size());
    const std::size_t start = path.starts_with(LongPathPrefix) ? LongPathPrefix.size() : 0;
    if (start == 0 && path.starts_with(UncPrefix))
        return SkipServerAndShare(path, UncPrefix.size());
    return path.size() >= start + 3 && path[start + 1] == L':' ? start + 3 : start;
}

bool EnsureFolder(const std::wstring& path)
{
    if (CreateDirectoryW(path.c_str(), nullptr))
        return true;
    if (GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    // Windows gives the same error when a file has the name.
    const bool isFile = IsFileAttributes(GetFileAttributesW(path.c_str()));
    SetLastError(ERROR_ALREADY_EXISTS);
    return !isFile;
}

} // namespace

const wchar_t* FileNamePart(const wchar_t* path) noexcept
{
    const std::size_t separator = std::wstring_view{path}.find_last_of(L"\\/");
    return separator == NotFound ? path : path + separator + 1;
}

bool IsAbsolutePath(std::wstring_view path) noexcept
{
    const bool hasDrive = path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
    return hasDrive || (path.starts_with(UncPrefix) && path.size() > UncPrefix.size());
}

std::wstring ExtendLongPath(std::wstring path)
{
    if (path.size() < MAX_PATH || !IsAbsolutePath(path) || path.starts_with(LongPathPrefix))
        return path;
    if (path.starts_with(UncPrefix))
        return path.replace(0, UncPrefix.size(), LongUncPrefix);
    return path.insert(0, LongPathPrefix);
}

DWORD GetPathAttributes(std::wstring path)
{
    return GetFileAttributesW(ExtendLongPath(std::move(path)).c_str());
}

bool ClearReadOnly(const wchar_t* path) noexcept
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && attributes & FILE_ATTRIBUTE_READONLY &&
           SetFileAttributesW(path, attributes & ~FILE_ATTRIBUTE_READONLY);
}

bool CreateDirectoryChain(std::wstring_view path)
{
    const std::size_t root = RootLength(path);
    if (root == NotFound) {
        SetLastError(ERROR_BAD_PATHNAME);
        return false;
    }
    for (std::size_t end = path.find(L'\\', root); end != NotFound; end = path.find(L'\\', end + 1)) {
        if (!EnsureFolder(std::wstring{path.substr(0, end)}))
            return false;
    }
    return true;
}

} // namespace tessel
