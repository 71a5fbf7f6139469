#include "util/resource_data.h"

#include <utility>

namespace tessel {

ResourceData::ResourceData(HMODULE module, WORD id, const wchar_t* type)
{
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!found) {
        status = NotFound;
        return;
    }
    resource = LoadResource(module, found);
    if (!resource)
        return;
    size = SizeofResource(module, found);
    if (size == 0) {
        status = Empty;
        return;
    }
    data = static_cast<const std::uint8_t*>(LockResource(resource));
    status = Ready;
}

void ResourceData::Release()
{
    data = nullptr;
    size = 0;
    if (resource)
        FreeResource(std::exchange(resource, nullptr));
}

} // namespace tessel
