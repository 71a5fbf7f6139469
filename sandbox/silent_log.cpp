#include "core/log_category.h"

void tessel::LogCategory(std::uint32_t /*categoryMask*/, const wchar_t* /*format*/, ...) noexcept {}
