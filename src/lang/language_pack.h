#pragma once

// Fills UiStrings in the user's language, from a zip archive among the module's resources. Nothing here
// locks: the caller sees to it that the set-up runs once, and before any reader.

#include "core/malloc_ptr.h"
#include "util/zip_archive.h"

namespace tessel {

inline constexpr std::int32_t PreferredLanguage = -1;

extern bool UiStringsReady;

// English, then the preferred language's translation, then the translator's override file.
void SetUpUiStrings();
// The last two of those steps, for a packed language code; any negative one means the preferred language.
void LoadUiLanguage(std::int32_t code);

// Line k of the file translates every built-in text that equals line k of "english.txt".
void LoadTranslationFromArchive(ZipArchive& archive, const std::wstring& file);
// NUL-terminated; null when the entry cannot be read.
MallocPtr<wchar_t> ReadArchiveText(ZipArchive& archive, const std::wstring& entry);

} // namespace tessel
