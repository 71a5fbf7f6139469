#include "util/atomic_write.h"

#include "core/unique_handle.h"
#include "util/paths.h"
#include "util/string/strfmt.h"

#include <cstring>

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

enum class WriteResult { NotOpened, Incomplete, Complete };

WriteResult WriteNewFile(const wchar_t* path, const void* data, std::uint32_t size)
{
    const UniqueHandle file{CreateFileW(path, GENERIC_READ | GENERIC_WRITE, ShareEverything, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (!file)
        return WriteResult::NotOpened;
    DWORD written = 0;
    const bool complete = WriteFile(file.get(), data, size, &written, nullptr) && written == size;
    return complete ? WriteResult::Complete : WriteResult::Incomplete;
}

// False too when either file cannot be read.
bool HaveSameContent(const wchar_t* firstPath, const wchar_t* secondPath)
{
    const auto open = [](const wchar_t* path) {
        return UniqueHandle{
            CreateFileW(path, GENERIC_READ, ShareEverything, nullptr, OPEN_EXISTING, 0, nullptr)};
    };
    const UniqueHandle first = open(firstPath);
    const UniqueHandle second = open(secondPath);
    if (!first || !second)
        return false;

    char firstBytes[4096];
    char secondBytes[sizeof firstBytes];
    DWORD firstCount = 0;
    DWORD secondCount = 0;
    do {
        if (!ReadFile(first.get(), firstBytes, sizeof firstBytes, &firstCount, nullptr) ||
            !ReadFile(second.get(), secondBytes, sizeof secondBytes, &secondCount, nullptr) ||
            firstCount != secondCount || std::memcmp(firstBytes, secondBytes, firstCount) != 0)
            return false;
    } while (firstCount != 0);
    return true;
}

// For file systems that cannot replace. A copy can fail half way, so the old content is secured first.
bool ReplaceByCopying(const wchar_t* path, const wchar_t* replacement, const wchar_t* backup)
{
    // A failed ReplaceFileW may have got as far as moving the old file to the backup name.
    const bool stillInPlace = GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
    if (stillInPlace && !CopyFileW(path, backup, FALSE))
        return false;

    const bool copied = CopyFileW(replacement, path, FALSE);
    // No error code tells whether a failed copy had begun to write.
    if (copied || (stillInPlace && HaveSameContent(path, backup))) {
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
        return NameFits(path) && WriteNewFile(path, data, size) == WriteResult::Complete;

    const std::wstring replacement = FormatToWideString(L"%s.new", path);
    const std::wstring backup = FormatToWideString(L"%s.%u.tmp", path, DrawBackupNumber());
    if (!NameFits(replacement) || !NameFits(backup))
        return false;

    const WriteResult written = WriteNewFile(replacement.c_str(), data, size);
    const bool replaced =
        written == WriteResult::Complete && Replace(path, replacement.c_str(), backup.c_str());
    // One that we could not open is not ours.
    if (written != WriteResult::NotOpened)
        DeleteFileW(replacement.c_str());
    return replaced;
}

} // namespace tessel
