#pragma once

#include "util/zip_archive.h"

namespace tessel {

// A language code packs up to four letters, the first in the lowest byte: "de" is 0x6564.
inline constexpr std::int32_t EnglishCode = 0;

struct LangEntry {
    char name[32]; // UTF-8
    std::int32_t code;
    std::wstring file; // the archive entry; empty for English
};

// Sorted by name. Written only by the one-time set-up.
extern std::vector<LangEntry> LanguageList;

// Lists English and every entry that is named "<name>!<code>.txt".
void BuildLanguageList(const ZipArchive& archive);
bool LangEntryNameLess(const LangEntry& a, const LangEntry& b);

// The code of the user's preferred UI language, with and without its country.
void GetSystemUiLanguageCodes(std::int32_t& full, std::int32_t& language);

} // namespace tessel
