#pragma once

// The common header of all code that talks to Windows.

// Ahead of windows.h, which would bring in the older Winsock declarations.
#include <winsock2.h>

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/check.h"
#include "core/product.h"
