#pragma once

#include "bencode/entity.h"
#include "fs/util/path_vector.h"

#include <optional>

namespace tessel {

// The stream in which the current application keeps its record of a file.
inline constexpr wchar_t RecordStreamName[] = L"com.corvane.Tessel";

// Names a stream of a file for StreamHandle, however long the path.
PathVector StreamPath(const std::wstring& file, const wchar_t* streamName);

// The content of the first of the file's streams that opens; nothing when none does. Content that is too
// large, has too many tokens or is no dictionary gives a record in which no key is found.
std::optional<BencodedDict> ReadRecordStream(const std::wstring& file,
                                             std::initializer_list<const wchar_t*> streamNames);

} // namespace tessel
