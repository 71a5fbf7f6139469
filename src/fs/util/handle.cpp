#include "fs/util/handle.h"

#include "fs/util/file_handle.h"
#include "fs/util/file_info.h"
#include "fs/util/folder_handle.h"
#include "fs/util/stream_handle.h"
#include "fs/util/symlink_handle.h"
#include "util/paths.h"

#include <algorithm>
#include <bit>

namespace tessel {
namespace {

// On a synchronous handle this only says where the transfer starts.
OVERLAPPED PositionAt(std::uint64_t offset)
{
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

// Empty when the source is, or cannot be read in one piece.
std::vector<char> ReadContent(SyncHandle& source)
{
    const std::uint64_t size = source.Open(OpenMode::Read, false) ? source.GetSize() : 0;
    if (size == 0 || size >= INT32_MAX)
        return {};
    // A stream's size wraps at 4 GiB. Asking for one byte more shows whether it was the whole truth.
    std::vector<char> bytes(static_cast<std::size_t>(size) + 1);
    if (source.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())) != size)
        return {};
    bytes.pop_back();
    return bytes;
}

} // namespace

std::shared_ptr<SyncHandle> CreateSyncHandle(const PathVector& path, HandleType type)
{
    TESSEL_CHECK(type >= HandleType::File && type <= HandleType::Stream);
    std::wstring joined = path.Join(path.separator);
    switch (type) {
    case HandleType::Folder: return std::make_shared<FolderHandle>(std::move(joined));
    case HandleType::Symlink: return std::make_shared<SymlinkHandle>(std::move(joined));
    case HandleType::Stream: return std::make_shared<StreamHandle>(PathVector{joined});
    default: return std::make_shared<FileHandle>(std::move(joined));
    }
}

SyncHandle::HandleLock::HandleLock(const SyncHandle& owner)
{
    if (owner.lock)
        held = std::unique_lock{*owner.lock};
}

void SyncHandle::EnableLocking()
{
    if (!lock)
        lock = std::make_unique<CriticalSection>();
}

std::wstring SyncHandle::GetName() const
{
    const HandleLock guard{*this};
    return FileNamePart(path.c_str());
}

void SyncHandle::Close()
{
    const HandleLock guard{*this};
    handle.reset();
    openMode = OpenMode::Closed;
    lastError = 0;
}

bool SyncHandle::Record(bool succeeded)
{
    if (!succeeded)
        lastError = GetLastError();
    return succeeded;
}

bool SyncHandle::OpenPath(const std::wstring& systemPath, OpenMode mode, bool unbuffered)
{
    const HandleLock guard{*this};
    Close();
    noBuffering = unbuffered;
    handle = OpenFileByMode(systemPath.c_str(), mode, noBuffering);
    if (handle)
        openMode = mode;
    return Record(static_cast<bool>(handle));
}

bool SyncHandle::SeekOpenFile(std::uint64_t offset)
{
    const HandleLock guard{*this};
    if (!handle)
        return false;
    lastError = 0;
    return Record(SetFilePointerEx(handle.get(), std::bit_cast<LARGE_INTEGER>(offset), nullptr, FILE_BEGIN));
}

bool SyncHandle::ResizeOpenFile(std::uint64_t size)
{
    const HandleLock guard{*this};
    FILE_END_OF_FILE_INFO end{std::bit_cast<LARGE_INTEGER>(size)};
    return handle && Record(SetFileInformationByHandle(handle.get(), FileEndOfFileInfo, &end, sizeof end));
}

std::uint32_t SyncHandle::ReadOpenFile(void* buffer, std::uint32_t count, std::optional<std::uint64_t> offset)
{
    const HandleLock guard{*this};
    OVERLAPPED position = PositionAt(offset.value_or(0));
    DWORD done = 0;
    if (handle)
        Record(ReadFile(handle.get(), buffer, count, &done, offset ? &position : nullptr));
    return done;
}

std::uint32_t SyncHandle::WriteOpenFile(const void* data, std::uint32_t count,
                                        std::optional<std::uint64_t> offset)
{
    const HandleLock guard{*this};
    OVERLAPPED position = PositionAt(offset.value_or(0));
    DWORD done = 0;
    if (handle)
        Record(WriteFile(handle.get(), data, count, &done, offset ? &position : nullptr));
    return done;
}

bool SyncHandle::FlushOpenFile()
{
    const HandleLock guard{*this};
    return handle && FlushFileBuffers(handle.get());
}

bool SyncHandle::IsOpenFileDeletePending() const
{
    const HandleLock guard{*this};
    return handle && tessel::IsDeletePending(handle.get());
}

bool SyncHandle::CopyBytesFrom(const std::wstring& source, HandleType sourceType)
{
    const HandleLock guard{*this};
    if (!Open(OpenMode::ReadWrite, false))
        return false;

    bool copied = false;
    try {
        const std::vector<char> bytes = ReadContent(*CreateSyncHandle(PathVector{source}, sourceType));
        copied = !bytes.empty() && ReplaceContent(bytes);
    } catch (const std::bad_alloc&) {
        // A source too large for memory is a failed copy like any other.
    }
    Close();
    return copied;
}

// Overwrites in place and cuts last, so that until then only the overwritten bytes need putting back.
bool SyncHandle::ReplaceContent(const std::vector<char>& bytes)
{
    LARGE_INTEGER oldSize;
    if (!GetFileSizeEx(handle.get(), &oldSize))
        return false;
    const auto size = static_cast<std::uint32_t>(bytes.size());
    const auto overlap = static_cast<std::uint32_t>(std::min<std::int64_t>(size, oldSize.QuadPart));
    std::vector<char> overwritten(overlap);
    if (ReadAt(overwritten.data(), overlap, 0) != overlap)
        return false;

    const bool replaced = WriteAt(bytes.data(), size, 0) == size && Flush() && SetSize(size);
    if (!replaced) {
        SetSize(oldSize.QuadPart);
        WriteAt(overwritten.data(), overlap, 0);
    }
    Flush();
    return replaced;
}

} // namespace tessel
