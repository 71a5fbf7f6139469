#include "shellbase/class_factory.h"

namespace tessel {

HRESULT GetClassObject(std::span<const ServedClass> classes, REFCLSID classId, REFIID iid,
                       void** factory) noexcept
{
    if (!factory)
        return E_POINTER;
    *factory = nullptr;
    return GuardCom([&] {
        SetUpModule();
        for (const ServedClass& served : classes) {
            // COM may unload us when an apartment closes. That would pull the code from under a command
            // worker, and each new load would leak the C++ runtime's start-up memory.
            if (classId == ClassIdGuid(served.classId))
                return PinThisModule() ? served.createFactory(iid, factory) : E_FAIL;
        }
        return CLASS_E_CLASSNOTAVAILABLE;
    });
}

} // namespace tessel
