/*
 * Lists the event files of a folder and reads them back. ReadStationEvents finds each "*.txt" and
 * keeps only names that ParseStationEventFileName can split into an address and a station time,
 * and that StationEventFileName rebuilds exactly. It reads the first bytes of each kept file to
 * tell who saw the departure, then sorts the entries latest first. The time text is checked
 * character by character against a pattern, then reordered into a key that sorts as text.
 */
#include "StationEventList.h"

#include <windows.h>

#include <algorithm>

#include "framework/AfxHandle.h"
#include "stations/StationEvents.h"

namespace {

// Each '9' stands for one digit; every other character must match as it is.
const char kTimePattern[] = "99-99-9999 \xE0 99h99:99";  // a station time text
const int kTimeLength = sizeof kTimePattern - 1;
// Counted in the pattern: ten date characters, a space, the 'à' and a space take 0 to 12, and
// HHhmm takes 13 to 17, so the colon falls at 18.
const int kTimeColon = 18;  // the only ':' of the time, a space in names
const char kExtension[] = ".txt";
const size_t kMostRead = 256;  // the shell writes one short line

bool IsStationTimeText(const CString& strText)
{
    if (strText.GetLength() != kTimeLength) return false;
    for (int i = 0; i < kTimeLength; ++i) {
        char ch = strText.GetAt(i);
        bool bDigit = ch >= '0' && ch <= '9';
        if (kTimePattern[i] == '9' ? !bDigit : ch != kTimePattern[i]) return false;
    }
    return true;
}

// "dd-MM-yyyy à HHhmm:ss" as "yyyyMMddHHmmss", for the order of events.
std::string SortKey(const CString& strTime)
{
    // Takes the year at 6, the month at 3, the day at 0, the hour at 13, the minutes at 16 and the
    // seconds at 19, so comparing keys as strings compares times; it assumes text that
    // IsStationTimeText accepted.
    const std::string& t = strTime.Str();
    return t.substr(6, 4) + t.substr(3, 2) + t.substr(0, 2) + t.substr(13, 2) + t.substr(16, 2) + t.substr(19, 2);
}

// A file that cannot be opened or read gives empty content, which StationEventSeenByOf reports as
// unknown. The sharing flags let the shell go on writing or deleting the file meanwhile.
std::string ReadStart(const CString& strPath)
{
    CAutoHandle file(::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) return std::string();
    std::string content(kMostRead, '\0');
    DWORD nDone = 0;
    if (!::ReadFile(file, &content[0], static_cast<DWORD>(content.size()), &nDone, nullptr)) nDone = 0;
    content.resize(nDone);
    return content;
}

bool StartsWithLine(const std::string& content, const char* pszLine)
{
    std::string line = pszLine;
    // Only the first line of the expected text is compared, and the content may go on past it.
    line = line.substr(0, line.find_first_of("\r\n"));
    return content.compare(0, line.size(), line) == 0;
}

}  // namespace

bool ParseStationEventFileName(const CString& strName, CString* pstrAddress, CString* pstrTime)
{
    const int nExtension = sizeof kExtension - 1;
    int nBase = strName.GetLength() - nExtension;
    // The base must hold the time plus at least two more characters: the separator and one
    // character of the address.
    if (nBase < kTimeLength + 2 || strName.Mid(nBase) != kExtension) return false;
    std::string time = strName.Mid(nBase - kTimeLength, kTimeLength).Str();
    time[kTimeColon] = ':';
    // The address is everything before the separator that precedes the time, its spaces turned
    // back into dots.
    std::string address = strName.Left(nBase - kTimeLength - 1).Str();
    std::replace(address.begin(), address.end(), ' ', '.');
    // The shell's own naming must give the name back: nothing else is an
    // event file.
    if (!IsStationTimeText(time) || StationEventFileName(address, time) != strName) return false;
    *pstrAddress = address;
    *pstrTime = time;
    return true;
}

StationEventSeenBy StationEventSeenByOf(const std::string& content)
{
    if (StartsWithLine(content, StationEventLine(STATION_EVENT_OWN))) return EVENT_SEEN_BY_ITSELF;
    if (StartsWithLine(content, StationEventLine(STATION_EVENT_OTHER))) return EVENT_SEEN_BY_ANOTHER;
    return EVENT_SEEN_BY_UNKNOWN;
}

std::vector<StationEventEntry> ReadStationEvents(const CString& strFolder)
{
    std::vector<StationEventEntry> events;
    WIN32_FIND_DATAA found = {};
    CFindHandle search(::FindFirstFileA(strFolder + "\\*" + kExtension, &found));
    if (!search.IsValid()) return events;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        StationEventEntry entry;
        entry.fileName = found.cFileName;
        if (!ParseStationEventFileName(entry.fileName, &entry.address, &entry.time)) continue;
        entry.seenBy = StationEventSeenByOf(ReadStart(strFolder + "\\" + entry.fileName));
        events.push_back(entry);
    } while (::FindNextFileA(search, &found));
    // A greater key is a later time, so the latest comes first; equal times fall back to the
    // address in ascending order.
    std::stable_sort(events.begin(), events.end(), [](const StationEventEntry& a, const StationEventEntry& b) {
        std::string keyA = SortKey(a.time), keyB = SortKey(b.time);
        return keyA != keyB ? keyA > keyB : a.address.Str() < b.address.Str();
    });
    return events;
}
