#include "lang/language_pack.h"

#include "core/module_instance.h"
#include "lang/lang_file.h"
#include "lang/language_list.h"
#include "lang/override_file.h"
#include "lang/ui_strings.h"
#include "util/paths.h"
#include "util/utilexternal.h"

#include <algorithm>
#include <bitset>

namespace tessel {

bool UiStringsReady = false;

namespace {

constexpr WORD LanguagePackResource = 111;

const LangEntry* FindLanguage(std::int32_t full, std::int32_t language)
{
    for (const std::int32_t code : {full, language}) {
        const auto entry = std::ranges::find(LanguageList, code, &LangEntry::code);
        if (entry != LanguageList.end())
            return &*entry;
    }
    return nullptr;
}

} // namespace

void SetUpUiStrings()
{
    PrepareBuiltinUiStrings();
    ResetUiStringsToEnglish();
    LoadUiLanguage(PreferredLanguage);
    UiStringsReady = true;
}

void LoadUiLanguage(std::int32_t code)
{
    std::int32_t full = code;
    std::int32_t language = code;
    if (code < 0)
        GetSystemUiLanguageCodes(full, language);

    ZipArchive archive;
    archive.Open(std::make_shared<ResourceData>(ModuleInstance, LanguagePackResource, L"BIN"));
    BuildLanguageList(archive);

    const LangEntry* chosen = FindLanguage(full, language);
    if (chosen && !chosen->file.empty())
        LoadTranslationFromArchive(archive, chosen->file);
    else
        ResetUiStringsToEnglish();

    LoadLangOverrideFile(ExtendLongPath(GetModulePath(nullptr) + L".lang.txt").c_str());
}

void LoadTranslationFromArchive(ZipArchive& archive, const std::wstring& file)
{
    const MallocPtr<wchar_t> translated = ReadArchiveText(archive, file);
    const MallocPtr<wchar_t> english = ReadArchiveText(archive, L"english.txt");
    if (!translated || !english)
        return;

    std::bitset<UiStringCount> matched;
    wchar_t* nextTranslated = translated.get();
    wchar_t* nextEnglish = english.get();
    while (*nextTranslated != L'\0' && *nextEnglish != L'\0') {
        std::wstring translation{UpToFirstNul(WithoutEndMarker(TakeLangLine(nextTranslated)))};
        ExpandAppNamePlaceholders(translation);
        const std::wstring_view original = WithoutEndMarker(TakeLangLine(nextEnglish));
        for (std::size_t id = 0; id < UiStringCount; ++id) {
            if (!matched[id] && BuiltinUiString(id) == original) {
                matched[id] = true;
                UiStrings[id] = translation;
            }
        }
    }
}

MallocPtr<wchar_t> ReadArchiveText(ZipArchive& archive, const std::wstring& entry)
{
    std::vector<char> bytes;
    if (!archive.ReadEntry(entry, bytes))
        return nullptr;

    const MallocPtr<char> terminated = TryAllocate<char>(bytes.size() + 1);
    TESSEL_CHECK(terminated);
    std::ranges::copy(bytes, terminated.get());
    return DecodeLangFile({terminated.get(), bytes.size() + 1});
}

} // namespace tessel
