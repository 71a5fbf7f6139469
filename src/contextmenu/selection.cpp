#include "contextmenu/selection.h"

#include "shellbase/placeholder.h"
#include "shellbase/sync_folder.h"
#include "util/paths.h"
#include "util/utilexternal.h"

namespace tessel {
namespace {

// The folder whose record speaks for the item: the outermost root, unless the item is a root itself.
std::wstring GoverningRoot(const std::wstring& path)
{
    std::wstring root = FindSyncRoot(path);
    return !root.empty() && IsSyncFolder(path) ? path : root;
}

// Takes a root with or without a trailing backslash.
bool IsUnder(std::wstring_view path, std::wstring_view root)
{
    return path.starts_with(root) &&
           (path.size() == root.size() || root.ends_with(L'\\') || path[root.size()] == L'\\');
}

SelectionFacts FactsOfRoot(const std::wstring& root)
{
    if (root.empty())
        return {};
    const SyncFolderInfo info = SyncFolderInfoOf(root);
    return {.inSyncFolder = true,
            .isSelectiveFolder = info.mode,
            .isOwner = info.owner.empty() || info.owner == GetCurrentUserName(),
            .isReadWrite = info.type == FolderType::ReadWrite,
            .disableRemoveFromAllDevices = info.disableRemoveFromAllDevices};
}

bool ForbidsRemovalEverywhere(const std::wstring& path)
{
    const SelectionFacts own = FactsOfRoot(GoverningRoot(path));
    return own.inSyncFolder &&
           (!own.OffersSyncCommands() || !own.isReadWrite || own.disableRemoveFromAllDevices);
}

void Classify(const std::wstring& path, DWORD attributes, SelectionFacts& facts)
{
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        facts.hasFolder = true;
    if (!IsPlaceholderName(path.c_str()))
        facts.hasLocalItem = true;
    else if (GetPlaceholderStatus(path).IsDownloading())
        facts.hasDownloadingPlaceholder = true;
    else
        facts.hasIdlePlaceholder = true;
}

} // namespace

SelectionFacts ExamineSelection(const std::vector<std::wstring>& paths)
{
    if (paths.empty() || GetPathAttributes(paths.front()) == INVALID_FILE_ATTRIBUTES)
        return {};
    const std::wstring root = GoverningRoot(paths.front());
    SelectionFacts facts = FactsOfRoot(root);
    if (!facts.OffersSyncCommands())
        return facts;

    for (const std::wstring& path : paths) {
        const DWORD attributes = GetPathAttributes(path);
        if (attributes != INVALID_FILE_ATTRIBUTES)
            Classify(path, attributes, facts);
        // Search results and libraries put items of several folders side by side. An item that cannot be
        // read just now is still sent with the command, so it counts here.
        if (!facts.hasProtectedItem && !IsUnder(path, root))
            facts.hasProtectedItem = ForbidsRemovalEverywhere(path);
    }
    return facts;
}

std::vector<MenuChoice> ChooseSyncItems(const SelectionFacts& facts)
{
    std::vector<MenuChoice> items;
    if (!facts.OffersSyncCommands())
        return items;
    if (facts.hasFolder || facts.hasIdlePlaceholder)
        items.push_back({CommandSyncToThisDevice});
    if (facts.hasDownloadingPlaceholder)
        items.push_back({CommandCancelReceiving});
    if (facts.hasFolder || facts.hasLocalItem)
        items.push_back({CommandRemoveFromThisDevice});
    if (!facts.disableRemoveFromAllDevices) {
        items.push_back({CommandRemoveFromAllDevices,
                         facts.isReadWrite && !facts.hasDownloadingPlaceholder && !facts.hasProtectedItem});
    }
    return items;
}

} // namespace tessel
