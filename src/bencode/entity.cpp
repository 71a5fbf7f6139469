#include "bencode/entity.h"

#include <cstring>
#include <utility>

namespace tessel {
namespace {

// How far two keys run alike and without a NUL, in whole words. strncmp may go byte by byte, and a record
// full of long, similar keys has each of them compared some twenty times.
std::size_t SkipEqualWords(const char* a, const char* b, std::size_t size)
{
    constexpr std::uint64_t LowBits = 0x0101010101010101;
    constexpr std::uint64_t HighBits = 0x8080808080808080;
    std::size_t skipped = 0;
    for (std::uint64_t word = 0; size - skipped >= sizeof word; skipped += sizeof word) {
        std::memcpy(&word, a + skipped, sizeof word);
        const bool holdsNul = (word - LowBits) & ~word & HighBits;
        if (holdsNul || std::memcmp(&word, b + skipped, sizeof word) != 0)
            break;
    }
    return skipped;
}

} // namespace

BencEntity::BencEntity(BencEntity&& other) noexcept
    : payload(std::exchange(other.payload, {})), type(std::exchange(other.type, BencType::Empty))
{
}

BencEntity& BencEntity::operator=(BencEntity&& other) noexcept
{
    // Taken first, because `other` may be nested in this value.
    BencEntity taken{std::move(other)};
    std::swap(payload, taken.payload);
    std::swap(type, taken.type);
    return *this;
}

BencEntity BencEntity::MakeInteger(BencType type, std::int64_t number) noexcept
{
    return {type, {.integer = number}};
}

BencEntity BencEntity::MakeString(std::unique_ptr<ByteBuffer> bytes) noexcept
{
    return {BencType::String, {.string = bytes.release()}};
}

BencEntity BencEntity::MakeList()
{
    return {BencType::List, {.list = new BencList}};
}

BencEntity BencEntity::MakeDict()
{
    return {BencType::Dict, {.dict = new BencDictMap}};
}

void BencEntity::Clear() noexcept
{
    BencContainer* doomed = nullptr;
    Release(doomed);
    while (doomed) {
        BencContainer* container = std::exchange(doomed, doomed->nextDoomed);
        if (container->type == BencType::List) {
            const std::unique_ptr<BencList> list{static_cast<BencList*>(container)};
            for (BencEntity& item : list->items)
                item.Release(doomed);
        } else {
            const std::unique_ptr<BencDictMap> dict{static_cast<BencDictMap*>(container)};
            for (auto& [key, value] : *dict)
                value.Release(doomed);
        }
    }
}

// Empties this value. A container is not freed here but put on the `doomed` chain.
void BencEntity::Release(BencContainer*& doomed) noexcept
{
    if (type == BencType::String)
        delete payload.string;
    else if (type == BencType::List)
        payload.list->nextDoomed = std::exchange(doomed, payload.list);
    else if (type == BencType::Dict)
        payload.dict->nextDoomed = std::exchange(doomed, payload.dict);
    payload = {};
    type = BencType::Empty;
}

std::size_t BencEntity::ListSize() const
{
    return type == BencType::List ? payload.list->items.size() : 0;
}

const BencEntity* BencEntity::ListItem(std::size_t index) const
{
    return &payload.list->items[index];
}

BencEntity* BencEntity::AppendItem(BencEntity&& value)
{
    std::vector<BencEntity>& items = payload.list->items;
    if (items.size() == items.capacity())
        items.reserve(GrownCapacity(items.capacity(), items.size() + 1));
    return &items.emplace_back(std::move(value));
}

const BencEntity* BencEntity::Lookup(const char* key) const
{
    if (!IsDict())
        return nullptr;
    const auto entry = Entries().find(std::string_view{key});
    return entry == Entries().end() ? nullptr : &entry->second;
}

const BencodedDict* BencEntity::AsDict() const
{
    static_assert(sizeof(BencodedDict) == sizeof(BencEntity), "any dictionary must pass for a BencodedDict");
    return IsDict() ? static_cast<const BencodedDict*>(this) : nullptr;
}

bool BencKeyOrder::Less(std::string_view a, std::string_view b)
{
    const std::size_t shared = std::min(a.size(), b.size());
    const std::size_t same = SkipEqualWords(a.data(), b.data(), shared);
    const int order = same == shared ? 0 : std::strncmp(a.data() + same, b.data() + same, shared - same);
    return order != 0 ? order < 0 : a.size() < b.size();
}

std::pair<BencDictEntry*, bool> BencDictMap::Emplace(std::string_view key, BencEntity&& value)
{
    ByteBuffer ownKey;
    ownKey.Assign(key.data(), key.size());
    const auto [entry, inserted] = try_emplace(std::move(ownKey), std::move(value));
    return {&*entry, inserted};
}

std::int64_t BencodedDict::GetInt(const char* key) const
{
    const BencEntity* value = Lookup(key);
    return value ? value->GetInteger() : 0;
}

BencEntity* BencodedDict::SetInt(const char* key, std::int32_t value)
{
    return &Entries().Emplace(key, MakeInteger(BencType::Integer, value)).first->second;
}

} // namespace tessel
