#include "contextmenu/menu_items.h"

#include "core/once.h"
#include "lang/language_pack.h"
#include "util/string/convert.h"

namespace tessel {
namespace {

MenuItem MenuItems[] = {
    {CommandShare, BitmapSync, UiShare, CommandAction::Share, L"share with tessel"},
    {CommandSyncToThisDevice, BitmapSync, UiSyncToThisDevice, CommandAction::SyncToThisDevice, L"download"},
    {CommandCancelReceiving, BitmapSync, UiCancelReceiving, CommandAction::CancelReceiving,
     L"cancel downloading"},
    {CommandRemoveFromThisDevice, BitmapRemove, UiRemoveFromThisDevice, CommandAction::RemoveFromThisDevice,
     L"remove from this"},
    {CommandRemoveFromAllDevices, BitmapDestroy, UiRemoveFromAllDevices, CommandAction::RemoveFromAllDevices,
     L"remove from all"},
};

Once MenuTextSetUp;

} // namespace

void MenuItem::LoadText()
{
    text = UiStrings[stringId];
    utf8Text = Utf8FromWide(text);
}

void SetUpMenuTexts()
{
    MenuTextSetUp.Run([] {
        // An earlier attempt may have got this far before it ran out of memory.
        if (!UiStringsReady)
            SetUpUiStrings();
        for (MenuItem& item : MenuItems)
            item.LoadText();
    });
}

const MenuItem* FindMenuItem(UINT_PTR commandId) noexcept
{
    for (const MenuItem& item : MenuItems) {
        if (item.commandId == commandId)
            return &item;
    }
    return nullptr;
}

} // namespace tessel
