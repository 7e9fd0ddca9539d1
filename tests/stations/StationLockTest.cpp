// The station lock between workstations: this test process, on workstation
// 0's own Wine server, holds the lock byte of the station file while the
// real Mivora.exe starts on workstation 1.
//
// What the start does around the lock is seen from outside: its address note
// (c:\tmp\ipconfig.ini of workstation 1, key ADAPTERTIME) is written just
// before it opens the station file and asks for the lock, its requests for
// the lock are in Wine's trace of its file calls, and its sign-in is the
// change of its record in the file. The file's bytes are read while the lock
// is still held, so a write made under the held lock is seen.
#include "StationFixture.h"

#include <windows.h>

#include "ScratchDir.h"
#include "SystemDate.h"
#include "framework/AfxHandle.h"

namespace {

// The byte that the workstations lock while they read and write the file.
const DWORD kLockOffset = 0x7FFFFFF0;
// How long a start waits for the lock before going on without it.
const double kLockWaitMs = 2000;
// The test sees the note and the sign-in by polling every few milliseconds;
// its view of either may come this much late.
const double kSeeingSlackMs = 200;
const DWORD kPollMs = 5;
// Wine's trace of a request for the lock byte (kernelbase's LockFileEx on
// the "file" channel: handle, offset, length, flags).
const char kLockRequestCall[] = ":trace:file:LockFileEx ";
const char kLockRequestPlace[] = " 07ffffff0 000000001 ";
const DWORD kStepTimeoutMs = 20000;

double NowMs()
{
    LARGE_INTEGER frequency, now;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// The lock byte of a file, taken as a workstation takes it, held until the
// holder goes or lets go.
class CLockHolder {
public:
    explicit CLockHolder(const char* pszPath)
        : m_file(::CreateFileA(pszPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
        OVERLAPPED place = Place();
        m_bHeld = m_file.IsValid() &&
                  ::LockFileEx(m_file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place);
    }
    ~CLockHolder() { Release(); }
    CLockHolder(const CLockHolder&) = delete;
    CLockHolder& operator=(const CLockHolder&) = delete;

    bool IsHeld() const { return m_bHeld; }
    void Release()
    {
        if (!m_bHeld) return;
        OVERLAPPED place = Place();
        ::UnlockFileEx(m_file, 0, 1, 0, &place);
        m_bHeld = false;
    }

private:
    static OVERLAPPED Place()
    {
        OVERLAPPED place = {};
        place.Offset = kLockOffset;
        return place;
    }

    CAutoHandle m_file;
    bool m_bHeld = false;
};

// Workstation k's address note file, as this process reaches it (Z:).
std::string NotesOf(int nIndex)
{
    std::string binDir = MIVORA_BIN_DIR;
    return binDir.substr(0, binDir.rfind('\\')) + "\\workstations\\ws" + std::to_string(nIndex) +
           "\\drive_c\\tmp\\ipconfig.ini";
}

bool HasAdapterTime(const std::string& strNotes)
{
    char szValue[64] = {};
    ::GetPrivateProfileStringA("IPADRESS", "ADAPTERTIME", "", szValue, sizeof szValue, strNotes.c_str());
    return szValue[0] != '\0';
}

// How many times the traced program asked for the lock byte.
size_t LockRequests(const std::string& strTrace)
{
    size_t nCount = 0;
    std::string trace = ReadWholeFile(strTrace);
    for (size_t nLine = 0; nLine < trace.size();) {
        size_t nEnd = trace.find('\n', nLine);
        if (nEnd == std::string::npos) break;  // a line still being written
        std::string line = trace.substr(nLine, nEnd - nLine);
        if (line.find(kLockRequestCall) != std::string::npos && line.find(kLockRequestPlace) != std::string::npos)
            ++nCount;
        nLine = nEnd + 1;
    }
    return nCount;
}

// Polls until the condition holds; the time it was seen, or a negative
// number when it did not come within the step's time.
template <class Condition>
double WhenSeen(Condition condition)
{
    const double tEnd = NowMs() + kStepTimeoutMs;
    while (NowMs() < tEnd) {
        if (condition()) return NowMs();
        ::Sleep(kPollMs);
    }
    return -1;
}

class StationLockTest : public StationTest {
protected:
    void SetUp() override
    {
        if (CWorkstation::Count() < 2) GTEST_SKIP() << "run through tests/network/workstations.sh with 2";
        StationTest::SetUp();
        if (HasFatalFailure()) return;
        // Workstation 1 left cleanly the day before: its start signs in by
        // setting its record's flag and connect time.
        ASSERT_TRUE(WriteStations(0, { { Station(1).Address(), 0, "02-12-2026 \xE0 08h00:00",
                                         "02-12-2026 \xE0 18h00:00" } }));
        m_before = ReadWholeFile(kStationFile);
        ASSERT_FALSE(HasAdapterTime(NotesOf(1)));
    }

    // Starts the workstation while the holder has the lock, its Wine trace
    // of file calls going to m_strTrace; *ptNote is when its address note
    // shows it about to ask for the lock.
    void StartUnderTheLock(const CLockHolder& holder, CWorkstation& ws, double* ptNote)
    {
        ASSERT_TRUE(holder.IsHeld());
        {
            // The start returns once Mivora runs: the request is read by then.
            CErrorOutput traceOutput(m_strTrace);
            EXPECT_TRUE(ws.Start("", { WineDebugWith("trace+file") }));
        }
        *ptNote = WhenSeen([] { return HasAdapterTime(NotesOf(1)); });
        ASSERT_GE(*ptNote, 0) << "the start wrote no address note";
    }

    bool SignedIn() const { return ReadWholeFile(kStationFile) != m_before; }

    void ExpectSignedIn(const CWorkstation& ws)
    {
        StationFile file = ReadStations();
        EXPECT_EQ(file.status, 0);
        ASSERT_EQ(file.rows.size(), 1u);
        EXPECT_EQ(file.rows[0].address, ws.Address());
        EXPECT_EQ(file.rows[0].connected, 1);
        EXPECT_TRUE(IsStationTime(file.rows[0].connectTime)) << file.rows[0].connectTime;
        EXPECT_NE(file.rows[0].connectTime, "02-12-2026 \xE0 08h00:00");
        EXPECT_EQ(file.rows[0].releaseTime, "02-12-2026 \xE0 18h00:00");
    }

    std::string m_before;
    CScratchDir m_traceFolder;
    const std::string m_strTrace = m_traceFolder.File("mivora-stderr.txt");
};

}  // namespace

TEST_F(StationLockTest, StartWaitsAtTheHeldLockAndSignsInOnceItIsReleased)
{
    CWorkstation& ws = Station(1);
    CLockHolder holder(kStationFile);
    double tNote = -1;
    ASSERT_NO_FATAL_FAILURE(StartUnderTheLock(holder, ws, &tNote));

    // Refused once and asking again, the start is waiting at the lock.
    ASSERT_GE(WhenSeen([this] { return LockRequests(m_strTrace) >= 2; }), 0)
        << "the start did not ask twice for the lock";
    // Read under the lock: the start has written nothing.
    EXPECT_EQ(ReadWholeFile(kStationFile), m_before);
    holder.Release();

    const double tSignIn = WhenSeen([this] { return SignedIn(); });
    ASSERT_GE(tSignIn, 0) << "no sign-in after the lock was released";
    // Signed in on the released lock, not after giving up waiting for it.
    EXPECT_LT(tSignIn - tNote, kLockWaitMs - kSeeingSlackMs);
    ASSERT_TRUE(ws.WaitForFrame());  // no box on the way
    ExpectSignedIn(ws);
}

TEST_F(StationLockTest, StartGivesUpWaitingForALockNeverReleasedAndGoesOn)
{
    CWorkstation& ws = Station(1);
    CLockHolder holder(kStationFile);
    double tNote = -1;
    ASSERT_NO_FATAL_FAILURE(StartUnderTheLock(holder, ws, &tNote));

    // Every read from the note on is made under the lock: the first change
    // is the sign-in of a start that waited its whole time.
    const double tSignIn = WhenSeen([this] { return SignedIn(); });
    ASSERT_GE(tSignIn, 0) << "the start never went on without the lock";
    EXPECT_GE(tSignIn - tNote, kLockWaitMs - kSeeingSlackMs);
    // It asked again and again meanwhile, refused each time.
    EXPECT_GE(LockRequests(m_strTrace), 2u);
    ASSERT_TRUE(ws.WaitForFrame());
    EXPECT_TRUE(holder.IsHeld());
    ExpectSignedIn(ws);
}
