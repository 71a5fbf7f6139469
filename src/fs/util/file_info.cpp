#include "fs/util/file_info.h"

#include "core/byte_buffer.h"
#include "core/log_category.h"
#include "core/unique_handle.h"
#include "util/dynamic_imports.h"
#include "util/paths.h"

namespace tessel {
namespace {

constexpr auto StatusBufferOverflow = static_cast<NTSTATUS>(0x80000005);

// Backup semantics let folders open too.
UniqueHandle OpenForQuery(const std::wstring& path, DWORD sharing)
{
    return UniqueHandle{
        CreateFileW(path.c_str(), 0, sharing, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
}

// Null on failure.
MallocPtr<std::byte> QueryStreamEntries(QueryFileFunction query, HANDLE file)
{
    constexpr ULONG Step = 1024;
    for (ULONG size = Step;; size += Step) {
        MallocPtr<std::byte> entries = TryAllocate<std::byte>(size);
        TESSEL_CHECK(entries);
        IO_STATUS_BLOCK io{};
        const NTSTATUS status = query(file, &io, entries.get(), size, FileStreamInformation);
        if (status != StatusBufferOverflow)
            return status == 0 ? std::move(entries) : nullptr;
    }
}

std::vector<StreamInfo> NamedStreamsOf(const std::byte* entries)
{
    constexpr std::wstring_view DataType = L":$DATA";
    constexpr std::size_t Decoration = 1 + DataType.size();

    std::vector<StreamInfo> streams;
    for (;;) {
        const auto& entry = *reinterpret_cast<const FILE_STREAM_INFO*>(entries);
        const std::wstring_view name{entry.StreamName, entry.StreamNameLength / sizeof(wchar_t)};
        if (name.size() > Decoration && name.find(DataType) != name.npos && entry.StreamSize.QuadPart != 0)
            streams.push_back(
                {std::wstring{name.substr(1, name.size() - Decoration)}, entry.StreamSize.QuadPart});
        if (entry.NextEntryOffset == 0)
            return streams;
        entries += entry.NextEntryOffset;
    }
}

} // namespace

FileInfo::FileInfo(std::wstring path) : path(std::move(path))
{
    Load();
}

bool FileInfo::Load()
{
    WIN32_FIND_DATAW found;
    if (!UniqueSearch{
            FindFirstFileExW(path.c_str(), FindExInfoStandard, &found, FindExSearchNameMatch, nullptr, 0)}) {
        // The folder above may refuse a listing while the file itself can be opened.
        const DWORD code = GetLastError();
        return code == ERROR_ACCESS_DENIED ? LoadThroughHandle() : Fail(code);
    }

    Take({found.dwFileAttributes, found.ftCreationTime, found.ftLastAccessTime, found.ftLastWriteTime, 0,
          found.nFileSizeHigh, found.nFileSizeLow, 0, 0, 0});
    return CheckName(found.cFileName);
}

bool FileInfo::LoadThroughHandle()
{
    const UniqueHandle file = OpenForQuery(path, ShareEverything);
    if (!file)
        return Fail(GetLastError());

    BY_HANDLE_FILE_INFORMATION record;
    if (!GetFileInformationByHandle(file.get(), &record)) {
        const DWORD code = GetLastError();
        LogCategory(LogFileSystem, L"FILE_INFO[%s]: GetFileInformationByHandle failed, error - %u",
                    path.c_str(), code);
        return Fail(code);
    }
    Take(record);

    const std::wstring pathOnDisk = GetPathOnDiskByHandle(file.get());
    if (pathOnDisk.empty()) {
        const DWORD code = GetLastError();
        LogCategory(LogFileSystem, L"FILE_INFO[%s]: GetPathOnDiskByHandle failed, error - %u", path.c_str(),
                    code);
        return Fail(code);
    }
    return CheckName(FileNamePart(pathOnDisk.c_str()));
}

bool FileInfo::LoadStreams()
{
    streams.clear();
    const QueryFileFunction query = FindNtQueryInformationFile();
    if (!query)
        return false;
    const UniqueHandle file = OpenForQuery(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (!file)
        return false;

    const MallocPtr<std::byte> entries = QueryStreamEntries(query, file.get());
    if (!entries)
        return Fail(GetLastError());
    streams = NamedStreamsOf(entries.get());
    return true;
}

void FileInfo::Take(const BY_HANDLE_FILE_INFORMATION& record)
{
    attributes = record.dwFileAttributes;
    creationTime = record.ftCreationTime;
    lastAccessTime = record.ftLastAccessTime;
    lastWriteTime = record.ftLastWriteTime;
    volumeSerialNumber = record.dwVolumeSerialNumber;
    sizeHigh = record.nFileSizeHigh;
    sizeLow = record.nFileSizeLow;
    numberOfLinks = record.nNumberOfLinks;
    fileIndexHigh = record.nFileIndexHigh;
    fileIndexLow = record.nFileIndexLow;
}

bool FileInfo::CheckName(const wchar_t* nameOnDisk)
{
    return std::wstring_view{nameOnDisk} == FileNamePart(path.c_str()) || Fail(ERROR_FILE_NOT_FOUND);
}

bool FileInfo::Fail(std::uint32_t code)
{
    error = code;
    return false;
}

std::wstring GetPathOnDiskByHandle(HANDLE handle)
{
    // The answer is the path's length when it fits, and the size needed when it does not.
    for (DWORD size = MAX_PATH;;) {
        MallocPtr<wchar_t> path = Allocate<wchar_t>(size);
        const DWORD answer = GetFinalPathNameByHandleW(handle, path.get(), size, FILE_NAME_NORMALIZED);
        if (answer == 0)
            return {};
        if (answer < size)
            return WideStringFromMalloc(std::move(path));
        size = answer + 1;
    }
}

bool IsSameFile(HANDLE first, HANDLE second) noexcept
{
    BY_HANDLE_FILE_INFORMATION a;
    BY_HANDLE_FILE_INFORMATION b;
    return GetFileInformationByHandle(first, &a) && GetFileInformationByHandle(second, &b) &&
           a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

bool IsDeletePending(HANDLE handle) noexcept
{
    const QueryFileFunction query = FindNtQueryInformationFile();
    if (!query || handle == INVALID_HANDLE_VALUE)
        return false;
    // A failed query leaves the record zero, which reads as "no".
    FILE_STANDARD_INFO record{};
    IO_STATUS_BLOCK io{};
    query(handle, &io, &record, sizeof record, FileStandardInformation);
    return record.DeletePending;
}

} // namespace tessel
