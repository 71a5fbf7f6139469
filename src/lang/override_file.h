#pragma once

// Lets a translator try texts without a build. The file's lines alternate: an English text, then its
// translation, or "?" to keep the current one.

#include "core/byte_buffer.h"

namespace tessel {

// Applies the file, if there is one, and writes a report to the host executable's path plus ".log".
void LoadLangOverrideFile(const wchar_t* path);

struct LangReport {
    ByteBuffer text;
    std::string_view lastHeader;
};

// Appends the text as a line that can be pasted into an override file, under the header if that is new.
void AppendLangReportEntry(LangReport& report, std::string_view header, std::wstring_view text);

} // namespace tessel
