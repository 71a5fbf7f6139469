#pragma once

#include <string>

namespace tessel::test {

// The library's most recent line through LogCategory, as "mask: text".
extern std::wstring LastCategoryLine;

} // namespace tessel::test
