#pragma once

// Registration, on the installer's thread inside DllInstall. Each build writes the registry view of its
// own bitness.

#include "shellbase/class_ids.h"

namespace tessel {

inline constexpr wchar_t ClassesKeyPrefix[] = L"Software\\Classes\\";

// Below that prefix.
inline constexpr wchar_t ClassKeyFormat[] = L"CLSID\\%s";
inline constexpr wchar_t ServerKeyFormat[] = L"CLSID\\%s\\InprocServer32";

// One registry value to write.
struct RegistrationEntry {
    HKEY root;
    std::wstring keyFormat;
    std::wstring valueName; // empty for the key's default value
    std::uint32_t type;
    std::wstring formatArgument; // fills the "%s" of keyFormat; when empty, that is taken as it stands
    std::wstring data;
};

using RegistrationTable = std::vector<RegistrationEntry>;

// Seams: each DLL supplies these two. The table is made for the hive in force at the call. Unregistering
// ignores what it cannot delete, tells the shell, and is always true.
RegistrationTable GetRegistrationEntries();
bool UnregisterServer();

// Unregisters, then writes the table. Stops at the first failure and leaves what it has written.
bool RegisterServer();

// What the hooks have in common.
std::wstring GetVersionText();
void AddClassEntries(RegistrationTable& table, HKEY root, ClassIdIndex classId, const std::wstring& name);
// Points a key of the shell at one of our classes.
void AddHandlerEntry(RegistrationTable& table, HKEY root, const std::wstring& key, ClassIdIndex classId);
// In the given order, which matters: a key that still has subkeys stays.
void DeleteClassKeys(HKEY root, ClassIdIndex classId,
                     std::initializer_list<const wchar_t*> keyFormats = {ServerKeyFormat, ClassKeyFormat});
void NotifyAssociationsChanged() noexcept;

} // namespace tessel
