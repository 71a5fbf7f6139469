#pragma once

#include "contextmenu/menu_items.h"

namespace tessel {

// What the menu needs to know about the selected items. The first item's folder decides.
struct SelectionFacts {
    bool OffersSyncCommands() const { return inSyncFolder && isSelectiveFolder && isOwner; }

    bool inSyncFolder = false;
    bool isSelectiveFolder = false;
    bool isOwner = true;
    bool isReadWrite = false;
    bool disableRemoveFromAllDevices = false;

    // Gathered only when the sync commands are on offer.
    bool hasFolder = false;
    bool hasIdlePlaceholder = false;
    bool hasDownloadingPlaceholder = false;
    bool hasLocalItem = false;
    bool hasProtectedItem = false; // in another synchronised folder, which would not allow removal everywhere
};

// Asks the disk.
SelectionFacts ExamineSelection(const std::vector<std::wstring>& paths);

struct MenuChoice {
    MenuCommandId command;
    bool enabled = true;
};

// The items besides "share", in menu order. Pure.
std::vector<MenuChoice> ChooseSyncItems(const SelectionFacts& facts);

} // namespace tessel
