#pragma once

#include "core/stdafx.h"

namespace tessel {

// One named alternate data stream.
struct StreamInfo {
    std::wstring name; // without the leading ':' and the trailing ":$DATA"
    std::int64_t size;
};

// A snapshot of what Windows reports about one path. It keeps nothing open.
class FileInfo {
public:
    // Loads at once; `error` tells whether that worked.
    explicit FileInfo(std::wstring path);

    // Fails with ERROR_FILE_NOT_FOUND when the name on disk differs, even if only in case.
    bool Load();
    // Lists the named streams that are not empty.
    bool LoadStreams();

    std::wstring path;
    std::uint32_t error = 0;
    std::vector<StreamInfo> streams;

    std::uint32_t attributes = 0;
    FILETIME creationTime{};
    FILETIME lastAccessTime{};
    FILETIME lastWriteTime{};
    std::uint32_t volumeSerialNumber = 0; // this, the links and the index are 0 after a directory search
    std::uint32_t sizeHigh = 0;
    std::uint32_t sizeLow = 0;
    std::uint32_t numberOfLinks = 0;
    std::uint32_t fileIndexHigh = 0;
    std::uint32_t fileIndexLow = 0;

private:
    bool LoadThroughHandle();
    void Take(const BY_HANDLE_FILE_INFORMATION& record);
    bool CheckName(const wchar_t* nameOnDisk);
    bool Fail(std::uint32_t code);
};

// The final path of an open handle in "\\?\" form, or an empty text.
std::wstring GetPathOnDiskByHandle(HANDLE handle);

// Whether two open handles are on one file, by whatever names. False when that cannot be told.
bool IsSameFile(HANDLE first, HANDLE second) noexcept;

// Whether the file has been deleted and lives on only until its last handle closes.
bool IsDeletePending(HANDLE handle) noexcept;

} // namespace tessel
