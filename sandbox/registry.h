#pragma once

#include "core/unique_handle.h"

#include <optional>

namespace tessel::sandbox {

// A registry key that starts empty and is deleted with the object.
class TempKey {
public:
    TempKey(HKEY root, std::wstring path, REGSAM view = KEY_WOW64_64KEY);
    ~TempKey();

    void Set(const wchar_t* name, DWORD number) const;
    void Set(const wchar_t* name, const std::wstring& text) const;
    void Set(const wchar_t* name, DWORD type, std::string_view bytes) const;
    void Remove(const wchar_t* name) const;

private:
    HKEY root;
    std::wstring path;
    REGSAM view;
    UniqueKey key;
};

// These read the view of this program's own bitness.
std::optional<std::wstring> ReadRegistryText(HKEY root, const std::wstring& path, const wchar_t* name = L"");
std::vector<std::wstring> ListSubkeys(HKEY root, const std::wstring& path);

} // namespace tessel::sandbox
