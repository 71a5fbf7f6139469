#include "shellbase/record_stream.h"

#include "bencode/alloc_regime.h"
#include "bencode/tokenizer.h"
#include "fs/util/stream_handle.h"
#include "util/paths.h"

namespace tessel {
namespace {

// Real records have a few dozen bytes. Anyone who can write the file can make one as large as the disk.
constexpr std::uint32_t MaxRecordSize = 1 << 20;
// The size alone does not bound the cost: a token of one byte can take hundreds in memory.
constexpr int MaxRecordTokens = 4096;

class RecordParser final : public BencParser {
public:
    using BencParser::BencParser;

    BencToken NextToken(std::string_view& text) override
    {
        text = {};
        return ++tokens <= MaxRecordTokens ? BencParser::NextToken(text) : BencToken::Error;
    }

private:
    int tokens = 0;
};

BencodedDict ParseRecord(StreamHandle& stream)
{
    BencodedDict record;
    const auto size = static_cast<std::uint32_t>(stream.GetSize());
    if (size == 0 || size > MaxRecordSize)
        return record;

    // The size wraps at 4 GiB. Asking for one byte more shows whether it was the whole truth.
    std::vector<char> bytes(size + 1);
    const std::uint32_t read = stream.Read(bytes.data(), size + 1);
    if (read > size)
        return record;

    RecordParser parser{bytes.data(), bytes.data() + read};
    BencEntity::AllocateMemRegime policy;
    BencEntity::ParseTree(record, parser, policy);
    return record;
}

} // namespace

PathVector StreamPath(const std::wstring& file, const wchar_t* streamName)
{
    return PathVector{ExtendLongPath(file + L'\\' + streamName)};
}

std::optional<BencodedDict> ReadRecordStream(const std::wstring& file,
                                             std::initializer_list<const wchar_t*> streamNames)
{
    for (const wchar_t* name : streamNames) {
        StreamHandle stream{StreamPath(file, name)};
        if (stream.Open(OpenMode::Read, false))
            return ParseRecord(stream);
    }
    return std::nullopt;
}

} // namespace tessel
