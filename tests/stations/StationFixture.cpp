/*
 * Fixture for tests that run the real program on each workstation of a practice on M:. SetUp skips
 * the test unless workstations exist; otherwise it makes one CWorkstation per index, ends what
 * they still run, builds the demo practice and then sets each workstation up. TearDown ends
 * whatever remains. The helpers write and read the shared station file through StationFileBytes
 * and ParseStationFile, list the event files in M:\LogKem and check message boxes.
 */
#include "StationFixture.h"

#include <windows.h>

#include "ScratchDir.h"
#include "framework/AfxHandle.h"
#include "tools/demo/DemoPractice.h"

const char* const StationTest::kStationFile = "M:\\mivora\\datacheck.dat";
const char* const StationTest::kEventFolder = "M:\\LogKem";
const char* const StationTest::kNotes = "c:\\tmp\\ipconfig.ini";

void StationTest::SetUp()
{
    if (CWorkstation::Count() < 1) GTEST_SKIP() << "run through tests/network/workstations.sh";
    for (int k = 0; k < CWorkstation::Count(); ++k) m_stations.emplace_back(k);
    for (CWorkstation& station : m_stations) station.EndAll();
    DemoPracticeOptions options;
    options.drive = "M:";
    options.binDir = MIVORA_BIN_DIR;
    std::string error;
    ASSERT_EQ(BuildDemoPractice(options, &error), DemoOutcome::Built) << error;
    for (CWorkstation& station : m_stations) ASSERT_TRUE(station.Setup()) << station.Index();
}

void StationTest::TearDown()
{
    for (CWorkstation& station : m_stations) station.EndAll();
}

bool StationTest::WriteStations(int32_t status, const std::vector<StationRow>& rows)
{
    return WriteWholeFile(kStationFile, StationFileBytes(status, rows));
}

StationFile StationTest::ReadStations()
{
    return ParseStationFile(ReadWholeFile(kStationFile));
}

std::vector<std::string> StationTest::EventFiles()
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    // A missing folder or no .txt file gives an empty list; CFindHandle owns the search handle.
    CFindHandle find(::FindFirstFileA((std::string(kEventFolder) + "\\*.txt").c_str(), &data));
    if (!find.IsValid()) return names;
    do {
        names.push_back(data.cFileName);
    } while (::FindNextFileA(find, &data));
    return names;
}

std::string StationTest::EventFile(const std::string& strName)
{
    return ReadWholeFile(std::string(kEventFolder) + "\\" + strName);
}

std::string StationTest::EventNameStart(const std::string& strAddress)
{
    std::string name = strAddress;
    for (char& ch : name) {
        if (ch == '.') ch = ' ';
    }
    return name + " ";
}

// The second call, with every argument but the file name null, flushes the cached profile so that
// the program sees the value at its next start.
void StationTest::SetStartCheck(bool bEnabled)
{
    ::WritePrivateProfileStringA("DATABASE", "Check", bEnabled ? "1" : "0", "M:\\kem\\user1\\fparams.ini");
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, "M:\\kem\\user1\\fparams.ini");
}

void ExpectBox(const SeenBox& box, const std::string& strText, bool bIcon, const std::string& strButtons,
               int nDefaultId)
{
    // An ASSERT here returns from this helper only; the calling test carries on after a missing
    // box.
    ASSERT_TRUE(box.found) << "no box; expected: " << strText;
    EXPECT_EQ(box.caption, "Mivora");
    EXPECT_EQ(box.text, strText);
    EXPECT_EQ(box.hasIcon, bIcon) << strText;
    EXPECT_EQ(box.buttons, strButtons) << strText;
    EXPECT_EQ(box.defaultId, nDefaultId) << strText;
}
