// Three workstations of one practice, each its own Wine prefix and identity,
// in one network namespace (tests/network/workstations.sh with 3): one of
// them dies without its exit, the next start of another reports it, every
// start asks for the integrity check until the status is back to 0, and the
// others then leave the file as their clean exits say. Also: a workstation
// that runs and answers is never reported, however often the others start.
// MIVORA_LIVE_ROUNDS sets the rounds of that second test (default 5).
#include "StationFixture.h"

#include <cstdlib>
#include <set>

#include "ScratchDir.h"
#include "StationMessages.h"

namespace {

using namespace stationmsg;


// The build folder as Linux sees it, from the programs' folder Z:\...\bin.
std::string UnixBuildDir()
{
    std::string path = std::string(MIVORA_BIN_DIR).substr(2);
    for (char& ch : path) {
        if (ch == '\\') ch = '/';
    }
    return path.substr(0, path.rfind("/bin"));
}

// Runs a shell command on the Linux side (as root inside the namespace) and
// waits until it has run to its end. Wine gives no handle to wait on for a
// Linux program it starts, so the command leaves a mark when done.
bool RunUnix(const std::string& strCommand)
{
    const std::string mark = UnixBuildDir() + "/workstations/unix-command.done";
    const std::string markWindows = "Z:" + mark;
    ::DeleteFileA(markWindows.c_str());
    std::string commandLine = "Z:\\bin\\sh -c \"" + strCommand + "; echo done > " + mark + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    for (DWORD dwStart = ::GetTickCount(); ::GetTickCount() - dwStart < 30000; ::Sleep(20)) {
        if (FileExists(markWindows)) return true;
    }
    return false;
}

int Rounds()
{
    const char* pszRounds = std::getenv("MIVORA_LIVE_ROUNDS");
    int n = pszRounds ? std::atoi(pszRounds) : 0;
    return n > 0 ? n : 5;
}

}  // namespace

class ThreeWorkstations : public StationTest {
protected:
    void SetUp() override
    {
        if (CWorkstation::Count() != 3) GTEST_SKIP() << "run through tests/network/workstations.sh with 3";
        StationTest::SetUp();
    }

    // The workstation goes away as a machine that loses power: every Wine
    // process of its prefix, its server included, ends with SIGKILL, and
    // its address stops answering.
    void PowerOff(int nIndex)
    {
        const std::string prefix = UnixBuildDir() + "/workstations/ws" + std::to_string(nIndex);
        ASSERT_TRUE(RunUnix("for p in /proc/[0-9]*; do "
                            "if /bin/grep -qxz 'WINEPREFIX=" + prefix + "' $p/environ 2>/dev/null; "
                            "then kill -9 ${p#/proc/} 2>/dev/null; fi; done; "
                            "/bin/ip addr del " + CWorkstation::AddressOf(nIndex) + "/32 dev lo"));
        m_powerOff.insert(nIndex);
    }

    void TearDown() override
    {
        for (int k = 0; k < static_cast<int>(m_stations.size()); ++k) {
            if (!m_powerOff.count(k)) m_stations[static_cast<size_t>(k)].EndAll();
        }
    }

    // Starts the shell and answers what comes before its frame: returns the
    // texts of the boxes, in order (the question is answered No).
    std::vector<std::string> StartAndSettle(CWorkstation& ws)
    {
        std::vector<std::string> boxes;
        EXPECT_TRUE(ws.Start());
        EXPECT_TRUE(ws.Settle(&boxes));
        return boxes;
    }

    void Exit(CWorkstation& ws)
    {
        ASSERT_TRUE(ws.PressKey(VK_F8));
        ASSERT_TRUE(ws.WaitForExit());
    }

    const StationRow* RowOf(const StationFile& file, const std::string& address)
    {
        const StationRow* pRow = nullptr;
        for (const StationRow& row : file.rows) {
            if (row.address == address) {
                EXPECT_EQ(pRow, nullptr) << "two records of " << address;
                pRow = &row;
            }
        }
        EXPECT_NE(pRow, nullptr) << "no record of " << address;
        return pRow;
    }

    std::set<int> m_powerOff;
};

TEST_F(ThreeWorkstations, ALiveWorkstationIsNeverReported)
{
    // Workstation 0 runs all along; the two others start together and
    // leave, round after round, each start pinging the running ones.
    ASSERT_TRUE(StartAndSettle(Station(0)).empty());
    std::vector<std::string> falseReports;
    for (int round = 0; round < Rounds(); ++round) {
        ASSERT_TRUE(Station(1).Start());
        ASSERT_TRUE(Station(2).Start());
        for (int k : { 1, 2 }) {
            std::vector<std::string> boxes;
            ASSERT_TRUE(Station(k).Settle(&boxes)) << "round " << round;
            falseReports.insert(falseReports.end(), boxes.begin(), boxes.end());
        }
        EXPECT_NE(Station(1).ReadIni(kNotes, "IPADRESS", "Connected2"), "(none)") << "round " << round;
        Exit(Station(1));
        Exit(Station(2));
    }
    EXPECT_TRUE(falseReports.empty()) << falseReports.size() << " reports, the first: " << falseReports.front();
    StationFile file = ReadStations();
    EXPECT_EQ(file.status, 0);
    const StationRow* pLive = RowOf(file, Station(0).Address());
    ASSERT_NE(pLive, nullptr);
    EXPECT_EQ(pLive->connected, 1);
    EXPECT_TRUE(EventFiles().empty());
}

