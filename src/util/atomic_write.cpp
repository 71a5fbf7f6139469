#include "util/atomic_write.h"

#include "core/unique_handle.h"
#include "util/paths.h"
#include "util/string/strfmt.h"

namespace tessel {
namespace {

bool NameFits(std::wstring_view name)
{
    constexpr std::size_t LongPathCapacity = 32'767;
    return name.size() < (name.starts_with(LongPathPrefix) ? LongPathCapacity : MAX_PATH);
}

// Not rand(): its state belongs to the host.
unsigned DrawBackupNumber()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.LowPart & 0x7FFF;
}

bool WriteNewFile(const wchar_t* path, const void* data, std::uint32_t size)
{
    const UniqueHandle file{CreateFileW(path, GENERIC_READ | GENERIC_WRITE, ShareEverything, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
    DWORD written = 0;
    return file && WriteFile(file.get(), data, size, &written, nullptr) && written == size;
}

// For file systems that cannot replace. A copy can fail half way, so the old content is secured first.
bool ReplaceByCopying(const wchar_t* path, const wchar_t* replacement, const wchar_t* backup)
{
    // A failed ReplaceFileW may have got as far as moving the old file to the backup name.
    const bool stillInPlace = GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
    if (stillInPlace && !CopyFileW(path, backup, FALSE))
        return false;

    const bool copied = CopyFileW(replacement, path, FALSE);
    const DWORD error = GetLastError();
    const bool neverOpened =
        error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_USER_MAPPED_FILE;
    if (copied || (stillInPlace && neverOpened)) {
        ClearReadOnly(backup);
        DeleteFileW(backup);
    } else {
        // Should this fail too, the backup stays: it may be the only copy.
        MoveFileExW(backup, path, MOVEFILE_REPLACE_EXISTING);
    }
    return copied;
}

bool Replace(const wchar_t* path, const wchar_t* replacement, const wchar_t* backup)
{
    if (!ReplaceFileW(path, replacement, backup, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return ReplaceByCopying(path, replacement, backup);
    DeleteFileW(backup);
    return true;
}

} // namespace

bool WriteFileAtomically(const wchar_t* path, const void* data, std::uint32_t size)
{
    if (!IsFileAttributes(GetFileAttributesW(path)))
        return NameFits(path) && WriteNewFile(path, data, size);

    const std::wstring replacement = FormatToWideString(L"%s.new", path);
    const std::wstring backup = FormatToWideString(L"%s.%u.tmp", path, DrawBackupNumber());
    if (!NameFits(replacement) || !NameFits(backup))
        return false;

    const bool replaced =
        WriteNewFile(replacement.c_str(), data, size) && Replace(path, replacement.c_str(), backup.c_str());
    DeleteFileW(replacement.c_str());
    return replaced;
}

} // namespace tessel
