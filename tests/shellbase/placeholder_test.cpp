#include "shellbase/placeholder.h"

#include "sandbox/app_data.h"
#include "support/testing.h"

namespace tessel::test {
namespace {

TEST_CASE("progress is cut down to steps of five and capped")
{
    const TempFolder temp;
    const struct {
        int stored, shown;
    } cases[] = {{0, 0},         {4, 0},   {5, 5},   {99, 95},     {101, 100},
                 {INT_MAX, 100}, {-1, -1}, {-2, -1}, {INT_MIN, -1}};
    for (auto [stored, shown] : cases) {
        CAPTURE(stored);
        CHECK(GetPlaceholderStatus(MakePlaceholder(temp / L"a.ctvx", stored)).progress == shown);
    }
}

TEST_CASE("the first stream that opens decides")
{
    const std::string raw = "\x2D\0\0\0\0\0\0\0"s;
    const char* const none = "-";
    const struct {
        std::string current, alternate, raw;
        int progress;
        bool isFolder;
    } cases[] = {
        {none, none, none, -1, false},
        {"d10:xqv_statusi10e8:xqv_typei2ee", "d10:xqv_statusi20ee", raw, 10, true},
        {none, "d10:xqv_statusi20e8:xqv_typei3ee", raw, 20, false},
        {none, none, raw + "more", 45, false},
        {none, none, raw.substr(0, 4), -1, false},
        {none, none, "\xFE\xFF\xFF\xFF\0\0\0\0"s, -1, false},
        {"", "d10:xqv_statusi20ee", raw, -1, false},
        {"d10:xqv_status", none, raw, -1, false},
        {"d8:xqv_typei4294967298ee", none, none, -1, true},
        {"d10:xqv_status2:50e", none, none, 0, false},
        {"d10:xqv_statusi4294967295ee", none, none, -1, false},
        {"d10:xqv_statusi10ee" + std::string(1 << 20, ' '), none, raw, -1, false},
    };
    for (const auto& row : cases) {
        CAPTURE(&row - cases);
        const TempFolder temp;
        const std::wstring path = temp.AddFile(L"a.ctvx");
        for (const auto& [name, bytes] : {std::pair{L":com.corvane.Tessel", row.current},
                                          {L":com.brindlewax.tessel", row.alternate},
                                          {L":XQVDOWN", row.raw}}) {
            if (bytes != none)
                WriteBytes(path + name, bytes);
        }
        const PlaceholderStatus status = GetPlaceholderStatus(path);
        CHECK(status.progress == row.progress);
        CHECK(status.isFolder == row.isFolder);
    }
}

} // namespace
} // namespace tessel::test
