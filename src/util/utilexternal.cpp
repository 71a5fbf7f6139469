#include "util/utilexternal.h"

#include "core/unique_handle.h"

namespace tessel {

std::wstring GetCurrentUserName()
{
    wchar_t name[256];
    DWORD size = ARRAYSIZE(name);
    return GetUserNameW(name, &size) ? name : L"";
}

std::wstring GetPreferredUiLocaleInfo(LCTYPE field)
{
    ULONG count = 0;
    ULONG size = 0;
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0)
        return {};
    std::wstring names(size, L'\0');
    if (!GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size) || names[0] == L'\0')
        return {};

    wchar_t text[31];
    return GetLocaleInfoEx(names.c_str(), field, text, ARRAYSIZE(text)) > 0 ? text : L"";
}

std::wstring GetModulePath(HMODULE module)
{
    // A path that does not fit comes back cut, with the buffer's size as its length.
    for (DWORD size = MAX_PATH;; size *= 2) {
        std::wstring path(size, L'\0');
        path.resize(GetModuleFileNameW(module, path.data(), size));
        if (path.size() < size)
            return path;
    }
}

bool NamedMutexExists(const std::wstring& name) noexcept
{
    return static_cast<bool>(UniqueHandle{OpenMutexW(SYNCHRONIZE, FALSE, name.c_str())});
}

} // namespace tessel
