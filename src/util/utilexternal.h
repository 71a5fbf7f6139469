#pragma once

// Small questions put to Windows. Any thread may ask; a text that cannot be had is empty.

#include "core/stdafx.h"

namespace tessel {

// The account name of the calling thread's user, without a domain.
std::wstring GetCurrentUserName();

// One locale field of the user's first preferred UI language.
std::wstring GetPreferredUiLocaleInfo(LCTYPE field);

// The whole path of a module's file, however long; null means the host's executable.
std::wstring GetModulePath(HMODULE module);

bool NamedMutexExists(const std::wstring& name) noexcept;

} // namespace tessel
