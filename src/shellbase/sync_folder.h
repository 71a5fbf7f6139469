#pragma once

// Synchronised folders, as the application marks them on disk. Nothing is cached; any thread may ask.

#include <cstdint>
#include <string>

namespace tessel {

enum class FolderType : std::int32_t {
    Unknown = 0,
    ReadOnly = 1,
    ReadWrite = 2,
};

// The record on a root's ".tessel\ID" file.
struct SyncFolderInfo {
    FolderType type = FolderType::Unknown;
    bool mode = false; // selective sync: files may be placeholders
    bool disableRemoveFromAllDevices = false;
    std::wstring owner; // a Windows user name
};

// Whether the path is itself a root.
bool IsSyncFolder(const std::wstring& path);

// The outermost root that is or holds the path. Empty when there is none, and inside its ".tessel".
std::wstring FindSyncRoot(const std::wstring& path);

// False, with `info` untouched, when the root has no record. A record that is unreadable gives the defaults.
bool ReadSyncFolderInfo(const std::wstring& root, SyncFolderInfo& info);

// For callers to whom a missing record is as good as an empty one.
inline SyncFolderInfo SyncFolderInfoOf(const std::wstring& root)
{
    SyncFolderInfo info;
    ReadSyncFolderInfo(root, info);
    return info;
}

} // namespace tessel
