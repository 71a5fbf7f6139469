#pragma once

#include "fs/util/file_handle.h"

namespace tessel {

class FolderHandle : public ContentlessHandle {
public:
    explicit FolderHandle(std::wstring path) : ContentlessHandle(std::move(path)) {}

    bool Delete(bool recursive) override;
    // Creates missing parents too; an existing folder is a success.
    bool Create() override;
    HandleType GetType() const override { return HandleType::Folder; }
};

// Deletes all it can, read-only files included, and is true when the folder itself is gone. Junctions and
// links are removed without a look at their targets. An empty path and a bare drive letter are refused.
bool DeleteFolderTree(const std::wstring& path);

} // namespace tessel
