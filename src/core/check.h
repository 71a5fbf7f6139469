#pragma once

namespace tessel {

[[noreturn]] void FailInternalCheck(const char* file, int line) noexcept;

} // namespace tessel

// Ends the process, in every build. That process is the user's desktop, so input must never reach one.
#define TESSEL_CHECK(condition) ((condition) ? void() : ::tessel::FailInternalCheck(__FILE__, __LINE__))
