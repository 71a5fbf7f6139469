#include "shellbase/class_ids.h"

#include "util/string/strfmt.h"

namespace tessel {

const std::array<ClassIdString, 7> ClassIdStrings = {FormatClassId(0), FormatClassId(1), FormatClassId(2),
                                                     FormatClassId(3), FormatClassId(4), FormatClassId(5),
                                                     FormatClassId(6)};

GUID ClassIdGuid(int index) noexcept
{
    return {0x3D94C700UL | (index & 0xFF), 0xB2E8, 3, {6, 2, 0x61, 0xA7, 0xF0, 0x5E, 0x4B, 0xD2}};
}

ClassIdString FormatClassId(int index) noexcept
{
    const GUID id = ClassIdGuid(index);
    ClassIdString text;
    FormatToWideBuffer(text.data(), text.size(), L"{3D94C7%02X-B2E8-%04X-%02X%02X-61A7F05E4BD2}",
                       id.Data1 & 0xFF, id.Data3, id.Data4[0], id.Data4[1]);
    return text;
}

} // namespace tessel
