#pragma once

#include "core/malloc_ptr.h"
#include "fs/util/handle.h"

namespace tessel {

// A regular file.
class FileHandle : public SyncHandle {
public:
    explicit FileHandle(std::wstring path) : SyncHandle(std::move(path)) {}

    bool Seek(std::uint64_t offset) override { return SeekOpenFile(offset); }
    bool SetSize(std::uint64_t size) override { return ResizeOpenFile(size); }
    // 0 when the time cannot be read.
    std::int64_t GetModifyTime() const override;
    std::uint64_t GetSize() const override;
    // A read-only file that is opened for writing loses that attribute for good.
    bool Open(OpenMode mode, bool unbuffered) override;
    bool IsOpen() const override { return static_cast<bool>(handle); }
    std::uint32_t Read(void* buffer, std::uint32_t count) override;
    std::uint32_t ReadAt(void* buffer, std::uint32_t count, std::uint64_t offset) override;
    std::uint32_t Write(const void* data, std::uint32_t count) override;
    std::uint32_t WriteAt(const void* data, std::uint32_t count, std::uint64_t offset) override;
    bool Flush() override { return FlushOpenFile(); }
    // From a plain file, or from a stream named as "file\stream".
    bool CopyFrom(const std::wstring& source, HandleType sourceType) override;
    bool Delete(bool recursive) override;
    bool DeleteStreams() override;
    // Leaves the file empty and the handle closed. The handle must not be open.
    bool Create() override;
    bool IsDeletePending() const override { return IsOpenFileDeletePending(); }
    bool SetValidDataLength(std::uint64_t length) override;
    HandleType GetType() const override { return HandleType::File; }

    // An open handle stays with its file when that is renamed or deleted. These ask about that file.
    std::uint64_t GetOpenFileSize() const;
    bool IsOpenFileAtPath() const;
};

// What folders and links share: they open, carry streams and have times like a file, but hold no bytes.
class ContentlessHandle : public FileHandle {
public:
    bool Seek(std::uint64_t) override { return false; }
    bool SetSize(std::uint64_t) override { return false; }
    std::uint64_t GetSize() const override { return 0; }
    std::uint32_t Read(void*, std::uint32_t) override { return 0; }
    std::uint32_t ReadAt(void*, std::uint32_t, std::uint64_t) override { return 0; }
    std::uint32_t Write(const void*, std::uint32_t) override { return 0; }
    std::uint32_t WriteAt(const void*, std::uint32_t, std::uint64_t) override { return 0; }
    bool Flush() override { return false; }
    bool CopyFrom(const std::wstring&, HandleType) override { return false; }

protected:
    explicit ContentlessHandle(std::wstring path) : FileHandle(std::move(path)) {}
};

// The file's bytes and one NUL that `size` does not count. Null, with a size of 0, on any failure.
MallocPtr<char> ReadWholeFile(const wchar_t* path, std::size_t* size) noexcept;

} // namespace tessel
