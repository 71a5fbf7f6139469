/*
 * Looks up shell extensions in the registry, loads them and asks them about a path, with no class
 * id built in. Each question goes the same way: registry keys lead to a class id, CreateRegistered
 * turns that into an object, and the object is queried. Overlays come from the machine's hive,
 * icon handlers from the user's classes and then the machine's, and the names of menu handlers
 * from the user's.
 */
#include "sandbox/explorer.h"

#include "sandbox/registry.h"
#include "sandbox/support.h"

#include <shlwapi.h>

namespace tessel::sandbox {
namespace {

const std::wstring Classes = LR"(Software\Classes\)";

// The user's classes hide the machine's.
std::optional<std::wstring> ReadClassesValue(const std::wstring& key)
{
    const std::optional<std::wstring> value = ReadRegistryText(HKEY_CURRENT_USER, Classes + key);
    return value ? value : ReadRegistryText(HKEY_LOCAL_MACHINE, Classes + key);
}

template <typename Interface>
ComPtr<Interface> CreateRegistered(const std::wstring& classId, REFIID iid)
{
    ComPtr<Interface> object;
    // Wine's COM does not look among the user's classes, so those are loaded by hand.
    if (const auto server =
            ReadRegistryText(HKEY_CURRENT_USER, Classes + L"CLSID\\" + classId + L"\\InprocServer32")) {
        const HMODULE dll = LoadLibraryW(server->c_str());
        Require(dll != nullptr, L"load " + *server);
        RequireOk(CreateFromDll(dll, ParseClassId(classId), iid, &object), L"create " + classId);
    } else {
        RequireOk(CoCreateInstance(ParseClassId(classId), nullptr, CLSCTX_INPROC_SERVER, iid, &object),
                  L"create " + classId);
    }
    return object;
}

} // namespace

OverlayAnswer AskOverlays(const std::wstring& path)
{
    // Asks in the order that ListSubkeys gives, and the first S_OK wins, so later overlays are not
    // even created. S_FALSE and failures alike pass the item on to the next.
    for (const std::wstring& name : ListSubkeys(HKEY_LOCAL_MACHINE, OverlaysKey)) {
        const std::wstring classId =
            ReadRegistryText(HKEY_LOCAL_MACHINE, OverlaysKey + (L'\\' + name)).value_or(L"");
        const auto overlay =
            CreateRegistered<IShellIconOverlayIdentifier>(classId, IID_IShellIconOverlayIdentifier);
        if (overlay->IsMemberOf(path.c_str(), 0) != S_OK)
            continue;

        wchar_t file[MAX_PATH];
        int index = 0;
        DWORD flags = 0;
        RequireOk(overlay->GetOverlayInfo(file, MAX_PATH, &index, &flags), L"get the icon of" + name);
        return {name, file, index};
    }
    return {};
}

ExtractedIcons AskIconHandler(const std::wstring& path)
{
    // The extension leads to a type and the type to its handler: if the default value of ".ctvx"
    // is "Corvane Tessel", the class id is read from "Corvane Tessel\shellex\IconHandler". A gap
    // at either step gives S_FALSE.
    const std::optional<std::wstring> type = ReadClassesValue(PathFindExtensionW(path.c_str()));
    const std::optional<std::wstring> classId =
        type ? ReadClassesValue(*type + LR"(\shellex\IconHandler)") : std::nullopt;
    if (!classId)
        return {S_FALSE, {}, {}};
    return ExtractIcons(*CreateRegistered<IExtractIconW>(*classId, IID_IExtractIconW).Get(), path);
}

HostMenu OpenContextMenu(const std::vector<std::wstring>& paths)
{
    // The first path alone decides which handlers are looked up, so the list must not be empty,
    // and a mixed selection is treated like its first item.
    const std::wstring type = PathIsDirectoryW(paths.front().c_str()) ? L"Directory" : L"*";
    const std::wstring handlers = type + LR"(\shellex\ContextMenuHandlers)";
    const std::vector<std::wstring> names = ListSubkeys(HKEY_CURRENT_USER, Classes + handlers);
    Require(!names.empty(), L"find a handler under " + handlers);

    const std::wstring classId = ReadClassesValue(handlers + L'\\' + names.front()).value_or(L"");
    HostMenu menu{CreateRegistered<IContextMenu>(classId, IID_IContextMenu), ShellSelection(paths).Get()};
    RequireOk(menu.Query(), L"build the menu of " + paths.front());
    return menu;
}

} // namespace tessel::sandbox
