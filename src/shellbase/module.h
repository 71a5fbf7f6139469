#pragma once

#include "core/module_instance.h"

#include <atomic>

namespace tessel {

// This DLL's file. Set by SetUpModule, which runs before any COM object exists, and only read afterwards.
extern std::wstring ModulePath;

// The hive of the log and share switches and of the menu's registration. DllInstall may move it from
// HKEY_CURRENT_USER to HKEY_LOCAL_MACHINE, and nothing moves it back.
extern std::atomic<HKEY> RegistryRoot;

extern std::atomic<std::int32_t> ObjectCount;

// The work that is too heavy for DllMain. It runs once; a thread that finds it under way waits.
void SetUpModule();

std::wstring PathBesideModule(const wchar_t* fileName);

// This DLL, found from an address inside it; null on failure.
HMODULE GetThisModule() noexcept;
// Keeps it loaded until the process ends, whoever asks to free it.
bool PinThisModule() noexcept;

// Counts as one live object of the module. Each change of the count is also when the log switch is read.
class RefCountedObject {
public:
    RefCountedObject() noexcept;
    ~RefCountedObject();
    RefCountedObject(const RefCountedObject&) = delete;
    RefCountedObject& operator=(const RefCountedObject&) = delete;
};

} // namespace tessel
