#include "support/library_seams.h"

#include "core/log_category.h"
#include "core/module_instance.h"
#include "util/string/strfmt.h"

namespace tessel {

HINSTANCE ModuleInstance = nullptr;
std::wstring test::LastCategoryLine;

void LogCategory(std::uint32_t categoryMask, const wchar_t* format, ...) noexcept
{
    va_list args;
    va_start(args, format);
    test::LastCategoryLine =
        FormatToWideString(L"%#x: %s", categoryMask, AllocFormatWide(format, args).get());
    va_end(args);
}

} // namespace tessel
