// The station check and release with the real Mivora.exe, on workstations
// of one practice inside a network namespace (tests/network/workstations.sh).
// Outside the script these tests are skipped.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StationBytes.h"
#include "Workstation.h"

class StationTest : public ::testing::Test {
protected:
    // Builds the practice on M: and sets every workstation up with its own
    // identity.
    void SetUp() override;
    // Ends whatever the workstations still run.
    void TearDown() override;

    CWorkstation& Station(int nIndex) { return m_stations[static_cast<size_t>(nIndex)]; }

    static const char* const kStationFile;  // M:\mivora\datacheck.dat
    static const char* const kEventFolder;  // M:\LogKem
    static const char* const kNotes;        // c:\tmp\ipconfig.ini, on each workstation

    static bool WriteStations(int32_t status, const std::vector<StationRow>& rows);
    static StationFile ReadStations();
    // The names of the event files, and the content of one.
    static std::vector<std::string> EventFiles();
    static std::string EventFile(const std::string& strName);
    // "127 0 0 10 " + time part, as the event file of an address begins.
    static std::string EventNameStart(const std::string& strAddress);
    // Sets [DATABASE] Check of the practice (1: the check runs at start).
    static void SetStartCheck(bool bEnabled);

    std::vector<CWorkstation> m_stations;
};

// What the tests expect of a box.
void ExpectBox(const SeenBox& box, const std::string& strText, bool bIcon, const std::string& strButtons,
               int nDefaultId);
