#pragma once

// What Explorer and an installer do with the DLLs.

#include "core/unique_handle.h"
#include "sandbox/selections.h"

#include <shlobj.h>

namespace tessel::sandbox {

inline constexpr wchar_t MenuDllName[] = L"TesselShellMenu.dll";
inline constexpr wchar_t OverlayDllName[] = L"TesselShellOverlay.dll";
inline constexpr wchar_t OverlaysKey[] =
    LR"(Software\Microsoft\Windows\CurrentVersion\Explorer\ShellIconOverlayIdentifiers)";

enum ClassIndex {
    MenuClass,
    IconClass,
    ReadWriteClass,
    ReadOnlyClass,
    DoneClass,
    ServiceMenuClass,
    ServiceIconClass
};

std::wstring ClassIdText(ClassIndex index);
CLSID ParseClassId(const std::wstring& text);

// Waits for the program and returns its exit code.
DWORD RunProgram(std::wstring commandLine);
// The regsvr32 of this program's bitness.
DWORD Regsvr32(const std::wstring& options, const std::wstring& dll);

template <typename Function>
Function* FindExport(HMODULE dll, const char* name)
{
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

// What CoCreateInstance does once it has loaded the DLL.
HRESULT CreateFromDll(HMODULE dll, REFCLSID classId, REFIID iid, void** object);

struct MenuEntry {
    UINT id;
    std::wstring text;
    bool enabled;
    HBITMAP bitmap; // the handler's
};

// One context menu, as a host builds it with one handler.
class HostMenu {
public:
    static constexpr UINT FirstId = 100;

    HostMenu(ComPtr<IContextMenu> contextMenu, IDataObject* selection);

    HRESULT Query(UINT position = 0, UINT lastId = 0x7FFF, UINT flags = CMF_NORMAL) const;
    std::vector<MenuEntry> Entries() const;
    HRESULT Invoke(UINT offset) const;

    ComPtr<IContextMenu> handler;
    Unique<HMENU, DestroyMenu> menu{CreatePopupMenu()};
};

struct ExtractedIcons {
    HRESULT result;
    UniqueIcon large;
    UniqueIcon small;
};

ExtractedIcons ExtractIcons(IExtractIconW& handler, const std::wstring& path, WORD largeSize = 48,
                            WORD smallSize = 16);

} // namespace tessel::sandbox
