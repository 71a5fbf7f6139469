#include "sandbox/selections.h"

#include "sandbox/support.h"

#include <shlobj.h>

namespace tessel::sandbox {

ComPtr<IDataObject> ShellSelection(const std::vector<std::wstring>& paths)
{
    std::vector<Unique<ITEMIDLIST*, ILFree>> items(paths.size());
    std::vector<const ITEMIDLIST*> children(paths.size());
    ComPtr<IShellFolder> folder;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        RequireOk(SHParseDisplayName(paths[i].c_str(), nullptr, items[i].put(), 0, nullptr),
                  L"find " + paths[i]);
        RequireOk(SHBindToParent(items[i].get(), IID_IShellFolder, &folder, &children[i]),
                  L"open the folder of " + paths[i]);
    }

    ComPtr<IDataObject> selection;
    RequireOk(folder->GetUIObjectOf(nullptr, static_cast<UINT>(children.size()), children.data(),
                                    IID_IDataObject, nullptr, &selection),
              L"get the shell's data object");
    return selection;
}

std::string DropBlock(bool wide, std::string_view list)
{
    const DROPFILES header{sizeof(DROPFILES), {}, FALSE, wide};
    return std::string{reinterpret_cast<const char*>(&header), sizeof header}.append(list);
}

ListSelection::ListSelection(const std::vector<std::wstring>& paths)
{
    std::wstring list;
    for (const std::wstring& path : paths)
        list += path + L'\0';
    block =
        DropBlock(true, {reinterpret_cast<const char*>(list.c_str()), (list.size() + 1) * sizeof(wchar_t)});
}

STDMETHODIMP_(ULONG) ListSelection::Release()
{
    if (--references == 0) {
        for (const HGLOBAL memory : std::exchange(handedOut, {}))
            GlobalFree(memory);
    }
    return references;
}

STDMETHODIMP ListSelection::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (block.empty() || format->cfFormat != CF_HDROP || format->tymed != TYMED_HGLOBAL)
        return DV_E_FORMATETC;
    const HGLOBAL memory = handedOut.emplace_back(GlobalAlloc(GMEM_MOVEABLE, block.size()));
    block.copy(static_cast<char*>(GlobalLock(memory)), block.size());
    GlobalUnlock(memory);

    AddRef();
    *medium = {TYMED_HGLOBAL, {.hGlobal = memory}, this};
    return S_OK;
}

} // namespace tessel::sandbox
