// The accessors that convert text. They stand apart from the rest, which the fuzzer compiles without Windows.
#include "bencode/entity.h"
#include "util/string/convert.h"

namespace tessel {

BencEntity BencEntity::MakeText(const wchar_t* text)
{
    auto bytes = std::make_unique<ByteBuffer>();
    bytes->AssignUtf8(text);
    return MakeString(std::move(bytes));
}

std::wstring BencEntity::GetWideString() const
{
    return WideFromUtf8(GetBytes());
}

std::wstring BencodedDict::GetOwnerName() const
{
    const BencEntity* owner = Lookup("owner");
    return owner ? owner->GetWideString() : L"";
}

BencEntity* BencodedDict::SetPath(const wchar_t* path)
{
    return &Entries().Emplace("path", MakeText(path)).first->second;
}

} // namespace tessel
