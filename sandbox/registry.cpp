#include "sandbox/registry.h"

#include "sandbox/support.h"
#include "util/registry.h"

namespace tessel::sandbox {

TempKey::TempKey(HKEY root, std::wstring keyPath, REGSAM view)
    : root(root), path(std::move(keyPath)), view(view)
{
    Require(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, key.put(),
                            nullptr) == ERROR_SUCCESS,
            L"create the key " + path);
    RegDeleteTreeW(key.get(), nullptr);
}

TempKey::~TempKey()
{
    RegDeleteKeyExW(root, path.c_str(), view, 0);
}

void TempKey::Set(const wchar_t* name, DWORD number) const
{
    Set(name, REG_DWORD, {reinterpret_cast<const char*>(&number), sizeof number});
}

void TempKey::Set(const wchar_t* name, const std::wstring& text) const
{
    Set(name, REG_SZ, {reinterpret_cast<const char*>(text.c_str()), (text.size() + 1) * sizeof(wchar_t)});
}

void TempKey::Set(const wchar_t* name, DWORD type, std::string_view bytes) const
{
    const auto* data = reinterpret_cast<const BYTE*>(bytes.data());
    Require(RegSetValueExW(key.get(), name, 0, type, data, static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS,
            L"set a value of " + path);
}

void TempKey::Remove(const wchar_t* name) const
{
    RegDeleteValueW(key.get(), name);
}

std::optional<std::wstring> ReadRegistryText(HKEY root, const std::wstring& path, const wchar_t* name)
{
    wchar_t text[2048];
    DWORD size = sizeof text;
    if (RegGetValueW(root, path.c_str(), name, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return text;
}

std::vector<std::wstring> ListSubkeys(HKEY root, const std::wstring& path)
{
    const UniqueKey key = OpenRegistryKey(root, path.c_str());
    std::vector<std::wstring> names;
    wchar_t name[256];
    for (DWORD index = 0; key && RegEnumKeyW(key.get(), index, name, ARRAYSIZE(name)) == ERROR_SUCCESS;
         ++index)
        names.emplace_back(name);
    return names;
}

} // namespace tessel::sandbox
