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
            if (classId == ClassIdGuid(served.classId))
                return served.createFactory(iid, factory);
        }
        return CLASS_E_CLASSNOTAVAILABLE;
    });
}

} // namespace tessel
