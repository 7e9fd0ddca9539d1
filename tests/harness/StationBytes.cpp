/*
 * Builds and parses the bytes of a station file for tests. A file is a 4-byte int32 status
 * followed by fixed 79-byte records. Each record holds text fields at offsets 0, 29 and 54 and an
 * int32 at offset 25. Bytes that were never written are spaces, and written texts end with a NUL.
 * Parsing drops a partial record at the end, and IsStationTime checks a text against a fixed
 * pattern.
 */
#include "StationBytes.h"

#include <cstring>

namespace {

// Each text field is read back as kText bytes from its offset.
const size_t kHeader = 4, kRecord = 79, kText = 25, kConnected = 25, kConnectTime = 29, kReleaseTime = 54;

void PutText(std::string& record, size_t offset, const std::string& text)
{
    if (text.empty()) return;
    // Writes the text plus its NUL, keeping the record's length. For example, "ab" at offset 29
    // fills bytes 29 to 31. An empty text leaves the spaces, so it reads back as never written.
    record.replace(offset, text.size() + 1, text + '\0');
}

std::string GetText(const std::string& record, size_t offset)
{
    std::string field = record.substr(offset, kText);
    if (field == std::string(kText, ' ')) return std::string();  // never written
    // Returns the text up to its NUL, or all 25 bytes when there is none.
    return field.substr(0, field.find('\0'));
}

std::string Int32Bytes(int32_t value)
{
    std::string bytes(4, '\0');
    // The four bytes are in native byte order, which is little-endian on x86 Windows.
    std::memcpy(&bytes[0], &value, 4);
    return bytes;
}

int32_t Int32At(const std::string& bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

}  // namespace

std::string StationRecordBytes(const StationRow& row)
{
    std::string record(kRecord, ' ');
    PutText(record, 0, row.address);
    record.replace(kConnected, 4, Int32Bytes(row.connected));
    PutText(record, kConnectTime, row.connectTime);
    PutText(record, kReleaseTime, row.releaseTime);
    return record;
}

std::string StationFileBytes(int32_t status, const std::vector<StationRow>& rows)
{
    std::string bytes = Int32Bytes(status);
    for (const StationRow& row : rows) bytes += StationRecordBytes(row);
    return bytes;
}

StationFile ParseStationFile(const std::string& bytes)
{
    StationFile file;
    if (bytes.size() < kHeader) return file;
    file.status = Int32At(bytes, 0);
    // For example, 4 + 2 * 79 = 162 bytes gives two rows, while 161 bytes gives one row.
    for (size_t offset = kHeader; offset + kRecord <= bytes.size(); offset += kRecord) {
        std::string record = bytes.substr(offset, kRecord);
        file.rows.push_back({ GetText(record, 0), Int32At(record, kConnected), GetText(record, kConnectTime),
                              GetText(record, kReleaseTime) });
    }
    return file;
}

bool IsStationTime(const std::string& text)
{
    const char kPattern[] = "99-99-9999 \xE0 99h99:99";
    // The length must equal the pattern's length without its NUL. Each '9' in the pattern accepts
    // any digit, and every other byte must match exactly.
    if (text.size() != sizeof kPattern - 1) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool bDigit = text[i] >= '0' && text[i] <= '9';
        if (kPattern[i] == '9' ? !bDigit : text[i] != kPattern[i]) return false;
    }
    return true;
}
