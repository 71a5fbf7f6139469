#pragma once

#include "core/critical_section.h"
#include "core/unique_handle.h"
#include "util/mem_stream.h"
#include "util/resource_data.h"

namespace tessel {

// A zip archive in memory. Reads from several threads take turns; nothing else may run beside them.
class ZipArchive {
public:
    // The outcome of the last Open or ReadEntry. Open passes on the status of a block that is not ready.
    enum Outcome : std::int32_t {
        Success = 0,
        NotLocated = 1,
        ReadFailed = 2,
        EntryUnusable = 3,
        NotAnArchive = 4,
    };

    // At most once.
    void Open(std::shared_ptr<DataContainer> block);
    // ASCII case and one leading '/' do not matter. True only for an entry that is whole and intact.
    bool ReadEntry(const std::wstring& name, std::vector<char>& out);

    std::int32_t status = Success;
    std::vector<std::wstring> entryNames; // in the archive's order

private:
    Outcome LocateAndRead(const wchar_t* name, std::vector<char>& out);

    std::shared_ptr<DataContainer> container;
    MemStream stream;
    Unique<unzFile, unzClose> handle;
    CriticalSection lock;
};

} // namespace tessel
