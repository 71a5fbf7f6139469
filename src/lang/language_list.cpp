#include "lang/language_list.h"

#include "util/string/convert.h"
#include "util/utilexternal.h"

#include <algorithm>
#include <cstring>

namespace tessel {

std::vector<LangEntry> LanguageList;

namespace {

constexpr std::int32_t NoCode = -1;

// Letters beyond the fourth are dropped.
std::int32_t PackCode(std::string_view letters)
{
    std::int32_t code = 0;
    letters.copy(reinterpret_cast<char*>(&code), sizeof code);
    return code;
}

} // namespace

void BuildLanguageList(const ZipArchive& archive)
{
    LanguageList = {{"English", EnglishCode, {}}};
    for (const std::wstring& file : archive.entryNames) {
        const std::string utf8 = Utf8FromWide(file);
        const std::size_t mark = utf8.find('!');
        if (mark == std::string::npos)
            continue;

        const std::string_view rest = std::string_view{utf8}.substr(mark + 1);
        LangEntry entry{{}, rest.empty() ? NoCode : PackCode(rest.substr(0, rest.find('.'))), file};
        utf8.copy(entry.name, std::min(mark, sizeof entry.name - 1));
        LanguageList.push_back(std::move(entry));
    }
    std::ranges::sort(LanguageList, LangEntryNameLess);
}

bool LangEntryNameLess(const LangEntry& a, const LangEntry& b)
{
    return std::strcmp(a.name, b.name) < 0;
}

void GetSystemUiLanguageCodes(std::int32_t& full, std::int32_t& language)
{
    const std::string languageName = Utf8FromWide(GetPreferredUiLocaleInfo(LOCALE_SISO639LANGNAME));
    const std::string countryName = Utf8FromWide(GetPreferredUiLocaleInfo(LOCALE_SISO3166CTRYNAME));
    // Cut to two letters it would name another language: Konkani, "kok", is not Korean.
    if (languageName.size() > 2) {
        full = language = EnglishCode;
        return;
    }
    language = PackCode(languageName);
    full = language | PackCode(countryName.substr(0, 2)) << 16;
}

} // namespace tessel
