#pragma once

#include "core/stdafx.h"

#include <functional>
#include <optional>

namespace tessel::test {

// Runs the function on a thread that ends where the module would end the process. Returns what went to the
// standard error stream if that happened.
std::optional<std::string> CatchInternalCheck(HMODULE module, const std::function<void()>& function);

} // namespace tessel::test
