#include "fs/util/stream_handle.h"

namespace tessel {

StreamHandle::StreamHandle(const PathVector& tokens) : SyncHandle(tokens.Join(tokens.separator))
{
    if (!tokens.empty())
        streamName = tokens.back();
    if (tokens.size() > 1)
        filePath = tokens.Join(tokens.separator, tokens.size() - 1);
}

bool StreamHandle::SetSize(std::uint64_t size)
{
    const HandleLock guard{*this};
    if (!IsWritable(openMode))
        return false;
    lastError = 0;
    return ResizeOpenFile(size);
}

std::uint64_t StreamHandle::GetSize() const
{
    const HandleLock guard{*this};
    const UniqueHandle stream = OpenFileByMode(GetFullPath().c_str(), OpenMode::Read);
    LARGE_INTEGER size;
    return stream && GetFileSizeEx(stream.get(), &size) ? size.LowPart : 0;
}

bool StreamHandle::IsOpen() const
{
    const HandleLock guard{*this};
    return static_cast<bool>(handle);
}

std::uint32_t StreamHandle::Read(void* buffer, std::uint32_t count)
{
    return ReadOpenFile(buffer, count, std::nullopt);
}

std::uint32_t StreamHandle::ReadAt(void* buffer, std::uint32_t count, std::uint64_t offset)
{
    return ReadOpenFile(buffer, count, offset);
}

std::uint32_t StreamHandle::Write(const void* data, std::uint32_t count)
{
    return WriteIfWritable(data, count, std::nullopt);
}

std::uint32_t StreamHandle::WriteAt(const void* data, std::uint32_t count, std::uint64_t offset)
{
    return WriteIfWritable(data, count, offset);
}

std::uint32_t StreamHandle::WriteIfWritable(const void* data, std::uint32_t count,
                                            std::optional<std::uint64_t> offset)
{
    const HandleLock guard{*this};
    return IsWritable(openMode) && count != 0 ? WriteOpenFile(data, count, offset) : 0;
}

bool StreamHandle::CopyFrom(const std::wstring& source, HandleType sourceType)
{
    const HandleLock guard{*this};
    if (sourceType == HandleType::File)
        return Record(CopyFileW(source.c_str(), GetFullPath().c_str(), FALSE));
    return CopyBytesFrom(source, sourceType);
}

bool StreamHandle::Delete(bool /*recursive*/)
{
    const HandleLock guard{*this};
    return Record(DeleteFileW(GetFullPath().c_str()));
}

} // namespace tessel
