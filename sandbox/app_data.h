#pragma once

// What the application leaves on disk and in the registry. Its names are spelled out here a second time on
// purpose: a slip in the DLLs' own must not go unnoticed.

#include "sandbox/registry.h"
#include "util/utilexternal.h"

namespace tessel::sandbox {

struct FolderRecord {
    int type = 2; // 1 is read-only, 2 read-write
    bool selective = true;
    bool forbidsRemoveFromAll = false;
    std::wstring owner = GetCurrentUserName();
};

// Each of these creates what is missing, and returns the path it was given.
std::wstring MakeSyncFolder(const std::wstring& root, const FolderRecord& record = {});
std::wstring MakeSyncFolderWithRecord(const std::wstring& root, std::string_view bytes);
// A progress of -1 is "not downloading".
std::wstring MakePlaceholder(const std::wstring& path, int progress = -1, bool isFolder = false);

// The application's folder in the user's profile. The extensions log only while it exists.
std::wstring LogFolderPath();

// The key with the extensions' switches.
struct Settings : TempKey {
    explicit Settings(HKEY root = HKEY_CURRENT_USER) : TempKey(root, LR"(Software\Corvane\Tessel)") {}
};

// The application's uninstall entry.
struct Installation : TempKey {
    Installation(HKEY root, const std::wstring& folder, REGSAM view = KEY_WOW64_64KEY);
};

} // namespace tessel::sandbox
