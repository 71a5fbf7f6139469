#include "contextmenu/shell_file_icon.h"

#include "contextmenu/icon_cache.h"
#include "contextmenu/placeholder_icon.h"
#include "shellbase/guard.h"
#include "shellbase/placeholder.h"

namespace tessel {

// Any object may be the last user of GDI+, and no cached bitmap may outlive that.
ShellFileIcon::~ShellFileIcon()
{
    ClearIconCache();
}

IUnknown* ShellFileIcon::FindInterface(REFIID iid) noexcept
{
    if (iid == IID_IUnknown || iid == IID_IExtractIconW)
        return static_cast<IExtractIconW*>(this);
    return iid == IID_IPersistFile ? static_cast<IPersistFile*>(this) : nullptr;
}

STDMETHODIMP ShellFileIcon::Load(const wchar_t* fileName, DWORD /*mode*/)
{
    if (!fileName)
        return E_POINTER;
    lstrcpynW(path, fileName, MAX_PATH);
    return S_OK;
}

// There is no location to give: the picture is drawn on request, and changes as the download goes on.
STDMETHODIMP ShellFileIcon::GetIconLocation(UINT /*requestFlags*/, wchar_t* iconFile, UINT /*capacity*/,
                                            int* index, UINT* flags)
{
    if (!iconFile || !index || !flags)
        return E_POINTER;
    *flags = GIL_NOTFILENAME | GIL_DONTCACHE;
    return S_OK;
}

STDMETHODIMP ShellFileIcon::Extract(const wchar_t* /*iconFile*/, UINT /*index*/, HICON* largeIcon,
                                    HICON* smallIcon, UINT sizes)
{
    if (!IsPlaceholderName(path))
        return E_NOTIMPL;

    UniqueIcon large;
    UniqueIcon small;
    const HRESULT result = GuardCom([&] {
        // The sizes only choose the variants. When they are equal, the small picture serves as both.
        const bool distinct = LOWORD(sizes) != HIWORD(sizes);
        if (largeIcon)
            large = BuildPlaceholderIcon(path, distinct);
        if (smallIcon)
            small = large && !distinct ? UniqueIcon{DuplicateIcon(nullptr, large.get())}
                                       : BuildPlaceholderIcon(path, false);
        return (largeIcon && !large) || (smallIcon && !small) ? E_FAIL : S_OK;
    });

    if (largeIcon)
        *largeIcon = result == S_OK ? large.release() : nullptr;
    if (smallIcon)
        *smallIcon = result == S_OK ? small.release() : nullptr;
    return result;
}

} // namespace tessel
