#pragma once

// Stands in for what NTFS does and Wine 8 does not. On real Windows none of this redirects anything.

#include "support/redirect.h"

namespace tessel::test {

bool RunningOnWine();

// Lets the module list streams and see pending deletions. It must not have asked for either yet.
Redirect CorrectFileQueries(HMODULE module);

// Makes the module's attribute queries and opens refuse a long path that lacks "\\?\", as Windows does.
std::vector<Redirect> EnforceMaxPath(HMODULE module);

// While one exists, a file that this program deletes reads as delete-pending through its open handles.
class PendingDeletes {
public:
    PendingDeletes();
    ~PendingDeletes();

private:
    Redirect deleteFile;
};

// A junction, as far as this program's searches, attribute queries and deletions can tell.
class Junction {
public:
    Junction(std::wstring link, std::wstring target);

private:
    std::wstring Resolve(const std::wstring& path) const;
    void Mark(const wchar_t* name, DWORD& attributes) const;

    std::wstring link;
    std::wstring target;
    std::vector<Redirect> redirects;
};

} // namespace tessel::test
