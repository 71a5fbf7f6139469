#pragma once

#include "contextmenu/command_message.h"
#include "contextmenu/menu_bitmaps.h"
#include "lang/ui_strings.h"

namespace tessel {

// An item's offset from the host's first command id. 0 is not used.
enum MenuCommandId : std::uint32_t {
    CommandShare = 1,
    CommandSyncToThisDevice,
    CommandCancelReceiving,
    CommandRemoveFromThisDevice,
    CommandRemoveFromAllDevices,
    NextMenuCommandId,
};

// One command of the context menu. Its text is also its help text.
struct MenuItem {
    void LoadText();

    const MenuCommandId commandId;
    const MenuBitmapIndex bitmapIndex;
    const UiStringId stringId;
    const CommandAction action;
    const wchar_t* const logName;
    std::string utf8Text{};
    std::wstring text{};
};

// Loads the UI strings and the items' texts, once per process; a thread that finds that under way waits.
// Afterwards the items never change, and any thread may read them.
void SetUpMenuTexts();

// Null for anything that is not one of the offsets.
const MenuItem* FindMenuItem(UINT_PTR commandId) noexcept;

} // namespace tessel
