#pragma once

#include "fs/util/handle.h"

namespace tessel {

// One NTFS alternate data stream. It comes into being by being opened in a creating mode.
class StreamHandle : public SyncHandle {
public:
    // The last token names the stream, and the others the file or folder that carries it.
    explicit StreamHandle(const PathVector& tokens);

    // The name Windows knows it by: "file:stream".
    std::wstring GetFullPath() const { return filePath + L':' + streamName; }

    bool Seek(std::uint64_t offset) override { return SeekOpenFile(offset); }
    bool SetSize(std::uint64_t size) override;
    std::wstring GetName() const override { return streamName; }
    // Only the low 32 bits of the size.
    std::uint64_t GetSize() const override;
    bool Open(OpenMode mode, bool unbuffered) override { return OpenPath(GetFullPath(), mode, unbuffered); }
    bool IsOpen() const override;
    std::uint32_t Read(void* buffer, std::uint32_t count) override;
    std::uint32_t ReadAt(void* buffer, std::uint32_t count, std::uint64_t offset) override;
    std::uint32_t Write(const void* data, std::uint32_t count) override;
    std::uint32_t WriteAt(const void* data, std::uint32_t count, std::uint64_t offset) override;
    bool Flush() override { return FlushOpenFile(); }
    bool CopyFrom(const std::wstring& source, HandleType sourceType) override;
    bool Delete(bool recursive) override;
    bool IsDeletePending() const override { return IsOpenFileDeletePending(); }
    HandleType GetType() const override { return HandleType::Stream; }

private:
    std::uint32_t WriteIfWritable(const void* data, std::uint32_t count, std::optional<std::uint64_t> offset);

    std::wstring streamName;
    std::wstring filePath;
};

} // namespace tessel
