#include "bencode/alloc_regime.h"
#include "bencode/entity.h"
#include "bencode/tokenizer.h"

#include <charconv>

namespace tessel {
namespace {

// What strtoll would answer, without reading on behind the token, where the input may already have ended.
std::int64_t ToInteger(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);

    std::int64_t number = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc::result_out_of_range)
        return text.starts_with('-') ? INT64_MIN : INT64_MAX;
    return number;
}

// Gives back the room that doubling left over.
void Trim(std::vector<BencEntity>& items)
{
    if (items.size() > MinimumCapacity)
        items.shrink_to_fit();
}

} // namespace

char* BencEntity::Parse(char* data, BencEntity& value, char* end)
{
    BencParser parser{data, end};
    AllocateMemRegime policy;
    return ParseTree(value, parser, policy) ? parser.Cursor() : nullptr;
}

bool BencEntity::ParseTree(BencEntity& value, IBencParser& parser, AllocRegime& policy)
{
    value.Clear();
    BencEntity root;
    std::string_view text;
    const BencToken first = parser.NextToken(text);
    if (first != BencToken::ListStart && first != BencToken::DictStart)
        return false;
    SetFromToken(root, first, text, policy);

    // Only the innermost container grows, so the pointers to the outer ones stay valid.
    std::vector<BencEntity*> open;
    open.reserve(MinimumCapacity);
    open.push_back(&root);
    while (!open.empty()) {
        const auto parseItems = open.back()->type == BencType::List ? ParseListItems : ParseDictItems;
        BencEntity* nested = nullptr;
        if (!parseItems(*open.back(), parser, policy, nested))
            return false;
        if (nested)
            open.push_back(nested);
        else
            open.pop_back();
    }
    value = std::move(root);
    return true;
}

bool BencEntity::ParseListItems(BencEntity& list, IBencParser& parser, AllocRegime& policy,
                                BencEntity*& nested)
{
    for (nested = nullptr; !nested;) {
        std::string_view text;
        const BencToken token = parser.NextToken(text);
        if (token == BencToken::End) {
            Trim(list.payload.list->items);
            break;
        }

        BencEntity item;
        if (!SetFromToken(item, token, text, policy))
            return false;
        BencEntity* stored = list.AppendItem(std::move(item));
        if (stored->IsContainer())
            nested = stored;
    }
    return true;
}

bool BencEntity::ParseDictItems(BencEntity& dict, IBencParser& parser, AllocRegime& policy,
                                BencEntity*& nested)
{
    for (nested = nullptr; !nested;) {
        std::string_view key;
        const BencToken keyToken = parser.NextToken(key);
        if (keyToken != BencToken::String)
            return keyToken == BencToken::End;

        std::string_view text;
        const BencToken token = parser.NextToken(text);
        BencEntity value;
        if (!SetFromToken(value, token, text, policy))
            return false;
        const auto [entry, inserted] = dict.Entries().Emplace(policy.NewKey(key)->View(), std::move(value));
        if (!inserted)
            return false;
        if (entry->second.IsContainer())
            nested = &entry->second;
    }
    return true;
}

bool BencEntity::SetFromToken(BencEntity& value, BencToken token, std::string_view text, AllocRegime& policy)
{
    switch (token) {
    case BencToken::Integer: value = MakeInteger(BencType::ParsedInteger, ToInteger(text)); return true;
    case BencToken::String: value = MakeString(policy.NewString(text)); return true;
    case BencToken::ListStart: value = MakeList(); return true;
    case BencToken::DictStart: value = MakeDict(); return true;
    default: return false;
    }
}

} // namespace tessel
