#include "contextmenu/shell_context_menu.h"

#include "contextmenu/command_pipe.h"
#include "shellbase/guard.h"
#include "shellbase/logger.h"
#include "util/registry.h"

namespace tessel {
namespace {

// The pipe to write to. An empty name means that the application has to be started first, which is only
// possible for a per-user install; without that, there is nothing.
std::optional<std::wstring> FindRouteToApplication()
{
    const InstallScope scope = CurrentInstallScope();
    std::wstring pipeName = FindCommandPipe(scope);
    if (pipeName.empty() && scope != InstallScope::PerUser)
        return std::nullopt;
    return pipeName;
}

// The ids behind `lastId` are another handler's.
UINT CountUsableIds(UINT firstId, UINT lastId)
{
    return lastId < firstId ? 0 : std::min<UINT>(lastId - firstId, NextMenuCommandId - 1) + 1;
}

} // namespace

ShellContextMenu::ShellContextMenu()
{
    LoadMenuBitmaps();
    SetUpMenuTexts();
    SettleInstallScope();
}

IUnknown* ShellContextMenu::FindInterface(REFIID iid) noexcept
{
    if (iid == IID_IUnknown || iid == IID_IShellExtInit)
        return static_cast<IShellExtInit*>(this);
    return iid == IID_IContextMenu ? static_cast<IContextMenu*>(this) : nullptr;
}

void ShellContextMenu::LoadMenuBitmaps()
{
    for (std::size_t index = 0; index < menuBitmaps.size(); ++index)
        menuBitmaps[index] = LoadMenuBitmap(index);
}

STDMETHODIMP ShellContextMenu::Initialize(PCIDLIST_ABSOLUTE /*folder*/, IDataObject* selection,
                                          HKEY /*progId*/)
{
    dataObject = selection;
    return S_OK;
}

STDMETHODIMP ShellContextMenu::QueryContextMenu(HMENU menu, UINT position, UINT firstId, UINT lastId,
                                                UINT flags)
{
    return GuardCom([&] {
        LogMessage(L"Called context menu");
        // For a shortcut the shell asks twice, the second time on behalf of its target.
        if (flags & CMF_VERBSONLY) {
            LogMessage(L"Skip shortcut target");
            return E_NOTIMPL;
        }
        if (!FetchSelection())
            return E_NOTIMPL;
        if (!FindRouteToApplication()) {
            LogMessage(L"Context menu: menu will not be shown. No pipe and scope isn't USER");
            return E_NOTIMPL;
        }

        // All that can throw comes before the first insertion: a failure must leave no items behind.
        const SelectionFacts facts = ExamineSelection(files.Paths());
        std::vector<MenuChoice> choices = ChooseSyncItems(facts);
        if (IsSwitchedOff(RegistryRoot, L"ShellMenuFileSharingEnable"))
            LogMessage(L"File sharing is disabled");
        else
            choices.insert(choices.begin(), {CommandShare});

        const UINT idCount = CountUsableIds(firstId, lastId);
        InsertItems(choices, menu, position, firstId, idCount);
        if (!facts.OffersSyncCommands()) {
            LogMessage(L"Selective Sync: inSyncFolder(%d) isSelectiveFolder(%d) isOwner(%d)",
                       facts.inSyncFolder, facts.isSelectiveFolder, facts.isOwner);
        }
        LogMessage(L"End of menu handler");
        return MAKE_HRESULT(SEVERITY_SUCCESS, 0, idCount);
    });
}

bool ShellContextMenu::FetchSelection()
{
    if (!dataObject.Get()) {
        files.Release();
        return false;
    }
    const HRESULT result = files.Fetch(*dataObject.Get());
    if (!files.HasHandle())
        LogMessage(L"Context menu: GetData failed (%lx); mh : 0", result);
    return files.HasHandle();
}

void ShellContextMenu::InsertItems(const std::vector<MenuChoice>& choices, HMENU menu, UINT position,
                                   UINT firstId, UINT idCount) const
{
    for (const auto& [command, enabled] : choices) {
        if (command >= idCount)
            continue;
        const MenuItem& item = *FindMenuItem(command);
        LogMessage(L"Added menu item - %s", item.logName);
        // After a failed insertion, the item at that position is somebody else's.
        if (InsertMenuW(menu, position, MF_BYPOSITION | (enabled ? 0 : MF_GRAYED), firstId + command,
                        item.text.c_str()))
            SetItemBitmap(menu, position++, item.bitmapIndex);
    }
}

void ShellContextMenu::SetItemBitmap(HMENU menu, UINT position, UINT bitmapIndex) const
{
    if (bitmapIndex >= menuBitmaps.size())
        return;

    MENUITEMINFOW item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_BITMAP;
    item.hbmpItem = menuBitmaps[bitmapIndex].get();
    SetMenuItemInfoW(menu, position, TRUE, &item);

    // Puts the bitmaps in the check marks' column instead of a second one beside it.
    MENUINFO style{};
    style.cbSize = sizeof style;
    style.fMask = MIM_STYLE;
    style.dwStyle = MNS_CHECKORBMP;
    SetMenuInfo(menu, &style);
}

STDMETHODIMP ShellContextMenu::InvokeCommand(CMINVOKECOMMANDINFO* info)
{
    if (!info)
        return E_POINTER;
    return GuardCom([&] {
        // There are no verbs by name, and no string's address is as small as an offset.
        const MenuItem* item = FindMenuItem(reinterpret_cast<UINT_PTR>(info->lpVerb));
        return item ? SendAction(item->action) : E_INVALIDARG;
    });
}

// S_OK says only that the command has left this thread, or that there was nobody to take it.
HRESULT ShellContextMenu::SendAction(CommandAction action) const
{
    std::optional<std::wstring> pipeName = FindRouteToApplication();
    if (!pipeName)
        return S_OK;
    return StartSendingMessages(std::move(*pipeName), BuildCommandBatch(action, files.Paths())) ? S_OK
                                                                                                : E_FAIL;
}

STDMETHODIMP ShellContextMenu::GetCommandString(UINT_PTR commandId, UINT type, UINT* /*reserved*/, char* name,
                                                UINT capacity)
{
    const MenuItem* item = FindMenuItem(commandId);
    if (!item || (type != GCS_HELPTEXTA && type != GCS_HELPTEXTW))
        return E_INVALIDARG;
    if (!name)
        return E_POINTER;

    const auto count = static_cast<int>(std::min<UINT>(capacity, INT_MAX));
    if (type == GCS_HELPTEXTW)
        lstrcpynW(reinterpret_cast<wchar_t*>(name), item->text.c_str(), count);
    else
        lstrcpynA(name, item->utf8Text.c_str(), count);
    return S_OK;
}

} // namespace tessel
