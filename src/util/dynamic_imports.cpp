#include "util/dynamic_imports.h"

#include "core/once.h"

#include <atomic>

namespace tessel {
namespace {

// Racing threads store the same address, so a race only repeats the look-up.
std::atomic<void*> TimeToSecondsSlot;

struct DynamicImport {
    const char* library;
    const char* function;
    std::atomic<void*>* slot;
};

constexpr DynamicImport DynamicImports[] = {
    {"ntdll.dll", "RtlTimeToSecondsSince1970", &TimeToSecondsSlot},
};

Once QueryFileLookUp;
void* QueryFileSlot;

void* FindFunction(HMODULE library, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(library, name));
}

} // namespace

bool LoadDynamicImports() noexcept
{
    bool complete = true;
    for (const auto& [libraryName, function, slot] : DynamicImports) {
        const HMODULE library = LoadLibraryA(libraryName);
        if (!library)
            return false;
        *slot = FindFunction(library, function);
        complete = complete && *slot != nullptr;
    }
    return complete;
}

TimeToSecondsFunction FindRtlTimeToSecondsSince1970() noexcept
{
    if (!TimeToSecondsSlot && !LoadDynamicImports())
        return nullptr;
    return reinterpret_cast<TimeToSecondsFunction>(TimeToSecondsSlot.load());
}

QueryFileFunction FindNtQueryInformationFile() noexcept
{
    QueryFileLookUp.Run([] {
        HMODULE ntdll = GetModuleHandleA("ntdll");
        if (!ntdll)
            ntdll = LoadLibraryA("ntdll");
        if (ntdll)
            QueryFileSlot = FindFunction(ntdll, "NtQueryInformationFile");
    });
    return reinterpret_cast<QueryFileFunction>(QueryFileSlot);
}

} // namespace tessel
