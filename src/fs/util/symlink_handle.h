#pragma once

#include "fs/util/file_handle.h"

namespace tessel {

// A symbolic link. It remembers a target but never puts a link on disk.
class SymlinkHandle : public ContentlessHandle {
public:
    explicit SymlinkHandle(std::wstring path) : ContentlessHandle(std::move(path)) {}

    // `data` is the target as NUL-terminated wide text; returns its length in characters.
    std::uint32_t Write(const void* data, std::uint32_t /*count*/) override
    {
        const HandleLock guard{*this};
        target = data ? static_cast<const wchar_t*>(data) : L"";
        return static_cast<std::uint32_t>(target.size());
    }

    bool Create() override { return true; }
    HandleType GetType() const override { return HandleType::Symlink; }

private:
    std::wstring target;
};

} // namespace tessel
