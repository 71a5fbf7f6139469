#pragma once

#include "util/string/formatter.h"

namespace tessel {

// Walk a format, until it ends or the output is full.
void FormatNarrow(Formatter& formatter, const char* format, va_list args);
void FormatWide(Formatter& formatter, const wchar_t* format, va_list args);

} // namespace tessel
