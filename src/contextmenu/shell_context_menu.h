#pragma once

#include "contextmenu/file_drop.h"
#include "contextmenu/gdiplus_user.h"
#include "contextmenu/selection.h"
#include "shellbase/com_object.h"

#include <shlobj.h>
#include <wrl/client.h>

namespace tessel {

// The context-menu handler. The host makes one for every menu and calls it on that thread: Initialize,
// QueryContextMenu, then perhaps GetCommandString and InvokeCommand. None of them waits for the application.
class ShellContextMenu final : public ComObject<IContextMenu, IShellExtInit> {
public:
    ShellContextMenu();

    STDMETHODIMP Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* selection, HKEY progId) override;

    STDMETHODIMP QueryContextMenu(HMENU menu, UINT position, UINT firstId, UINT lastId, UINT flags) override;
    STDMETHODIMP InvokeCommand(CMINVOKECOMMANDINFO* info) override;
    STDMETHODIMP GetCommandString(UINT_PTR commandId, UINT type, UINT* reserved, char* name,
                                  UINT capacity) override;

private:
    IUnknown* FindInterface(REFIID iid) noexcept override;

    void LoadMenuBitmaps();
    bool FetchSelection();
    void InsertItems(const std::vector<MenuChoice>& choices, HMENU menu, UINT position, UINT firstId,
                     UINT idCount) const;
    void SetItemBitmap(HMENU menu, UINT position, UINT bitmapIndex) const;
    HRESULT SendAction(CommandAction action) const;

    GdiplusUser gdiplus;
    std::array<UniqueBitmap, MenuBitmapCount> menuBitmaps;
    Microsoft::WRL::ComPtr<IDataObject> dataObject;
    FileDrop files; // as of the last QueryContextMenu
};

} // namespace tessel
