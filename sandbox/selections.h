#pragma once

// Data objects, which is how a host tells a menu handler what is selected.

#include "core/stdafx.h"

#include <objidl.h>
#include <wrl/client.h>

namespace tessel::sandbox {

using Microsoft::WRL::ComPtr;

// The shell's own, for items that exist in one folder.
ComPtr<IDataObject> ShellSelection(const std::vector<std::wstring>& paths);

// For everything the shell's will not do: any paths, any number, or any bytes as the CF_HDROP block. An
// empty block makes GetData fail. It also counts the references and the media that are still out.
class ListSelection final : public IDataObject {
public:
    explicit ListSelection(const std::vector<std::wstring>& paths);
    ListSelection(const ListSelection&) = delete;
    ListSelection& operator=(const ListSelection&) = delete;

    STDMETHODIMP QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override;

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

    std::string block;
    ULONG references = 0; // one for each holder of the object, and one for each medium

private:
    std::vector<HGLOBAL> handedOut;
};

// A DROPFILES header and the list's bytes as they are.
std::string DropBlock(bool wide, std::string_view list);

} // namespace tessel::sandbox
