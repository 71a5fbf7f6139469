#pragma once

#include "core/stdafx.h"

namespace tessel::sandbox {

// Creates the folders on the way. "file:stream" names an alternate data stream.
void WriteBytes(const std::wstring& path, std::string_view bytes);
// Empty for a missing file.
std::string ReadBytes(const std::wstring& path);
bool Exists(const std::wstring& path);
// The names in a folder, sorted.
std::vector<std::wstring> ListFolder(const std::wstring& folder);

// The path of a file in the folder of the running program, where the build puts the DLLs too.
std::wstring BesideProgram(const std::wstring& name);

// A new, empty folder that goes away with the object.
class TempFolder {
public:
    TempFolder();
    explicit TempFolder(std::wstring path);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::wstring& Path() const { return path; }
    std::wstring operator/(const std::wstring& name) const { return path + L'\\' + name; }
    // Both return the full path.
    std::wstring AddFile(const std::wstring& name, std::string_view bytes = "") const;
    std::wstring AddFolder(const std::wstring& name) const;

private:
    std::wstring path;
};

} // namespace tessel::sandbox
