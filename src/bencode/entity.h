#pragma once

#include "core/byte_buffer.h"

#include <cstdint>
#include <map>
#include <vector>

namespace tessel {

class BencDictMap;
class BencodedDict;
class IBencParser;
enum class BencToken;
struct BencContainer;
struct BencList;

enum class BencType : std::uint8_t {
    Empty = 0,
    Integer = 1,       // set by SetInt
    ParsedInteger = 2, // read by the parser; treated like Integer everywhere
    String = 3,
    List = 4,
    Dict = 5,
};

// A bencoded value, owning everything nested in it. A move leaves the source empty. Documents come from
// outside, so nothing here recurses: any depth is safe on any stack. One thread at a time.
class BencEntity {
public:
    class AllocRegime;
    class AllocateMemRegime;

    BencEntity() = default;
    BencEntity(BencEntity&& other) noexcept;
    BencEntity& operator=(BencEntity&& other) noexcept;
    ~BencEntity() { Clear(); }

    static BencEntity MakeString(std::unique_ptr<ByteBuffer> bytes) noexcept;
    // The UTF-8 form of the text.
    static BencEntity MakeText(const wchar_t* text);
    static BencEntity MakeList();

    void Clear() noexcept;

    BencType Type() const { return type; }
    bool IsInteger() const { return type == BencType::Integer || type == BencType::ParsedInteger; }
    bool IsDict() const { return type == BencType::Dict; }
    bool IsContainer() const { return type == BencType::List || IsDict(); }

    // A value of another type reads as 0, empty or null.
    std::int64_t GetInteger() const { return IsInteger() ? payload.integer : 0; }
    std::string_view GetBytes() const { return type == BencType::String ? payload.string->View() : ""; }
    // Decoded as UTF-8 and cut at the first NUL.
    std::wstring GetWideString() const;
    std::size_t ListSize() const;
    const BencEntity* Lookup(const char* key) const;
    const BencodedDict* AsDict() const;

    // Only for a list, and an index below its size.
    const BencEntity* ListItem(std::size_t index) const;
    BencEntity* AppendItem(BencEntity&& value);
    // Only for a dictionary.
    BencDictMap& Entries() { return *payload.dict; }
    const BencDictMap& Entries() const { return *payload.dict; }

    // Parses the list or dictionary that starts at `data` and returns where it ends. A malformed document
    // gives null and leaves `value` empty. May overwrite input; see BencParser. (parser.cpp)
    static char* Parse(char* data, BencEntity& value, char* end);
    static bool ParseTree(BencEntity& value, IBencParser& parser, AllocRegime& policy);
    // Read on until the container closes (`nested` is null) or another opens inside it.
    static bool ParseListItems(BencEntity& list, IBencParser& parser, AllocRegime& policy,
                               BencEntity*& nested);
    static bool ParseDictItems(BencEntity& dict, IBencParser& parser, AllocRegime& policy,
                               BencEntity*& nested);
    static bool SetFromToken(BencEntity& value, BencToken token, std::string_view text, AllocRegime& policy);

    enum class DumpStyle { Text = 0, Hex = 1, Hidden = 2 };
    // Both append to `out`: the wire form, and a JSON-like text for diagnostics. (writer.cpp)
    static void Serialize(ByteBuffer& out, const BencEntity& value);
    static void DumpText(ByteBuffer& out, const BencEntity& value, DumpStyle style = DumpStyle::Text);

protected:
    static BencEntity MakeInteger(BencType type, std::int64_t number) noexcept;
    static BencEntity MakeDict();

private:
    union Payload {
        std::int64_t integer;
        ByteBuffer* string;
        BencList* list;
        BencDictMap* dict;
    };

    BencEntity(BencType type, Payload payload) noexcept : payload(payload), type(type) {}
    void Release(BencContainer*& doomed) noexcept;

    Payload payload{};
    BencType type = BencType::Empty;
};

// Lets Clear queue the containers it has yet to free without needing stack or heap for it.
struct BencContainer {
    BencContainer* nextDoomed = nullptr;
    BencType type;
};

struct BencList : BencContainer {
    BencList() : BencContainer{.type = BencType::List} {}

    std::vector<BencEntity> items;
};

// Ascending raw bytes, as bencoding demands, except that behind a shared NUL only the length counts.
struct BencKeyOrder {
    using is_transparent = void;

    static bool Less(std::string_view a, std::string_view b);
    bool operator()(const ByteBuffer& a, const ByteBuffer& b) const { return Less(a.View(), b.View()); }
    bool operator()(const ByteBuffer& a, std::string_view b) const { return Less(a.View(), b); }
    bool operator()(std::string_view a, const ByteBuffer& b) const { return Less(a, b.View()); }
};

using BencDictEntry = std::pair<const ByteBuffer, BencEntity>;

class BencDictMap : public BencContainer, public std::map<ByteBuffer, BencEntity, BencKeyOrder> {
public:
    BencDictMap() : BencContainer{.type = BencType::Dict} {}

    // Returns the key's entry and whether it is new. A present key keeps its value, and the caller its own.
    std::pair<BencDictEntry*, bool> Emplace(std::string_view key, BencEntity&& value);
};

// A value that starts as an empty dictionary. It adds accessors but no data.
class BencodedDict : public BencEntity {
public:
    BencodedDict() : BencEntity(MakeDict()) {}

    // A missing key, or one of another type, reads as 0 or empty.
    std::int64_t GetInt(const char* key) const;
    std::int64_t GetStatus() const { return GetInt(StatusKey); }
    std::wstring GetOwnerName() const;

    // Both return the stored value, which is the old one when the key was present.
    BencEntity* SetInt(const char* key, std::int32_t value);
    BencEntity* SetPath(const wchar_t* path);

    static constexpr const char* StatusKey = "xqv_status";
};

} // namespace tessel
