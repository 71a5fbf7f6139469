#include "sandbox/costly_records.h"

namespace tessel::sandbox {
namespace {

constexpr std::size_t RecordSize = 1 << 20;
// Leaves room for the few bytes around it.
constexpr std::size_t LongestText = RecordSize - 32;

std::string Encoded(const std::string& text)
{
    return std::to_string(text.size()) + ':' + text;
}

std::string Repeated(const std::string& piece, std::size_t size)
{
    std::string bytes;
    while (bytes.size() + piece.size() <= size)
        bytes += piece;
    return bytes;
}

// Dictionary entries whose keys differ only at their ends. Ascending, they make the search tree deepest.
std::string AlikeKeys(int count, std::size_t length)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += Encoded(std::string(length - 4, 'k') + std::to_string(1000 + i)) + "0:";
    return bytes;
}

// The owner is the one text that is decoded, which takes longest when it is not valid UTF-8.
std::string WithLongOwner(const std::string& entries)
{
    return "d" + entries + "5:owner" + Encoded(Repeated("\xE2\xFF", LongestText - entries.size())) + "e";
}

} // namespace

std::vector<CostlyRecord> CostlyRecords()
{
    return {
        {L"nested lists", Repeated("l", RecordSize)},
        {L"nested dictionaries", Repeated("d" + Encoded(std::string(506, 'k')), RecordSize)},
        {L"2,047 keys alike", "d" + AlikeKeys(2047, 506) + "e"},
        {L"one long key", "d" + Encoded(std::string(LongestText, 'k')) + "0:e"},
        {L"one long integer", "d4:typei" + std::string(LongestText, '0') + "ee"},
        {L"one long length", "d" + std::string(LongestText, '0') + ":0:e"},
        {L"a long owner", WithLongOwner("")},
        {L"a long owner and lists", WithLongOwner("1:x" + std::string(2045, 'l') + std::string(2045, 'e'))},
        {L"a long owner and keys", WithLongOwner(AlikeKeys(2046, 4))},
    };
}

std::string SingleStringRecord()
{
    return "d1:x" + Encoded(std::string(LongestText, 'x')) + "e";
}

} // namespace tessel::sandbox
