// The sign-in storm: every workstation starts Mivora at the same moment on
// a station file with no records yet, or with no station file at all (the
// first start on a new database drive), then ends it at the same moment,
// round after round. Counted: sign-ins lost (a workstation running without
// a connected record), extra records of one address, and boxes that should
// not have come. Once with Mivora.exe, which locks the file while it
// signs in or releases, once with MivoraNoLock.exe, which does not.
//
// MIVORA_STORM_ROUNDS sets the number of rounds of each (default 5); the
// workstations are those the script started.
#include "StationFixture.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "ScratchDir.h"

namespace {

struct StormFigures {
    int rounds = 0;
    int signIns = 0;
    int lostSignIns = 0;
    int extraRecords = 0;
    int boxes = 0;
};

int Rounds()
{
    const char* pszRounds = std::getenv("MIVORA_STORM_ROUNDS");
    int n = pszRounds ? std::atoi(pszRounds) : 0;
    return n > 0 ? n : 5;
}

std::string Describe(const char* pszVariant, const StormFigures& f, size_t nStations)
{
    char szLine[256];
    std::snprintf(szLine, sizeof szLine,
                  "%s: %zu workstations, %d rounds, %d sign-ins: %d lost, %d extra records, %d boxes\n", pszVariant,
                  nStations, f.rounds, f.signIns, f.lostSignIns, f.extraRecords, f.boxes);
    return szLine;
}

}  // namespace

class StationStorm : public StationTest {
protected:
    // bNoFile: each round begins without a station file.
    StormFigures Run(const char* pszProgram, bool bNoFile = false);
    // Lost: running workstations without a record in the expected state;
    // extra: records beyond one per address.
    void Count(int32_t nConnected, int* pLost, int* pExtra);
};

void StationStorm::Count(int32_t nConnected, int* pLost, int* pExtra)
{
    std::map<std::string, int> records, inState;
    StationFile file = ReadStations();
    for (const StationRow& row : file.rows) {
        ++records[row.address];
        if (row.connected == nConnected) ++inState[row.address];
    }
    for (CWorkstation& station : m_stations) {
        if (inState[station.Address()] == 0) ++*pLost;
        if (records[station.Address()] > 1) *pExtra += records[station.Address()] - 1;
    }
}

StormFigures StationStorm::Run(const char* pszProgram, bool bNoFile)
{
    StormFigures figures;
    EXPECT_TRUE(::CopyFileA((std::string(MIVORA_BIN_DIR) + "\\" + pszProgram).c_str(), "M:\\mivora\\Mivora.exe",
                            FALSE));
    for (int r = 0; r < Rounds(); ++r) {
        if (bNoFile)
            EXPECT_TRUE(::DeleteFileA(kStationFile) || ::GetLastError() == ERROR_FILE_NOT_FOUND);
        else
            EXPECT_TRUE(WriteWholeFile(kStationFile, ""));
        EXPECT_TRUE(CWorkstation::CallAll(m_stations, "start", { "" }, 0));
        std::vector<std::vector<std::string>> boxes;
        EXPECT_TRUE(CWorkstation::CallAll(m_stations, "settle", { "30000" }, 30000, &boxes)) << "round " << r;
        for (const std::vector<std::string>& seen : boxes) figures.boxes += static_cast<int>(seen.size());
        figures.signIns += static_cast<int>(m_stations.size());
        int nIgnored = 0;
        Count(1, &figures.lostSignIns, &nIgnored);
        EXPECT_TRUE(CWorkstation::CallAll(m_stations, "key", { std::to_string(VK_F8) }, 0));
        EXPECT_TRUE(CWorkstation::CallAll(m_stations, "exit", { "20000" }, 20000)) << "round " << r;
        Count(0, &nIgnored, &figures.extraRecords);
        ++figures.rounds;
    }
    return figures;
}

TEST_F(StationStorm, NoSignInIsLostWithTheLock)
{
    if (m_stations.size() < 2) GTEST_SKIP() << "a storm needs two workstations or more";
    StormFigures locked = Run("Mivora.exe");
    StormFigures unlocked = Run("MivoraNoLock.exe");
    std::string report = Describe("with the lock", locked, m_stations.size()) +
                         Describe("without the lock", unlocked, m_stations.size());
    std::printf("%s", report.c_str());
    WriteWholeFile("W:\\storm-figures.txt", report);
    EXPECT_EQ(locked.lostSignIns, 0);
    EXPECT_EQ(locked.extraRecords, 0);
    EXPECT_EQ(locked.boxes, 0);
}

TEST_F(StationStorm, NoSignInIsLostOnTheFirstStartOfANewDrive)
{
    if (m_stations.size() < 2) GTEST_SKIP() << "a storm needs two workstations or more";
    StormFigures figures = Run("Mivora.exe", true);
    std::string report = Describe("from no station file", figures, m_stations.size());
    std::printf("%s", report.c_str());
    EXPECT_EQ(figures.lostSignIns, 0);
    EXPECT_EQ(figures.extraRecords, 0);
    EXPECT_EQ(figures.boxes, 0);
}
