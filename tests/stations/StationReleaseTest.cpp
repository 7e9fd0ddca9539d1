// The station release at exit (F8), with the real Mivora.exe.
#include "StationFixture.h"

#include "ScratchDir.h"

namespace {

// Box text shown at F8 when the header of the station file cannot be read.
const char kHeaderRead[] = "Erreur de lecture des données - datacheck.dat";

}  // namespace

// Without the check at start, the file is as the test left it when F8 is
// pressed.
class StationReleaseTest : public StationTest {
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // With the start check off, the start leaves the file alone, so only the release shapes
        // what is read back.
        SetStartCheck(false);
    }
    // Starts, presses F8 and waits for the end.
    void StartAndExit()
    {
        ASSERT_TRUE(Station(0).Start());
        ASSERT_TRUE(Station(0).WaitForFrame());
        ASSERT_TRUE(Station(0).PressKey(VK_F8));
        ASSERT_TRUE(Station(0).WaitForExit());
    }
};

TEST_F(StationReleaseTest, FirstRecordOfTheAddressIsReleasedWhateverTheStatusButOne)
{
    std::string own = Station(0).Address();
    struct Case {
        int32_t status;
        bool released;
    } cases[] = { { 0, true }, { 2, true }, { 5, true }, { 1, false } };
    for (const Case& c : cases) {
        std::vector<StationRow> rows = { { "127.0.0.99", 1, "x", "y" }, { own, 1, "a", "b" }, { own, 1, "c", "d" } };
        ASSERT_TRUE(WriteStations(c.status, rows));
        StartAndExit();
        if (c.released) {
            StationFile file = ReadStations();
            ASSERT_EQ(file.rows.size(), 3u);
            EXPECT_TRUE(IsStationTime(file.rows[1].releaseTime)) << c.status;
            // The release time is the current time, so the expectation copies it from the file
            // before all bytes are compared.
            rows[1].connected = 0;
            rows[1].releaseTime = file.rows[1].releaseTime;
        }
        EXPECT_EQ(ReadWholeFile(kStationFile), StationFileBytes(c.status, rows)) << c.status;
    }
}

TEST_F(StationReleaseTest, WorkstationThatNeverSignedInGetsAReleasedRecordWithBlankTimes)
{
    std::string own = Station(0).Address();
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    } cases[] = {
        { "records of others", StationFileBytes(0, { { "127.0.0.99", 1, "x", "y" } }),
          StationFileBytes(0, { { "127.0.0.99", 1, "x", "y" }, { own, 0, "", "" } }) },
        { "empty file", "", StationFileBytes(0, { { own, 0, "", "" } }) },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteWholeFile(kStationFile, c.before));
        StartAndExit();
        EXPECT_EQ(ReadWholeFile(kStationFile), c.after) << c.what;
    }
}

TEST_F(StationReleaseTest, MissingFileOrShortHeaderCannotBeReadAndNothingIsWritten)
{
    CWorkstation& ws = Station(0);
    // A missing file and a two-byte header give the same box at F8. The file is left as it was,
    // and a missing file is not created.
    for (const char* before : { "", "\x01\x02" }) {
        ::DeleteFileA(kStationFile);
        if (*before) {
            ASSERT_TRUE(WriteWholeFile(kStationFile, before));
        }
        ASSERT_TRUE(ws.Start());
        ASSERT_TRUE(ws.WaitForFrame());
        ASSERT_TRUE(ws.PressKey(VK_F8));
        ExpectBox(ws.WaitForBox(), kHeaderRead, true, "OK", IDOK);
        ASSERT_TRUE(ws.Answer(IDOK));
        ASSERT_TRUE(ws.WaitForExit());
        if (*before) {
            EXPECT_EQ(ReadWholeFile(kStationFile), before);
        } else {
            EXPECT_FALSE(FileExists(kStationFile));
        }
    }
}
