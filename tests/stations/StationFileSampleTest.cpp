// A sample of the malformed station files of the in-process sweep
// (tests/stationsweep), with the real program on workstation 0: what it
// shows at start and at exit, and what it leaves in the file.
#include "StationFixture.h"

#include "ScratchDir.h"
#include "StationMessages.h"

namespace {

using namespace stationmsg;

const char kTime1[] = "01-12-2026 \xE0 08h00:00";
const char kTime2[] = "01-12-2026 \xE0 18h00:00";
// Offset of the connected flag in the first record: past the 4-byte header, at byte 25 of the
// record. Records are 79 bytes long, so the second record's flag is at 108.
const size_t kConnectedOffset = 4 + 25;  // of the first record

}  // namespace

class StationFileSamples : public StationTest {
protected:
    // The sweep's file: another workstation running (workstation 1's
    // address, which answers), this one and three others that left.
    std::string FiveRecords() const
    {
        // Workstation 0's record is the second one, bytes 83 to 161, after the record of the
        // running workstation 1.
        return StationFileBytes(0, { { CWorkstation::AddressOf(1), 1, kTime1, "" },
                                     { CWorkstation::AddressOf(0), 0, kTime1, kTime2 },
                                     { "127.0.0.12", 0, kTime1, kTime2 },
                                     { "127.0.0.13", 0, kTime1, kTime2 },
                                     { "127.0.0.14", 0, kTime1, kTime2 } });
    }

    // Writes the file, starts workstation 0 and lets it settle, collecting the text of every box
    // it showed.
    std::vector<std::string> StartWith(const std::string& bytes)
    {
        EXPECT_TRUE(WriteWholeFile(kStationFile, bytes));
        std::vector<std::string> boxes;
        EXPECT_TRUE(Station(0).Start());
        EXPECT_TRUE(Station(0).Settle(&boxes));
        return boxes;
    }

    // F8, answering what the release shows; gives its texts.
    std::vector<std::string> Exit()
    {
        std::vector<std::string> boxes;
        EXPECT_TRUE(Station(0).PressKey(VK_F8));
        // Handles at most three boxes: each round waits one second for the exit, then up to five
        // seconds for a box, which it answers OK.
        for (int i = 0; i < 3 && !Station(0).WaitForExit(1000); ++i) {
            SeenBox box = Station(0).WaitForBox(5000);
            if (!box.found) continue;
            boxes.push_back(box.text);
            EXPECT_TRUE(Station(0).Answer(IDOK));
        }
        EXPECT_TRUE(Station(0).WaitForExit());
        return boxes;
    }
};

TEST_F(StationFileSamples, CutInsideTheHeader)
{
    // Two bytes, short of the 4-byte header: the read fails at start and again at F8, and the file
    // is never written.
    const std::string bytes = FiveRecords().substr(0, 2);
    EXPECT_EQ(StartWith(bytes), std::vector<std::string>{ kHeaderReadFailure });
    EXPECT_EQ(Exit(), std::vector<std::string>{ kHeaderReadFailure });
    EXPECT_TRUE(ReadWholeFile(kStationFile) == bytes);
}

TEST_F(StationFileSamples, CutInsideTheThirdRecord)
{
    // 4 + 2 × 79 + 30 = 192 bytes: two whole records and 30 bytes of the third, which the start
    // reads as two records.
    const std::string bytes = FiveRecords().substr(0, 4 + 79 * 2 + 30);
    EXPECT_TRUE(StartWith(bytes).empty());
    StationFile running = ReadStations();
    ASSERT_EQ(running.rows.size(), 2u);
    EXPECT_EQ(running.rows[1].connected, 1);
    EXPECT_TRUE(Exit().empty());
    std::string after = ReadWholeFile(kStationFile);
    ASSERT_EQ(after.size(), bytes.size());
    // Only whole records are rewritten; the 30 trailing bytes stay as they were.
    EXPECT_EQ(after.substr(4 + 79 * 2), bytes.substr(4 + 79 * 2));  // the cut record untouched
    StationFile released = ParseStationFile(after);
    EXPECT_EQ(released.rows[1].connected, 0);
    EXPECT_TRUE(IsStationTime(released.rows[1].releaseTime));
}

TEST_F(StationFileSamples, OwnRecordStillConnected)
{
    std::string bytes = FiveRecords();
    // Byte 108, the own record's flag, is set to 1, as after a crash.
    bytes[kConnectedOffset + 79] = 1;
    EXPECT_EQ(StartWith(bytes), (std::vector<std::string>{ OwnStationLeft(Station(0).Address()), kCheckQuestion }));
    const std::string reset = ReadWholeFile(kStationFile);
    StationFile file = ParseStationFile(reset);
    EXPECT_EQ(file.status, 1);
    for (const StationRow& row : file.rows) EXPECT_EQ(row.connected, 0) << row.address;
    EXPECT_TRUE(Exit().empty());
    EXPECT_TRUE(ReadWholeFile(kStationFile) == reset);
}

TEST_F(StationFileSamples, RunningWorkstationWithAnAddressNobodyHolds)
{
    std::string bytes = FiveRecords();
    bytes[4 + 9] = '9';  // 127.0.0.11 becomes 127.0.0.19
    EXPECT_EQ(StartWith(bytes), (std::vector<std::string>{ OtherStationSilent("127.0.0.19"), kCheckQuestion }));
    EXPECT_EQ(ParseStationFile(ReadWholeFile(kStationFile)).status, 1);
    EXPECT_EQ(EventFiles().size(), 1u);
    EXPECT_TRUE(Exit().empty());
}

TEST_F(StationFileSamples, StatusTwoInTheHeader)
{
    std::string bytes = FiveRecords();
    // Status byte 2: the start shows only its notice and writes nothing, yet F8 still releases the
    // own record and leaves the status at 2.
    bytes[0] = 2;
    EXPECT_EQ(StartWith(bytes), std::vector<std::string>{ kCheckRunning });
    EXPECT_TRUE(ReadWholeFile(kStationFile) == bytes);
    EXPECT_TRUE(Exit().empty());
    StationFile released = ReadStations();
    EXPECT_EQ(released.status, 2);
    EXPECT_EQ(released.rows[1].connected, 0);
    EXPECT_TRUE(IsStationTime(released.rows[1].releaseTime));
}
