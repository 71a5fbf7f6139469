#pragma once

#include "contextmenu/gdiplus_user.h"
#include "shellbase/com_object.h"

#include <shlobj.h>

namespace tessel {

// The icon handler of placeholder files. Explorer calls Load, GetIconLocation and Extract, in that order, on
// the thread that made the object.
class ShellFileIcon final : public ComObject<IPersistFile, IExtractIconW> {
public:
    ~ShellFileIcon() override;

    STDMETHODIMP GetClassID(CLSID* classId) override { return classId ? E_NOTIMPL : E_POINTER; }
    STDMETHODIMP IsDirty() override { return E_NOTIMPL; }
    STDMETHODIMP Load(const wchar_t* fileName, DWORD mode) override;
    STDMETHODIMP Save(const wchar_t*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP SaveCompleted(const wchar_t*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCurFile(wchar_t** name) override { return name ? E_NOTIMPL : E_POINTER; }

    STDMETHODIMP GetIconLocation(UINT requestFlags, wchar_t* iconFile, UINT capacity, int* index,
                                 UINT* flags) override;
    STDMETHODIMP Extract(const wchar_t* iconFile, UINT index, HICON* largeIcon, HICON* smallIcon,
                         UINT sizes) override;

private:
    IUnknown* FindInterface(REFIID iid) noexcept override;

    GdiplusUser gdiplus;
    wchar_t path[MAX_PATH]{};
};

} // namespace tessel
