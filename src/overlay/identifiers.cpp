#include "overlay/identifiers.h"

#include "shellbase/guard.h"
#include "shellbase/logger.h"
#include "shellbase/placeholder.h"
#include "util/paths.h"
#include "util/registry.h"
#include "util/utilexternal.h"

#include <shlwapi.h>

namespace tessel {
namespace {

struct IconSource {
    const wchar_t* fileName; // beside the DLL; replaces the resource when present
    int resourcePosition;
};

// Indexed by OverlayIcon, which skips 1.
constexpr IconSource OverlayIconFiles[] = {{L"done.ico", 0}, {L"", 0}, {L"ro.ico", 1}, {L"rw.ico", 2}};

// Off by default, and always the user's own choice.
bool IsOverlayEnabled()
{
    const std::optional<SmallRegistryValue> value = ReadSetting(HKEY_CURRENT_USER, L"EnableOverlay");
    return value && value->bits != 0;
}

// What follows the last dot of the last component, or null.
const wchar_t* FindPathExtension(const wchar_t* path)
{
    const std::size_t last = std::wstring_view{path}.find_last_of(L"\\.");
    return last != std::wstring_view::npos && path[last] == L'.' ? path + last + 1 : nullptr;
}

// Unlike the menu's test, this one is case-sensitive.
bool HasPlaceholderExtension(const wchar_t* path)
{
    const wchar_t* extension = FindPathExtension(path);
    return extension && extension == std::wstring_view{PlaceholderExtension}.substr(1);
}

bool IsOwnRootOfType(const std::wstring& path, FolderType type)
{
    const SyncFolderInfo info = SyncFolderInfoOf(path);
    return IsSyncFolder(path) && info.type == type && info.owner == GetCurrentUserName() &&
           IsOverlayEnabled();
}

bool IsOwnDownloadedFile(const std::wstring& path)
{
    constexpr std::size_t ShortestPath = 5;
    // Asked again between the slower steps: the application may be replacing the file right now.
    const auto isFile = [&] { return IsFileAttributes(GetPathAttributes(path)); };
    if (!isFile() || path.size() < ShortestPath || !IsOverlayEnabled() ||
        HasPlaceholderExtension(path.c_str()) || !isFile())
        return false;

    const SyncFolderInfo info = SyncFolderInfoOf(FindSyncRoot(path));
    return info.mode && info.owner == GetCurrentUserName() && isFile();
}

// Whatever goes wrong counts as "no".
template <typename Test>
bool Holds(Test test) noexcept
{
    return GuardCom([&] { return test() ? S_OK : S_FALSE; }) == S_OK;
}

} // namespace

STDMETHODIMP IconOverlayBase::QueryInterface(REFIID iid, void** object)
{
    LogMessage(L"IconOverlayBase::QueryInterface");
    return ComObject::QueryInterface(iid, object);
}

IUnknown* IconOverlayBase::FindInterface(REFIID iid) noexcept
{
    return iid == IID_IUnknown || iid == IID_IShellIconOverlayIdentifier ? this : nullptr;
}

STDMETHODIMP IconOverlayBase::IsMemberOf(const wchar_t* path, DWORD /*attributes*/)
{
    LogMessage(L"ShellFolderOverlayIcon %s", path);
    const bool member = path && Holds([&] { return IsOwnRootOfType(path, folderType); });
    LogMessage(member ? L"OK" : L"FALSE");
    return member ? S_OK : S_FALSE;
}

STDMETHODIMP ShellDoneOverlayIcon::IsMemberOf(const wchar_t* path, DWORD /*attributes*/)
{
    LogMessage(L"ShellDoneOverlayIcon %s", path);
    return path && Holds([&] { return IsOwnDownloadedFile(path); }) ? S_OK : S_FALSE;
}

STDMETHODIMP IconOverlayBase::GetOverlayInfo(wchar_t* iconFile, int capacity, int* index, DWORD* flags)
{
    if (!iconFile || !index || !flags)
        return E_POINTER;
    return GuardCom([&] {
        const IconSource& source = OverlayIconFiles[static_cast<int>(iconIndex)];
        const std::wstring replacement = PathBesideModule(source.fileName);
        const bool replaced = PathFileExistsW(replacement.c_str());
        const std::wstring& path = replaced ? replacement : ModulePath;
        if (std::ssize(path) >= capacity)
            return E_INVALIDARG;

        std::wmemcpy(iconFile, path.c_str(), path.size() + 1);
        *flags = replaced ? ISIOI_ICONFILE : ISIOI_ICONFILE | ISIOI_ICONINDEX;
        if (!replaced)
            *index = source.resourcePosition;
        return S_OK;
    });
}

STDMETHODIMP IconOverlayBase::GetPriority(int* priority)
{
    if (!priority)
        return E_POINTER;
    *priority = 0;
    return S_OK;
}

} // namespace tessel
