#pragma once

// Functions of ntdll that are found by name at run time. Any thread may call these.

#include "core/stdafx.h"

#include <winternl.h>

namespace tessel {

// Fills the slots of the import table. True when everything was found. A failure is not remembered: the
// next caller that meets an empty slot tries again.
bool LoadDynamicImports() noexcept;

// Each of these is null when the function cannot be found.
using TimeToSecondsFunction = BOOLEAN(NTAPI*)(const LARGE_INTEGER* time, ULONG* seconds);
TimeToSecondsFunction FindRtlTimeToSecondsSince1970() noexcept;

// Looked up once; a failure stays for the life of the process.
using QueryFileFunction = decltype(&NtQueryInformationFile);
QueryFileFunction FindNtQueryInformationFile() noexcept;

} // namespace tessel
