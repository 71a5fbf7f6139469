#include "shellbase/class_factory.h"

#include "support/extension.h"
#include "support/testing.h"

namespace tessel::test {
namespace {

const struct Class {
    ClassIndex index;
    const wchar_t* dll;
    const IID& identity;
    const IID& other;
} Classes[] = {
    {MenuClass, MenuDllName, IID_IShellExtInit, IID_IContextMenu},
    {ServiceMenuClass, MenuDllName, IID_IShellExtInit, IID_IContextMenu},
    {IconClass, MenuDllName, IID_IExtractIconW, IID_IPersistFile},
    {ServiceIconClass, MenuDllName, IID_IExtractIconW, IID_IPersistFile},
    {ReadWriteClass, OverlayDllName, IID_IShellIconOverlayIdentifier, IID_IShellIconOverlayIdentifier},
    {ReadOnlyClass, OverlayDllName, IID_IShellIconOverlayIdentifier, IID_IShellIconOverlayIdentifier},
    {DoneClass, OverlayDllName, IID_IShellIconOverlayIdentifier, IID_IShellIconOverlayIdentifier},
};

// Calls something with an out-pointer that holds rubbish, and expects it cleared.
template <typename Call>
HRESULT Refusal(Call call)
{
    void* out = &call;
    const HRESULT result = call(&out);
    CHECK(out == nullptr);
    CHECK(call(nullptr) == E_POINTER);
    return result;
}

void CheckObjectsOf(IClassFactory& factory, const Class& served)
{
    CHECK(Refusal([&](void** out) { return factory.CreateInstance(&factory, IID_IUnknown, out); }) ==
          CLASS_E_NOAGGREGATION);
    CHECK(Refusal([&](void** out) { return factory.CreateInstance(nullptr, IID_IContextMenu2, out); }) ==
          E_NOINTERFACE);

    ComPtr<IUnknown> object, unknown, identity;
    REQUIRE(factory.CreateInstance(nullptr, served.other, &object) == S_OK);
    CHECK(Refusal([&](void** out) { return object->QueryInterface(IID_IPersist, out); }) == E_NOINTERFACE);
    CHECK(object->QueryInterface(IID_IUnknown, &unknown) == S_OK);
    CHECK(object->QueryInterface(served.identity, &identity) == S_OK);
    CHECK(unknown.Get() == identity.Get());
    CHECK(unknown.Reset() == 2);
    CHECK(identity.Reset() == 1);
    CHECK(object.Reset() == 0);
}

TEST_CASE("each DLL serves its own classes, by the rules of COM")
{
    for (const std::wstring name : {MenuDllName, OverlayDllName}) {
        const Extension dll{name};
        const auto getClassObject =
            FindExport<decltype(DllGetClassObject)>(dll.Module(), "DllGetClassObject");
        for (const Class& served : Classes) {
            CAPTURE(name + L' ' + ClassIdText(served.index));
            const CLSID id = ParseClassId(ClassIdText(served.index));
            const HRESULT refusal =
                Refusal([&](void** out) { return getClassObject(id, served.other, out); });
            CHECK(refusal == (served.dll == name ? E_NOINTERFACE : CLASS_E_CLASSNOTAVAILABLE));
            if (served.dll != name)
                continue;

            ComPtr<IClassFactory> factory, second;
            REQUIRE(getClassObject(id, IID_IClassFactory, &factory) == S_OK);
            REQUIRE(getClassObject(id, IID_IUnknown, &second) == S_OK);
            CHECK(factory.Get() != second.Get());
            CHECK(factory->LockServer(TRUE) == S_OK);
            CheckObjectsOf(*factory.Get(), served);
            CHECK(factory.Reset() == 0);
        }
    }
}

TEST_CASE("a DLL stays loaded once it has served a class, but not for an install")
{
    for (const Class& served : Classes) {
        CAPTURE(ClassIdText(served.index));
        Extension dll{served.dll};
        dll.AllowPinning();
        dll.Create<IUnknown>(served.index, IID_IUnknown);
        CHECK(!dll.Unload());
    }
    for (const wchar_t* name : {MenuDllName, OverlayDllName}) {
        Extension dll{name};
        dll.AllowPinning();
        CHECK(dll.Install(true) == S_OK);
        CHECK(dll.Install(false) == S_OK);
        CHECK(dll.Unload());
    }
}

TEST_CASE("an object is counted while it lives, and a refused or failed one is not left behind")
{
    struct Throwing : ComObject<IUnknown> {
        Throwing() { throw std::logic_error{"no"}; }
        IUnknown* FindInterface(REFIID) noexcept override { return this; }
    };

    ComPtr<IClassFactory> factory;
    CHECK(CreateObject<ClassFactory<Throwing>>(IID_IMarshal, &factory) == E_NOINTERFACE);
    REQUIRE(CreateObject<ClassFactory<Throwing>>(IID_IClassFactory, &factory) == S_OK);
    CHECK(Refusal([&](void** out) { return factory->CreateInstance(nullptr, IID_IUnknown, out); }) == E_FAIL);
    CHECK(ObjectCount == 1);
    factory.Reset();
    CHECK(ObjectCount == 0);
}

TEST_CASE("both DLLs tell their version")
{
    for (const wchar_t* name : {MenuDllName, OverlayDllName}) {
        const Extension dll{name};
        const auto getVersion = FindExport<HRESULT WINAPI(int*)>(dll.Module(), "GetExtVersion");
        int version = 0;
        CHECK(getVersion(&version) == S_OK);
        CHECK(version == 2);
        CHECK(getVersion(nullptr) == E_POINTER);
    }
}

} // namespace
} // namespace tessel::test
