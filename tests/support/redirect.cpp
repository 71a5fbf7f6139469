#include "support/redirect.h"

#include <cstring>
#include <stdexcept>

namespace tessel::test {
namespace {

template <typename T>
T* At(HMODULE module, std::uintptr_t offset)
{
    return reinterpret_cast<T*>(reinterpret_cast<std::byte*>(module) + offset);
}

void** FindImportSlot(HMODULE module, const char* function)
{
    const auto* headers = At<IMAGE_NT_HEADERS>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    const DWORD imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    for (const auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(module, imports); library->Name != 0; ++library) {
        void** slot = At<void*>(module, library->FirstThunk);
        for (const auto* name = At<std::uintptr_t>(module, library->OriginalFirstThunk); *name != 0;
             ++name, ++slot) {
            if (!IMAGE_SNAP_BY_ORDINAL(*name) &&
                std::strcmp(At<char>(module, *name + offsetof(IMAGE_IMPORT_BY_NAME, Name)), function) == 0)
                return slot;
        }
    }
    throw std::logic_error(std::string{"the module does not import "} + function);
}

} // namespace

Redirection::Redirection(HMODULE module, const char* function)
    : slot(FindImportSlot(module, function)), original(*slot)
{
}

void Redirection::PointAt(void* replacement) const
{
    DWORD protection = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    *slot = replacement;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

} // namespace tessel::test
