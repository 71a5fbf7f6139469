#pragma once

#include "core/stdafx.h"

namespace tessel {

// How the application that this DLL belongs to is installed. That decides which pipe gets the commands.
enum class InstallScope : std::int32_t {
    Undetermined = 0,
    PerUser = 1,
    PerMachine = 2, // as a Windows service
};

// Any thread. Once the scope is determined it stays, and settling it again reads nothing.
InstallScope CurrentInstallScope() noexcept;
void SettleInstallScope();

// The application's folder according to its uninstall entry in that hive, or an empty text.
std::wstring ReadInstallLocation(HKEY root);

} // namespace tessel
