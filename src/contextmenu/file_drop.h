#pragma once

#include "core/stdafx.h"

#include <objidl.h>

namespace tessel {

// The selected paths, as the CF_HDROP medium of the host's data object.
class FileDrop {
public:
    FileDrop() = default;
    ~FileDrop() { Release(); }
    FileDrop(const FileDrop&) = delete;
    FileDrop& operator=(const FileDrop&) = delete;

    // Gives up the earlier list first, so a failure leaves none. Returns what GetData did.
    HRESULT Fetch(IDataObject& source);
    void Release() noexcept;

    bool HasHandle() const { return medium.hGlobal != nullptr; }
    // Whole, and in the host's order. Empty without a list.
    const std::vector<std::wstring>& Paths() const { return paths; }

private:
    STGMEDIUM medium{};
    std::vector<std::wstring> paths;
};

} // namespace tessel
