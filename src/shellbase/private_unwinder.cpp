// Only in the 32-bit DLLs, which unwind by tables that GCC's start-up code has to register. If the host has
// GCC's shared runtime loaded, that code registers them there instead of with the unwinder linked into the
// DLL, and the first exception ends the host. The linker routes its look-up here, where it finds nothing.

#include "core/stdafx.h"

namespace {

HMODULE WINAPI FindAnyModuleButLibgcc(const char* name)
{
    HMODULE module = nullptr;
    if (!name || !std::string_view{name}.starts_with("libgcc_s_"))
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, name, &module);
    return module;
}

} // namespace

// Takes the place of the import slot; see --wrap in cmake/extension.cmake.
decltype(&GetModuleHandleA)
    WrappedGetModuleHandleA asm("___wrap__imp__GetModuleHandleA@4") = FindAnyModuleButLibgcc;
