#include "bencode/writer.h"

#include "util/string/formatter.h"
#include "util/string/strfmt.h"

namespace tessel {
namespace {

using DumpStyle = BencEntity::DumpStyle;

template <typename Number>
void AppendNumber(ByteBuffer& out, const char* format, Number number)
{
    char area[64];
    out.Append(area, FormatToBuffer(area, sizeof area, format, number));
}

std::string_view UpToNul(const ByteBuffer& key)
{
    return key.View().substr(0, key.View().find('\0'));
}

// Shows a tree to the writer in document order, with a stack of its own in place of recursion.
template <typename Writer>
void Walk(const BencEntity& root, Writer writer)
{
    struct OpenContainer {
        const BencEntity* container;
        std::size_t index;
        BencDictMap::const_iterator entry;
    };
    std::vector<OpenContainer> open;

    const auto enter = [&](const BencEntity& value) {
        writer.Value(value);
        if (value.IsContainer())
            open.push_back(
                {&value, 0, value.IsDict() ? value.Entries().begin() : BencDictMap::const_iterator{}});
    };

    for (enter(root); !open.empty();) {
        auto& [container, index, entry] = open.back();
        const bool isDict = container->IsDict();
        if (index == (isDict ? container->Entries().size() : container->ListSize())) {
            writer.Close(isDict);
            open.pop_back();
        } else {
            writer.Next(index, isDict ? &entry->first : nullptr);
            const BencEntity& child = isDict ? entry++->second : *container->ListItem(index);
            ++index;
            enter(child);
        }
    }
}

struct WireWriter {
    ByteBuffer& out;

    void Value(const BencEntity& value)
    {
        if (value.IsInteger()) {
            AppendNumber(out, "i%Lde", value.GetInteger());
        } else if (value.Type() == BencType::String) {
            AppendString(value.GetBytes());
        } else if (value.IsContainer()) {
            out.Append(value.IsDict() ? "d" : "l");
        }
    }

    void Next(std::size_t /*index*/, const ByteBuffer* key)
    {
        if (key)
            AppendString(UpToNul(*key));
    }

    void Close(bool /*isDict*/) { out.Append("e"); }

    void AppendString(std::string_view bytes)
    {
        AppendNumber(out, "%u:", static_cast<std::uint32_t>(bytes.size()));
        out.Append(bytes);
    }
};

DumpStyle StyleOfKey(std::string_view key)
{
    constexpr std::string_view BinaryKeys[] = {"share", "peer", "tree_hash", "pieces_hash",     "hash", "pk",
                                               "p",     "sig",  "owner",     "have_pieces_hash"};
    if (std::ranges::find(BinaryKeys, key) != std::end(BinaryKeys))
        return DumpStyle::Hex;
    return key == "secret" ? DumpStyle::Hidden : DumpStyle::Text;
}

struct TextWriter {
    ByteBuffer& out;
    DumpStyle style; // of the value that comes next

    void Value(const BencEntity& value)
    {
        if (value.IsInteger())
            AppendNumber(out, "%Ld", value.GetInteger());
        else if (value.Type() == BencType::String)
            AppendString(value.GetBytes());
        else if (value.IsContainer())
            out.Append(value.IsDict() ? "{ " : "[ ");
    }

    void Next(std::size_t index, const ByteBuffer* key)
    {
        out.Append(index == 0 ? "" : ", ");
        style = key ? StyleOfKey(UpToNul(*key)) : DumpStyle::Text;
        if (key) {
            AppendJsonEscaped(out, key->Data(), key->Length());
            out.Append(": ");
        }
    }

    void Close(bool isDict) { out.Append(isDict ? " }" : " ]"); }

    void AppendString(std::string_view bytes)
    {
        if (style == DumpStyle::Hidden) {
            out.Append("\"***\"");
        } else if (style == DumpStyle::Hex) {
            out.Append("\"");
            for (const char byte : bytes)
                AppendNumber(out, "%X", static_cast<std::uint8_t>(byte));
            out.Append("\"");
        } else {
            AppendJsonEscaped(out, bytes.data(), bytes.size());
        }
    }
};

} // namespace

void BencEntity::Serialize(ByteBuffer& out, const BencEntity& value)
{
    Walk(value, WireWriter{out});
}

void BencEntity::DumpText(ByteBuffer& out, const BencEntity& value, DumpStyle style)
{
    Walk(value, TextWriter{out, style});
}

void AppendJsonEscaped(ByteBuffer& out, const char* bytes, std::size_t count)
{
    constexpr std::string_view Named = "\"\\\b\t\n\f\r";
    constexpr std::string_view Names = "\"\\btnfr";

    out.Append("\"");
    for (const char byte : std::string_view{bytes, bytes ? count : 0}) {
        if (const std::size_t named = Named.find(byte); named != Named.npos) {
            out.Append("\\");
            out.Append(Names.substr(named, 1));
        } else if (static_cast<std::uint8_t>(byte) < 0x20) {
            AppendNumber(out, "\\u00%02x", byte);
        } else {
            out.Append(&byte, 1);
        }
    }
    out.Append("\"");
}

void PutBencodeDump(Formatter& formatter, const BencEntity* value)
{
    if (!value)
        return;
    if (!value->IsDict()) {
        formatter.Write("invalid");
        return;
    }
    ByteBuffer text;
    text.Reserve(InitialOutputCapacity);
    BencEntity::DumpText(text, *value);
    formatter.PutString(text.View(), Absent, 0);
}

} // namespace tessel
