#include "lang/override_file.h"

#include "fs/util/file_handle.h"
#include "lang/lang_file.h"
#include "lang/ui_strings.h"
#include "util/atomic_write.h"
#include "util/paths.h"
#include "util/utilexternal.h"

#include <bitset>

namespace tessel {
namespace {

constexpr std::string_view UnknownHeader =
    "*******\r\nList of unknown strings in the language file:\r\n*******\r\n";
constexpr std::string_view NotFoundHeader =
    "*******\r\nList of strings not found in the language file:\r\n*******\r\n";

// The first slot with this built-in text that no earlier line has claimed, or null.
std::wstring* ClaimSlot(std::wstring_view english, std::bitset<UiStringCount>& matched)
{
    for (std::size_t id = 0; id < UiStringCount; ++id) {
        if (!matched[id] && BuiltinUiString(id) == english) {
            matched[id] = true;
            return &UiStrings[id];
        }
    }
    return nullptr;
}

void ApplyOverrides(wchar_t* next, LangReport& report)
{
    std::bitset<UiStringCount> matched;
    std::wstring* target = nullptr;
    bool expectEnglish = true;
    while (*next != L'\0') {
        const std::wstring_view line = TakeLangLine(next);
        const std::wstring_view text = WithoutEndMarker(line);
        if (line.empty()) {
            expectEnglish = true;
            continue;
        }

        if (expectEnglish) {
            target = ClaimSlot(text, matched);
            if (!target)
                AppendLangReportEntry(report, UnknownHeader, text);
        } else if (target && text != L"?") {
            *target = UpToFirstNul(text); // as written: placeholders are not expanded here
        }
        expectEnglish = !expectEnglish;
    }
}

} // namespace

void LoadLangOverrideFile(const wchar_t* path)
{
    std::size_t size = 0;
    const MallocPtr<char> bytes = ReadWholeFile(path, &size);
    if (!bytes)
        return;

    LangReport report;
    ApplyOverrides(DecodeLangFile({bytes.get(), size}).get(), report);
    for (std::size_t id = 0; id < UiStringCount; ++id) {
        if (UiStrings[id] == BuiltinUiStrings[id])
            AppendLangReportEntry(report, NotFoundHeader, BuiltinUiString(id));
    }

    if (report.text.Length() != 0) {
        WriteFileAtomically(ExtendLongPath(GetModulePath(nullptr) + L".log").c_str(), report.text.Data(),
                            static_cast<std::uint32_t>(report.text.Length()));
    }
}

void AppendLangReportEntry(LangReport& report, std::string_view header, std::wstring_view text)
{
    ByteBuffer& out = report.text;
    if (header != report.lastHeader) {
        out.Append(out.Length() == 0 ? "" : "\r\n\r\n");
        out.Append(header);
        report.lastHeader = header;
    }

    char lastByte = '\0';
    for (const wchar_t unit : text) {
        switch (unit) {
        case L'\0': out.Append("||"); break;
        case L'\r': out.Append("\\r"); break;
        case L'\n': out.Append("\\n"); break;
        default: lastByte = static_cast<char>(unit); out.Append(&lastByte, 1);
        }
    }
    const bool endIsInvisible = lastByte == '\0' || lastByte == '\t' || lastByte == ' ';
    out.Append(endIsInvisible ? "*\r\n" : "\r\n");
}

} // namespace tessel
