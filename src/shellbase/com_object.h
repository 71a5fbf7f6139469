#pragma once

#include "shellbase/module.h"

#include <unknwn.h>

namespace tessel {

// The COM reference count. A plain integer: all classes are apartment-threaded.
class RefCounter : private RefCountedObject {
protected:
    ULONG refCount = 0;
};

// IUnknown for a class that implements the given interfaces. An object starts without references and
// deletes itself with its last.
template <typename... Interfaces>
class ComObject : public Interfaces..., private RefCounter {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = FindInterface(iid);
        if (!*object)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() final { return ++refCount; }

    STDMETHODIMP_(ULONG) Release() final
    {
        const ULONG left = --refCount;
        if (left == 0)
            delete this;
        return left;
    }

    virtual ~ComObject() = default;

private:
    // Null for an interface that the object lacks.
    virtual IUnknown* FindInterface(REFIID iid) noexcept = 0;
};

} // namespace tessel
