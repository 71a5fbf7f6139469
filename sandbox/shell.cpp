#include "sandbox/shell.h"

#include "sandbox/support.h"

namespace tessel::sandbox {

std::wstring ClassIdText(ClassIndex index)
{
    return L"{3D94C70" + std::to_wstring(index) + L"-B2E8-0003-0602-61A7F05E4BD2}";
}

CLSID ParseClassId(const std::wstring& text)
{
    CLSID id;
    RequireOk(CLSIDFromString(text.c_str(), &id), L"read the class identifier " + text);
    return id;
}

DWORD RunProgram(std::wstring commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started;
    Require(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &started),
            L"run " + commandLine);
    const UniqueHandle process{started.hProcess};
    const UniqueHandle thread{started.hThread};

    DWORD exitCode = 0;
    WaitForSingleObject(process.get(), INFINITE);
    GetExitCodeProcess(process.get(), &exitCode);
    return exitCode;
}

DWORD Regsvr32(const std::wstring& options, const std::wstring& dll)
{
    return RunProgram(L"regsvr32 /s " + options + L" \"" + dll + L'"');
}

HRESULT CreateFromDll(HMODULE dll, REFCLSID classId, REFIID iid, void** object)
{
    ComPtr<IClassFactory> factory;
    const HRESULT result = FindExport<decltype(DllGetClassObject)>(dll, "DllGetClassObject")(
        classId, IID_IClassFactory, &factory);
    return FAILED(result) ? result : factory->CreateInstance(nullptr, iid, object);
}

HostMenu::HostMenu(ComPtr<IContextMenu> contextMenu, IDataObject* selection) : handler(std::move(contextMenu))
{
    ComPtr<IShellExtInit> init;
    RequireOk(handler->QueryInterface(IID_IShellExtInit, &init), L"get IShellExtInit");
    RequireOk(init->Initialize(nullptr, selection, nullptr), L"initialise the menu handler");
}

HRESULT HostMenu::Query(UINT position, UINT lastId, UINT flags) const
{
    return handler->QueryContextMenu(menu.get(), position, FirstId, lastId, flags);
}

std::vector<MenuEntry> HostMenu::Entries() const
{
    std::vector<MenuEntry> entries;
    for (int position = 0; position < GetMenuItemCount(menu.get()); ++position) {
        wchar_t text[256]{};
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_ID | MIIM_STRING | MIIM_STATE | MIIM_BITMAP;
        item.dwTypeData = text;
        item.cch = ARRAYSIZE(text);
        Require(GetMenuItemInfoW(menu.get(), position, TRUE, &item), L"read a menu item");
        entries.push_back({item.wID, text, !(item.fState & MFS_GRAYED), item.hbmpItem});
    }
    return entries;
}

HRESULT HostMenu::Invoke(UINT offset) const
{
    CMINVOKECOMMANDINFO command{};
    command.cbSize = sizeof command;
    command.lpVerb = MAKEINTRESOURCEA(offset);
    return handler->InvokeCommand(&command);
}

ExtractedIcons ExtractIcons(IExtractIconW& handler, const std::wstring& path, WORD largeSize, WORD smallSize)
{
    ComPtr<IPersistFile> file;
    RequireOk(handler.QueryInterface(IID_IPersistFile, &file), L"get IPersistFile");
    RequireOk(file->Load(path.c_str(), STGM_READ), L"load " + path);

    wchar_t location[MAX_PATH]{};
    int index = 0;
    UINT flags = 0;
    RequireOk(handler.GetIconLocation(0, location, MAX_PATH, &index, &flags), L"locate the icon of " + path);

    ExtractedIcons icons;
    icons.result = handler.Extract(location, index, icons.large.put(), icons.small.put(),
                                   MAKELONG(largeSize, smallSize));
    return icons;
}

} // namespace tessel::sandbox
