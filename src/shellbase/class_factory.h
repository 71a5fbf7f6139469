#pragma once

#include "shellbase/class_ids.h"
#include "shellbase/com_object.h"
#include "shellbase/guard.h"

#include <span>

namespace tessel {

// Makes an object and hands out one of its interfaces; without that interface the object is gone again.
template <typename Object>
HRESULT CreateObject(REFIID iid, void** result) noexcept
{
    return GuardCom([&] {
        auto object = std::make_unique<Object>();
        const HRESULT outcome = object->QueryInterface(iid, result);
        if (SUCCEEDED(outcome))
            static_cast<void>(object.release()); // its reference count owns it now
        return outcome;
    });
}

template <typename Object>
class ClassFactory final : public ComObject<IClassFactory> {
public:
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        return outer ? CLASS_E_NOAGGREGATION : CreateObject<Object>(iid, object);
    }

    // There is nothing to lock: the DLL is pinned.
    STDMETHODIMP LockServer(BOOL /*lock*/) override { return S_OK; }

private:
    IUnknown* FindInterface(REFIID iid) noexcept override
    {
        return iid == IID_IUnknown || iid == IID_IClassFactory ? this : nullptr;
    }
};

// One row of a DLL's table of classes.
struct ServedClass {
    ClassIdIndex classId;
    HRESULT (*createFactory)(REFIID iid, void** factory) noexcept;
};

template <typename Object>
constexpr ServedClass Serve(ClassIdIndex classId)
{
    return {classId, CreateObject<ClassFactory<Object>>};
}

// The body of DllGetClassObject. Every call makes a new factory. Serving a class pins the DLL.
HRESULT GetClassObject(std::span<const ServedClass> classes, REFCLSID classId, REFIID iid,
                       void** factory) noexcept;

} // namespace tessel
