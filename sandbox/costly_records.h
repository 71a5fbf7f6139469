#pragma once

// Folder records of the largest size that is read, as someone would plant them to slow Explorer down.

#include <string>
#include <vector>

namespace tessel::sandbox {

struct CostlyRecord {
    std::wstring name;
    std::string bytes;
};

std::vector<CostlyRecord> CostlyRecords();

// What they are measured against: one string, under a key that nobody asks for.
std::string SingleStringRecord();

} // namespace tessel::sandbox
