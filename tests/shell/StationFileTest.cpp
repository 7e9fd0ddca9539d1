// The station file's bytes, record by record, on real files.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "ScratchDir.h"
#include "StationBytes.h"
#include "contracts/KemExeption.h"
#include "contracts/KemFile.h"
#include "framework/AfxHandle.h"
#include "stations/StationEvents.h"
#include "stations/StationFile.h"

namespace {

// Texts the station functions put in the CFExeption they throw; the header pair names
// datacheck.dat in lower case and the record pair with a capital, and the tests compare them
// exactly.
const char kHeaderRead[] = "Erreur de lecture des données - datacheck.dat";
const char kHeaderWrite[] = "Erreur d'écriture des données - datacheck.dat";
const char kRecordRead[] = "Erreur de lecture du fichier - Datacheck.dat";
const char kRecordWrite[] = "Erreur d'écriture du fichier - Datacheck.dat";
const char kFlush[] = "Impossible d'écrire la cache sur le disque.";

// The text of the CFExeption the call throws, or "(none)".
template <typename F>
std::string FailureOf(F call)
{
    // Only a thrown CFExeption pointer is caught: its text is copied before Delete frees the
    // exception, and any other exception type passes on to the test.
    try {
        call();
    } catch (CFExeption* e) {
        std::string text = e->GetErrorText().Str();
        e->Delete();
        return text;
    }
    return "(none)";
}

class StationFileTest : public ::testing::Test {
protected:
    std::string Path() const { return m_dir.File("datacheck.dat"); }
    // Goes through the fixture's one m_fileIO; with bCreate false only an existing file is opened,
    // which the exit test checks by getting INVALID_HANDLE_VALUE.
    HANDLE Open(bool bCreate = true) { return OpenStationFile(m_fileIO, Path().c_str(), bCreate); }
    HANDLE OpenReadOnly()
    {
        // A read-only handle opened outside the station functions, so every write through it fails
        // and the write error texts can be checked.
        return ::CreateFileA(Path().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    }

    CScratchDir m_dir;
    CKemFileIO m_fileIO;
};

}  // namespace

TEST_F(StationFileTest, MissingOrEmptyFileGetsHeaderZeroThenTheFirstRecordAtOffsetFour)
{
    // Runs once with no file and once with a zero-length file; both must end as the same bytes, a
    // 4-byte zero header and then the first record.
    for (bool bExisting : { false, true }) {
        ::DeleteFileA(Path().c_str());
        if (bExisting) {
            ASSERT_TRUE(WriteWholeFile(Path(), ""));
        }
        CAutoHandle file(Open());
        ASSERT_TRUE(file.IsValid());
        EXPECT_EQ(ReadStationStatus(file), STATION_STATUS_NORMAL);
        EXPECT_EQ(StationRecordCount(file), 0u);
        // A fresh file is only the 4-byte header, so STATION_STATUS_NORMAL is stored as 0 and no
        // record is counted.
        EXPECT_EQ(ReadWholeFile(Path()), std::string(4, '\0'));

        tagStructStation record = NewStationRecord("192.168.1.20", 1, "06-12-2026 \xE0 17h05:09");
        // Appending uses the record count as the index, so the first record lands at offset 4 + 0
        // × record size.
        WriteStationRecord(file, StationRecordCount(file), &record);
        file.Close();
        EXPECT_EQ(ReadWholeFile(Path()),
                  StationFileBytes(0, { { "192.168.1.20", 1, "06-12-2026 \xE0 17h05:09", "" } }));
    }
}

TEST_F(StationFileTest, NewRecordIsSpacesWithEachTextAndItsNul)
{
    tagStructStation record = NewStationRecord("10.0.0.7", 0, "");
    // The raw record is 79 bytes: 25 for the address (8 characters, NUL, 16 spaces), 4 for
    // connected at offset 25, then 50 spaces for the two 25-byte time fields.
    std::string bytes(reinterpret_cast<const char*>(&record), sizeof record);
    std::string expected = "10.0.0.7";
    expected += '\0';
    expected += std::string(16, ' ') + std::string("\0\0\0\0", 4) + std::string(50, ' ');
    EXPECT_EQ(bytes, expected);
}

TEST_F(StationFileTest, ShortHeaderFailsTheHeaderRead)
{
    // Headers of 1 to 3 bytes are shorter than the 4-byte status, so the read fails instead of
    // returning a partial value; an invalid handle fails with the same text.
    for (size_t n : { 1, 2, 3 }) {
        ASSERT_TRUE(WriteWholeFile(Path(), std::string(n, '\x01')));
        CAutoHandle file(Open());
        EXPECT_EQ(FailureOf([&] { ReadStationStatus(file); }), kHeaderRead) << n << " bytes";
    }
    EXPECT_EQ(FailureOf([] { ReadStationStatus(INVALID_HANDLE_VALUE); }), kHeaderRead);
}

TEST_F(StationFileTest, StatusIsReadAndWrittenAsIs)
{
    ASSERT_TRUE(WriteWholeFile(Path(), StationFileBytes(7, { { "10.0.0.1", 0, "", "" } })));
    CAutoHandle file(Open());
    // 7 is not the value of either named status used here, yet it comes back unchanged.
    EXPECT_EQ(ReadStationStatus(file), 7);
    WriteStationStatus(file, STATION_STATUS_CHECK_REQUIRED);
    file.Close();
    // Only the header changes: STATION_STATUS_CHECK_REQUIRED is stored as 1, and the record keeps
    // its bytes.
    EXPECT_EQ(ReadWholeFile(Path()), StationFileBytes(1, { { "10.0.0.1", 0, "", "" } }));
}

TEST_F(StationFileTest, PartialTrailingRecordIsNotCountedAndAnAppendWritesOverIt)
{
    std::string whole = StationFileBytes(0, { { "10.0.0.1", 0, "", "" } });
    // 50 stray bytes are fewer than one 79-byte record, so the count rounds down to 1 and reading
    // index 1 fails.
    ASSERT_TRUE(WriteWholeFile(Path(), whole + std::string(50, 'x')));
    CAutoHandle file(Open());
    ASSERT_EQ(StationRecordCount(file), 1u);
    tagStructStation record;
    EXPECT_EQ(FailureOf([&] { ReadStationRecord(file, 1, &record); }), kRecordRead);

    record = NewStationRecord("10.0.0.2", 1, "");
    // Index 1 starts right after the counted record, so the 79 new bytes cover the 50 stray ones
    // and the file ends with the new record.
    WriteStationRecord(file, 1, &record);
    EXPECT_EQ(StationRecordCount(file), 2u);
    file.Close();
    EXPECT_EQ(ReadWholeFile(Path()), whole + StationRecordBytes({ "10.0.0.2", 1, "", "" }));
}

TEST_F(StationFileTest, UpdateRewritesTheWholeRecordWithItsOtherBytesAsTheyWere)
{
    std::string first = StationRecordBytes({ "10.0.0.1", 1, "a", "bbbb" });
    // Offset 40 lies in the connect time field (29 to 53), past the NUL that ends "a" at 30; the
    // update must keep it.
    first[40] = 'Z';  // after the connect time's NUL
    std::string rest = StationRecordBytes({ "10.0.0.2", 1, "c", "d" }) + "tail";
    ASSERT_TRUE(WriteWholeFile(Path(), std::string(4, '\0') + first + rest));
    CAutoHandle file(Open());
    tagStructStation record;
    ReadStationRecord(file, 0, &record);
    record.connected = 0;
    SetStationText(record.releaseTime, "e");
    WriteStationRecord(file, 0, &record);
    file.Close();

    std::string expected = first;
    // Offsets 25 to 28 are connected, so setting it to 0 zeroes those 4 bytes.
    expected.replace(25, 4, std::string(4, '\0'));
    // The release time starts at 54: "e" and its NUL replace only the first two bytes of "bbbb",
    // and the rest stays as read.
    expected.replace(54, 2, std::string("e\0", 2));
    EXPECT_EQ(ReadWholeFile(Path()), std::string(4, '\0') + expected + rest);
}

TEST_F(StationFileTest, TwoRecordsOfOneAddressAreBothKept)
{
    // Records are not merged by address: both rows stay and read back in order.
    std::vector<StationRow> rows = { { "10.0.0.1", 0, "", "" }, { "10.0.0.1", 1, "", "" } };
    ASSERT_TRUE(WriteWholeFile(Path(), StationFileBytes(0, rows)));
    CAutoHandle file(Open());
    ASSERT_EQ(StationRecordCount(file), 2u);
    tagStructStation first, second;
    ReadStationRecord(file, 0, &first);
    ReadStationRecord(file, 1, &second);
    EXPECT_EQ(StationText(first.ipAddress), StationText(second.ipAddress));
    EXPECT_EQ(first.connected, 0);
    EXPECT_EQ(second.connected, 1);
}

TEST_F(StationFileTest, WritesThatCannotBeDoneFailWithTheirTexts)
{
    ASSERT_TRUE(WriteWholeFile(Path(), StationFileBytes(0, { { "10.0.0.1", 0, "", "" } })));
    // The handle has no write access, so each write fails with its own text; the flush gets an
    // invalid handle instead.
    CAutoHandle file(OpenReadOnly());
    ASSERT_TRUE(file.IsValid());
    tagStructStation record = NewStationRecord("10.0.0.2", 1, "");
    EXPECT_EQ(FailureOf([&] { WriteStationRecord(file, 1, &record); }), kRecordWrite);
    EXPECT_EQ(FailureOf([&] { WriteStationStatus(file, 1); }), kHeaderWrite);
    EXPECT_EQ(FailureOf([&] { FlushStationFile(INVALID_HANDLE_VALUE); }), kFlush);
}

TEST_F(StationFileTest, FileIsOpenedNotCreatedAtExit)
{
    // With bCreate false a missing file gives INVALID_HANDLE_VALUE and no file is created.
    EXPECT_EQ(Open(false), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(FileExists(Path()));
}

TEST(StationNames, PathTimeTextAndEventFileName)
{
    EXPECT_EQ(StationFilePath("M:\\kem\\user1").Str(), "M:\\mivora\\datacheck.dat");
    SYSTEMTIME time = {};
    time.wYear = 2026;
    time.wMonth = 12;
    time.wDay = 6;
    time.wHour = 17;
    time.wMinute = 5;
    time.wSecond = 9;
    CString strTime = StationTimeText(time);
    // Day, month and year joined by dashes, then the byte 0xE0 between spaces, then the hour, h,
    // the minutes, a colon and the seconds, each padded to two digits.
    EXPECT_EQ(strTime.Str(), "06-12-2026 \xE0 17h05:09");
    EXPECT_TRUE(IsStationTime(StationTimeNow().Str()));
    // The file name turns the address dots and the colon of the time into spaces and adds .txt.
    EXPECT_EQ(StationEventFileName("192.168.1.20", strTime).Str(), "192 168 1 20 06-12-2026 \xE0 17h05 09.txt");
    // STATION_EVENT_OWN and STATION_EVENT_OTHER pick two different lines, each ending in CR LF.
    EXPECT_STREQ(StationEventLine(STATION_EVENT_OWN), "Kem disconnected !\r\n");
    EXPECT_STREQ(StationEventLine(STATION_EVENT_OTHER), "WorkStation disconnected !\r\n");
}
