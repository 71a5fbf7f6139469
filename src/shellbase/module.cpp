#include "shellbase/module.h"

#include "core/once.h"
#include "shellbase/logger.h"
#include "util/utilexternal.h"

namespace tessel {

HINSTANCE ModuleInstance = nullptr;
std::wstring ModulePath;
std::atomic<HKEY> RegistryRoot = HKEY_CURRENT_USER;
std::atomic<std::int32_t> ObjectCount = 0;

namespace {

constexpr int ExtensionVersion = 2;

Once ModuleSetUp;

HMODULE FindThisModule(DWORD flags)
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | flags,
                       reinterpret_cast<const wchar_t*>(&ModuleInstance), &module);
    return module;
}

} // namespace

void SetUpModule()
{
    ModuleSetUp.Run([] {
        ModulePath = GetModulePath(ModuleInstance);
        StartLog();
    });
}

std::wstring PathBesideModule(const wchar_t* fileName)
{
    return ModulePath.substr(0, ModulePath.rfind(L'\\')) + L'\\' + fileName;
}

HMODULE GetThisModule() noexcept
{
    return FindThisModule(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT);
}

bool PinThisModule() noexcept
{
    return FindThisModule(GET_MODULE_HANDLE_EX_FLAG_PIN) != nullptr;
}

RefCountedObject::RefCountedObject() noexcept
{
    ++ObjectCount;
    RefreshLogSwitch();
}

RefCountedObject::~RefCountedObject()
{
    --ObjectCount;
    RefreshLogSwitch();
}

} // namespace tessel

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
        tessel::ModuleInstance = instance;
    else if (reason == DLL_PROCESS_DETACH)
        tessel::ShutdownLog(/*processExiting=*/reserved != nullptr);
    return TRUE;
}

STDAPI GetExtVersion(int* version)
{
    if (!version)
        return E_POINTER;
    *version = tessel::ExtensionVersion;
    return S_OK;
}

// Registration happens only through DllInstall, which can be told the scope.
STDAPI DllRegisterServer()
{
    return S_OK;
}

STDAPI DllUnregisterServer()
{
    return S_OK;
}
