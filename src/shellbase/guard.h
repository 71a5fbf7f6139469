#pragma once

#include "core/stdafx.h"

#include <new>

namespace tessel {

// The barrier at every door into the DLL: an exception that got out would end the host.
template <typename Body>
HRESULT GuardCom(Body&& body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

// The same barrier where there is nobody to report to.
template <typename Body>
void GuardQuietly(Body&& body) noexcept
{
    GuardCom([&] {
        body();
        return S_OK;
    });
}

} // namespace tessel