// Last: the workstation that dies stays dead for the rest of the run.
TEST_F(ThreeWorkstations, OneDiesTheNextStartReportsItAndTheOthersCloseCleanly)
{
    // All three start at once and sign in.
    ASSERT_TRUE(CWorkstation::CallAll(m_stations, "start", {}, 20000));
    for (CWorkstation& ws : m_stations) {
        std::vector<std::string> boxes;
        ASSERT_TRUE(ws.Settle(&boxes)) << ws.Index();
        EXPECT_TRUE(boxes.empty()) << ws.Index() << ": " << boxes.front();
    }
    StationFile started = ReadStations();
    EXPECT_EQ(started.status, 0);
    ASSERT_EQ(started.rows.size(), 3u);
    for (CWorkstation& ws : m_stations) {
        const StationRow* pRow = RowOf(started, ws.Address());
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(pRow->connected, 1);
    }

    // Workstation 1 dies; workstation 2 leaves cleanly and comes back.
    ASSERT_NO_FATAL_FAILURE(PowerOff(1));
    Exit(Station(2));
    std::vector<std::string> boxes = StartAndSettle(Station(2));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], OtherStationSilent(Station(1).Address()));
    EXPECT_EQ(boxes[1], kCheckQuestion);
    StationFile reset = ReadStations();
    EXPECT_EQ(reset.status, 1);
    ASSERT_EQ(reset.rows.size(), 3u);
    for (const StationRow& row : reset.rows) EXPECT_EQ(row.connected, 0) << row.address;
    std::vector<std::string> events = EventFiles();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].compare(0, EventNameStart(Station(1).Address()).size(), EventNameStart(Station(1).Address())),
              0)
        << events[0];
    EXPECT_EQ(EventFile(events[0]), "WorkStation disconnected !\r\n");

    // Until the integrity tool sets the status back, every start asks, and
    // an exit writes nothing.
    const std::string whileRequired = ReadWholeFile(kStationFile);
    Exit(Station(0));
    EXPECT_TRUE(ReadWholeFile(kStationFile) == whileRequired);
    EXPECT_EQ(StartAndSettle(Station(0)), std::vector<std::string>{ kCheckQuestion });
    Exit(Station(2));
    EXPECT_EQ(StartAndSettle(Station(2)), std::vector<std::string>{ kCheckQuestion });
    EXPECT_TRUE(ReadWholeFile(kStationFile) == whileRequired);
    EXPECT_EQ(EventFiles().size(), 1u);

    // The tool's work done: the next starts sign in without a word, and the
    // clean exits release their records.
    std::string repaired = whileRequired;
    repaired.replace(0, 4, std::string(4, '\0'));
    ASSERT_TRUE(WriteWholeFile(kStationFile, repaired));
    Exit(Station(0));
    Exit(Station(2));
    EXPECT_TRUE(StartAndSettle(Station(0)).empty());
    EXPECT_TRUE(StartAndSettle(Station(2)).empty());
    StationFile running = ReadStations();
    Exit(Station(0));
    Exit(Station(2));
    StationFile final = ReadStations();
    EXPECT_EQ(final.status, 0);
    ASSERT_EQ(final.rows.size(), 3u);
    for (int k : { 0, 2 }) {
        const StationRow* pRunning = RowOf(running, Station(k).Address());
        const StationRow* pRow = RowOf(final, Station(k).Address());
        ASSERT_TRUE(pRunning && pRow);
        EXPECT_EQ(pRunning->connected, 1);
        EXPECT_EQ(pRow->connected, 0);
        EXPECT_EQ(pRow->connectTime, pRunning->connectTime);
        EXPECT_TRUE(IsStationTime(pRow->releaseTime)) << pRow->releaseTime;
    }
    const StationRow* pDead = RowOf(final, Station(1).Address());
    const StationRow* pDeadStarted = RowOf(started, Station(1).Address());
    ASSERT_TRUE(pDead && pDeadStarted);
    EXPECT_EQ(pDead->connected, 0);
    EXPECT_EQ(pDead->connectTime, pDeadStarted->connectTime);
    EXPECT_EQ(pDead->releaseTime, pDeadStarted->releaseTime);
    EXPECT_EQ(EventFiles().size(), 1u);
}
