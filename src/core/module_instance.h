#pragma once

#include "core/stdafx.h"

namespace tessel {

// A seam: the module that holds this code and its resources. The DLL defines it and sets it when it loads.
extern HINSTANCE ModuleInstance;

} // namespace tessel
