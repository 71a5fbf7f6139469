#pragma once

#include "core/critical_section.h"
#include "fs/util/open_mode.h"
#include "fs/util/path_vector.h"

#include <optional>

namespace tessel {

enum class HandleType : std::int32_t {
    File = 1,
    Folder = 2,
    Symlink = 3,
    OtherFile = 4, // handled as a plain file
    Stream = 5,
};

// An offset for WriteAt: wherever the file ends at the moment of the write, whoever else is writing.
inline constexpr std::uint64_t EndOfFile = UINT64_MAX;

// A file-system object, named by its path, with at most one Windows handle open on it. Failures show as
// false or 0, with the reason in LastError(). One thread at a time, unless EnableLocking was called.
class SyncHandle {
public:
    virtual ~SyncHandle() = default;

    virtual bool Seek(std::uint64_t offset) = 0;
    virtual bool SetSize(std::uint64_t size) = 0;
    virtual std::wstring GetName() const;
    // Seconds since 1970.
    virtual std::int64_t GetModifyTime() const { return -1; }
    // Asked by path, so the handle need not be open.
    virtual std::uint64_t GetSize() const { return 0; }
    virtual bool Open(OpenMode mode, bool unbuffered) = 0;
    virtual void Close();
    virtual bool IsOpen() const = 0;
    // One system call each: a short count is returned as it comes.
    virtual std::uint32_t Read(void* buffer, std::uint32_t count) = 0;
    virtual std::uint32_t ReadAt(void* buffer, std::uint32_t count, std::uint64_t offset) = 0;
    virtual std::uint32_t Write(const void* data, std::uint32_t count) = 0;
    virtual std::uint32_t WriteAt(const void* data, std::uint32_t count, std::uint64_t offset) = 0;
    virtual bool Flush() { return false; }
    virtual bool CopyFrom(const std::wstring& source, HandleType sourceType) = 0;
    virtual bool Delete(bool recursive) = 0;
    virtual bool DeleteStreams() { return false; }
    virtual bool Create() { return false; }
    virtual bool IsDeletePending() const { return false; }
    virtual bool SetValidDataLength(std::uint64_t /*length*/) { return true; }
    virtual HandleType GetType() const = 0;

    // The Windows error of the last failed system call; Close resets it.
    std::uint32_t LastError() const { return lastError; }
    // Makes the operations take turns. Call it before a second thread sees the handle.
    void EnableLocking();

protected:
    // Holds the handle's lock for a scope, if it has one.
    class HandleLock {
    public:
        explicit HandleLock(const SyncHandle& owner);

    private:
        std::unique_lock<CriticalSection> held;
    };

    explicit SyncHandle(std::wstring path) : path(std::move(path)) {}

    // What files and streams do alike. Each takes the lock.
    bool OpenPath(const std::wstring& systemPath, OpenMode mode, bool unbuffered);
    bool SeekOpenFile(std::uint64_t offset);
    bool ResizeOpenFile(std::uint64_t size);
    std::uint32_t ReadOpenFile(void* buffer, std::uint32_t count, std::optional<std::uint64_t> offset);
    std::uint32_t WriteOpenFile(const void* data, std::uint32_t count, std::optional<std::uint64_t> offset);
    bool FlushOpenFile();
    bool IsOpenFileDeletePending() const;
    // Copies a source that is not empty and leaves this handle closed. On failure the old bytes stay.
    bool CopyBytesFrom(const std::wstring& source, HandleType sourceType);

    // Passes a system call's result on, and stores the error when it failed.
    bool Record(bool succeeded);

    std::wstring path;
    UniqueHandle handle;
    OpenMode openMode = OpenMode::Closed;
    std::uint32_t lastError = 0;
    bool noBuffering = false;

private:
    bool ReplaceContent(const std::vector<char>& bytes);

    std::unique_ptr<CriticalSection> lock;
};

// A closed handle of the given type.
std::shared_ptr<SyncHandle> CreateSyncHandle(const PathVector& path, HandleType type);

} // namespace tessel
