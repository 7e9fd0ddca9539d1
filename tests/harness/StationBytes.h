// The station file's bytes as the tests write and read them, independent
// of the program's own code: a 32-bit status, then 79-byte records
// (address 25, connected 4, connect time 25, release time 25).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct StationRow {
    std::string address;
    int32_t connected = 0;
    std::string connectTime;  // empty: a blank field
    std::string releaseTime;
};

// 79 spaces, then each non-empty text with its NUL, and the flag.
std::string StationRecordBytes(const StationRow& row);
std::string StationFileBytes(int32_t status, const std::vector<StationRow>& rows);

// The status and the whole records of the bytes (texts up to their NUL; a
// field of spaces only is empty).
struct StationFile {
    int32_t status = 0;
    std::vector<StationRow> rows;
};
StationFile ParseStationFile(const std::string& bytes);

// A station time text: "dd-MM-yyyy à HH'h'mm:ss" ("à" as 0xE0).
bool IsStationTime(const std::string& text);
