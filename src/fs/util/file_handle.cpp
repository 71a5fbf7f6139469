#include "fs/util/file_handle.h"

#include "fs/util/file_info.h"
#include "fs/util/stream_handle.h"
#include "util/paths.h"
#include "util/unix_time.h"

namespace tessel {

std::int64_t FileHandle::GetModifyTime() const
{
    const HandleLock guard{*this};
    return SecondsSince1970(FileInfo{path}.lastWriteTime);
}

std::uint64_t FileHandle::GetSize() const
{
    const HandleLock guard{*this};
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return std::uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
}

bool FileHandle::Open(OpenMode mode, bool unbuffered)
{
    const HandleLock guard{*this};
    if (OpenPath(path, mode, unbuffered))
        return true;
    return IsWritable(mode) && lastError == ERROR_ACCESS_DENIED && ClearReadOnly(path.c_str()) &&
           OpenPath(path, mode, unbuffered);
}

std::uint32_t FileHandle::Read(void* buffer, std::uint32_t count)
{
    return ReadOpenFile(buffer, count, std::nullopt);
}

std::uint32_t FileHandle::ReadAt(void* buffer, std::uint32_t count, std::uint64_t offset)
{
    return ReadOpenFile(buffer, count, offset);
}

std::uint32_t FileHandle::Write(const void* data, std::uint32_t count)
{
    return WriteOpenFile(data, count, std::nullopt);
}

std::uint32_t FileHandle::WriteAt(const void* data, std::uint32_t count, std::uint64_t offset)
{
    return WriteOpenFile(data, count, offset);
}

bool FileHandle::CopyFrom(const std::wstring& source, HandleType sourceType)
{
    const HandleLock guard{*this};
    if (sourceType == HandleType::File)
        return Record(CopyFileW(source.c_str(), path.c_str(), FALSE));
    return sourceType == HandleType::Stream && CopyBytesFrom(source, sourceType);
}

bool FileHandle::Delete(bool /*recursive*/)
{
    const HandleLock guard{*this};
    return Record(DeleteFileW(path.c_str()));
}

bool FileHandle::DeleteStreams()
{
    const HandleLock guard{*this};
    FileInfo info{path};
    if (!info.LoadStreams())
        return true;

    bool allDeleted = true;
    for (const StreamInfo& stream : info.streams)
        allDeleted &= StreamHandle{PathVector{path + L'\\' + stream.name}}.Delete(false);
    return allDeleted;
}

bool FileHandle::Create()
{
    const HandleLock guard{*this};
    TESSEL_CHECK(!IsOpen());
    if (!Open(OpenMode::Overwrite, false))
        return false;
    Close();
    return true;
}

bool FileHandle::SetValidDataLength(std::uint64_t length)
{
    const HandleLock guard{*this};
    return SetSize(length) && Record(SetFileValidData(handle.get(), static_cast<LONGLONG>(length)));
}

std::uint64_t FileHandle::GetOpenFileSize() const
{
    const HandleLock guard{*this};
    LARGE_INTEGER size;
    return handle && GetFileSizeEx(handle.get(), &size) ? size.QuadPart : 0;
}

bool FileHandle::IsOpenFileAtPath() const
{
    const HandleLock guard{*this};
    const UniqueHandle atPath = OpenFileByMode(path.c_str(), OpenMode::Query);
    return handle && atPath && !IsDeletePending() && IsSameFile(handle.get(), atPath.get());
}

MallocPtr<char> ReadWholeFile(const wchar_t* path, std::size_t* size) noexcept
{
    *size = 0;
    const UniqueHandle file = OpenFileByMode(path, OpenMode::Read);
    LARGE_INTEGER fileSize;
    if (!file || !GetFileSizeEx(file.get(), &fileSize) || fileSize.QuadPart >= INVALID_FILE_SIZE)
        return nullptr;

    const DWORD count = fileSize.LowPart;
    MallocPtr<char> bytes = TryAllocate<char>(std::size_t{count} + 1);
    DWORD read = 0;
    if (!bytes || !ReadFile(file.get(), bytes.get(), count, &read, nullptr) || read != count)
        return nullptr;
    *size = count;
    return bytes;
}

} // namespace tessel
