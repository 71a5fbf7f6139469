#pragma once

// The three overlays. Explorer asks each about every item it shows. They keep no state between calls, so a
// change on disk or in the registry shows in the very next answer.

#include "shellbase/com_object.h"
#include "shellbase/sync_folder.h"

#include <shlobj.h>

namespace tessel {

enum class OverlayIcon {
    Done = 0,
    ReadOnly = 2,
    ReadWrite = 3,
};

// As it stands, marks the roots of one type of synchronised folder.
class IconOverlayBase : public ComObject<IShellIconOverlayIdentifier> {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;

    // Only ever S_OK or S_FALSE.
    STDMETHODIMP IsMemberOf(const wchar_t* path, DWORD attributes) override;
    STDMETHODIMP GetOverlayInfo(wchar_t* iconFile, int capacity, int* index, DWORD* flags) override;
    STDMETHODIMP GetPriority(int* priority) override;

protected:
    IconOverlayBase(OverlayIcon icon, FolderType type) : iconIndex(icon), folderType(type) {}

private:
    IUnknown* FindInterface(REFIID iid) noexcept override;

    const OverlayIcon iconIndex;
    const FolderType folderType;
};

class ShellRWFolderOverlayIcon final : public IconOverlayBase {
public:
    ShellRWFolderOverlayIcon() : IconOverlayBase(OverlayIcon::ReadWrite, FolderType::ReadWrite) {}
};

class ShellROFolderOverlayIcon final : public IconOverlayBase {
public:
    ShellROFolderOverlayIcon() : IconOverlayBase(OverlayIcon::ReadOnly, FolderType::ReadOnly) {}
};

// Marks the files of a selective-sync folder that are really on this device.
class ShellDoneOverlayIcon final : public IconOverlayBase {
public:
    ShellDoneOverlayIcon() : IconOverlayBase(OverlayIcon::Done, FolderType::Unknown) {}

    STDMETHODIMP IsMemberOf(const wchar_t* path, DWORD attributes) override;
};

} // namespace tessel
