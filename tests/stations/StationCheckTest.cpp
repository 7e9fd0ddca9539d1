// The station check at start, with the real Mivora.exe and real pings
// between loopback addresses of the test's own network namespace.
#include "StationFixture.h"

#include "ScratchDir.h"
#include "StationMessages.h"

namespace {

using namespace stationmsg;

// Log of the integrity tool, with one line per launch that begins "START " and gives its command
// line and working folder, as the Yes test reads it.
const char kToolLog[] = "M:\\mivora\\AutochkKem.log";

// "<address> - <milliseconds with two decimals>"
bool IsPingNote(const std::string& note, const std::string& address)
{
    std::string start = address + " - ";
    if (note.compare(0, start.size(), start) != 0) return false;
    std::string wait = note.substr(start.size());
    size_t dot = wait.find('.');
    return dot != std::string::npos && dot > 0 && wait.size() == dot + 3;
}

// The lines of a stand-in's log.
std::vector<std::string> LogLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::string text = ReadWholeFile(path);
    // Splits on '\n' and drops one trailing '\r' per line; a final newline adds no empty line. For
    // example, "a\r\nb\n" gives "a" and "b", and the loop stops when start reaches the size, 5.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

size_t Starts(const std::string& log)
{
    size_t n = 0;
    // compare(0, 6, ...) on a line shorter than six characters compares the whole line, which
    // differs, so such lines never count.
    for (const std::string& line : LogLines(log)) n += line.compare(0, 6, "START ") == 0;
    return n;
}

// The integrity question, asked with No as the default, answered No; the
// start goes on.
void AnswerTheQuestionNo(CWorkstation& ws)
{
    // The question box has an icon, Yes and No buttons and No as default; after No the main frame
    // must appear.
    ExpectBox(ws.WaitForBox(), kCheckQuestion, true, "YESNO", IDNO);
    ASSERT_TRUE(ws.Answer(IDNO));
    ASSERT_TRUE(ws.WaitForFrame());
}

// A record marked connected for an address that no workstation of the test uses, so the start's
// ping to it goes unanswered; its release time is empty.
const StationRow kSilent = { "127.0.0.99", 1, "01-12-2026 \xE0 08h00:00", "" };

}  // namespace

TEST_F(StationTest, FirstStartSignsInThenAStartAfterTheReleaseSignsInAgain)
{
    CWorkstation& ws = Station(0);
    ASSERT_TRUE(ws.Start());
    ASSERT_TRUE(ws.WaitForFrame());  // no box on the way
    StationFile file = ReadStations();
    // 83 bytes: a 4-byte header holding the status and one 79-byte record.
    EXPECT_EQ(ReadWholeFile(kStationFile).size(), 83u);
    EXPECT_EQ(file.status, 0);
    ASSERT_EQ(file.rows.size(), 1u);
    EXPECT_EQ(file.rows[0].address, ws.Address());
    EXPECT_EQ(file.rows[0].connected, 1);
    EXPECT_TRUE(IsStationTime(file.rows[0].connectTime)) << file.rows[0].connectTime;
    EXPECT_EQ(file.rows[0].releaseTime, "");
    EXPECT_EQ(ws.ReadIni(kNotes, "IPADRESS", "Adapter IPAdress"), ws.Address());

    // F8 ends the program and releases the record: the flag goes back to 0, the connect time is
    // kept and the release time is stamped.
    ASSERT_TRUE(ws.PressKey(VK_F8));
    ASSERT_TRUE(ws.WaitForExit());
    StationFile released = ReadStations();
    ASSERT_EQ(released.rows.size(), 1u);
    EXPECT_EQ(released.rows[0].connected, 0);
    EXPECT_EQ(released.rows[0].connectTime, file.rows[0].connectTime);
    EXPECT_TRUE(IsStationTime(released.rows[0].releaseTime));

    // The second start updates the same record, keeping the last exit time.
    WriteStations(0, { { ws.Address(), 0, "02-12-2026 \xE0 08h00:00", "02-12-2026 \xE0 18h00:00" } });
    ASSERT_TRUE(ws.Start());
    ASSERT_TRUE(ws.WaitForFrame());
    StationFile again = ReadStations();
    ASSERT_EQ(again.rows.size(), 1u);
    EXPECT_EQ(again.rows[0].connected, 1);
    EXPECT_TRUE(IsStationTime(again.rows[0].connectTime));
    EXPECT_NE(again.rows[0].connectTime, "02-12-2026 \xE0 08h00:00");
    EXPECT_EQ(again.rows[0].releaseTime, "02-12-2026 \xE0 18h00:00");
    EXPECT_TRUE(EventFiles().empty());
}

TEST_F(StationTest, StartAfterACrashOfThisWorkstationResetsAndAsks)
{
    CWorkstation& ws = Station(0);
    ASSERT_TRUE(ws.Start());
    ASSERT_TRUE(ws.WaitForFrame());
    // Killing the process skips the release, so the record stays marked connected.
    ws.Kill();
    ASSERT_TRUE(ws.Start());
    // The next start finds its own record still connected: it shows an OK box without an icon,
    // then the integrity question.
    ExpectBox(ws.WaitForBox(), OwnStationLeft(ws.Address()), false, "OK", IDOK);
    ASSERT_TRUE(ws.Answer(IDOK));
    AnswerTheQuestionNo(ws);

    StationFile file = ReadStations();
    // Status 1 in the header and every flag reset mark the file as needing the check.
    EXPECT_EQ(file.status, 1);
    ASSERT_EQ(file.rows.size(), 1u);
    EXPECT_EQ(file.rows[0].connected, 0);
    std::vector<std::string> events = EventFiles();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].compare(0, EventNameStart(ws.Address()).size(), EventNameStart(ws.Address())), 0)
        << events[0];
    // The event file's name begins with the address in spaced form; its text names Kem for this
    // workstation's own loss.
    EXPECT_EQ(EventFile(events[0]), "Kem disconnected !\r\n");
    EXPECT_EQ(Starts(kToolLog), 0u);
}

TEST_F(StationTest, AnotherWorkstationThatAnswersIsLeftAlone)
{
    CWorkstation& other = Station(1);
    ASSERT_TRUE(other.Start());
    ASSERT_TRUE(other.WaitForFrame());
    // Bytes of the other workstation's sign-in, which must stay unchanged as the prefix once this
    // workstation appends its own record.
    std::string otherRecord = ReadWholeFile(kStationFile);

    CWorkstation& ws = Station(0);
    ASSERT_TRUE(ws.Start());
    ASSERT_TRUE(ws.WaitForFrame());
    StationFile file = ReadStations();
    EXPECT_EQ(file.status, 0);
    ASSERT_EQ(file.rows.size(), 2u);
    EXPECT_EQ(ReadWholeFile(kStationFile).substr(0, otherRecord.size()), otherRecord);
    EXPECT_EQ(file.rows[1].address, ws.Address());
    EXPECT_EQ(file.rows[1].connected, 1);
    // Connected2 holds the ping to the other workstation, which answered; Connected3 stays
    // "(none)" because the file lists no third workstation.
    EXPECT_TRUE(IsPingNote(ws.ReadIni(kNotes, "IPADRESS", "Connected2"), other.Address()))
        << ws.ReadIni(kNotes, "IPADRESS", "Connected2");
    EXPECT_EQ(ws.ReadIni(kNotes, "IPADRESS", "Connected3"), "(none)");
    EXPECT_TRUE(EventFiles().empty());
}

TEST_F(StationTest, SilentWorkstationIsReportedOnceAndEveryRecordReset)
{
    CWorkstation& ws = Station(0);
    // Addresses inet_addr refuses are not pinged; of two silent
    // workstations only the first is reported.
    StationRow refused = { "   ", 1, "", "" };
    StationRow broadcast = { "255.255.255.255", 1, "", "" };
    StationRow secondSilent = kSilent;
    secondSilent.address = "127.0.0.98";
    // This workstation's own record is already released, so only the other records can lead to a
    // box.
    StationRow own = { ws.Address(), 0, "01-12-2026 \xE0 08h00:00", "01-12-2026 \xE0 18h00:00" };
    ASSERT_TRUE(WriteStations(0, { refused, broadcast, kSilent, secondSilent, own }));

    ASSERT_TRUE(ws.Start());
    ExpectBox(ws.WaitForBox(), OtherStationSilent(kSilent.address), false, "OK", IDOK);
    ASSERT_TRUE(ws.Answer(IDOK));
    AnswerTheQuestionNo(ws);

    StationFile file = ReadStations();
    EXPECT_EQ(file.status, 1);
    std::vector<StationRow> expected = { refused, broadcast, kSilent, secondSilent, own };
    // The expected file is the written one with status 1 and every connected flag cleared,
    // including the unpingable rows and the second silent row.
    for (StationRow& row : expected) row.connected = 0;
    EXPECT_EQ(ReadWholeFile(kStationFile), StationFileBytes(1, expected));
    EXPECT_TRUE(IsPingNote(ws.ReadIni(kNotes, "IPADRESS", "Connected2"), kSilent.address));
    EXPECT_EQ(ws.ReadIni(kNotes, "IPADRESS", "Connected3"), "(none)");
    std::vector<std::string> events = EventFiles();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].compare(0, EventNameStart(kSilent.address).size(), EventNameStart(kSilent.address)), 0)
        << events[0];
    // The loss of another workstation is logged as "WorkStation disconnected !", unlike the "Kem"
    // text used for the own one.
    EXPECT_EQ(EventFile(events[0]), "WorkStation disconnected !\r\n");
}

TEST_F(StationTest, SilentWorkstationThenThisOneStillConnectedGivesBothMessages)
{
    CWorkstation& ws = Station(0);
    ASSERT_TRUE(WriteStations(0, { kSilent, { ws.Address(), 1, "", "" } }));
    ASSERT_TRUE(ws.Start());
    ExpectBox(ws.WaitForBox(), OtherStationSilent(kSilent.address), false, "OK", IDOK);
    ASSERT_TRUE(ws.Answer(IDOK));
    ExpectBox(ws.WaitForBox(), OwnStationLeft(ws.Address()), false, "OK", IDOK);
    ASSERT_TRUE(ws.Answer(IDOK));
    AnswerTheQuestionNo(ws);
    // One event file per reported loss: the silent workstation's and this one's.
    EXPECT_EQ(EventFiles().size(), 2u);
    EXPECT_EQ(ReadStations().status, 1);
}

TEST_F(StationTest, LaterRecordOfTheSameAddressIsTheOwnOneUnlessAnEarlierIsConnected)
{
    CWorkstation& ws = Station(0);
    StationRow first = { ws.Address(), 0, "a", "b" };
    StationRow second = { ws.Address(), 0, "c", "d" };
    // Both records carry this address. Status 7 is handled as 0, and the header value stays as
    // written.
    ASSERT_TRUE(WriteStations(7, { first, second }));  // 7 counts as 0
    ASSERT_TRUE(ws.Start());
    ASSERT_TRUE(ws.WaitForFrame());
    StationFile file = ReadStations();
    EXPECT_EQ(file.status, 7);
    ASSERT_EQ(file.rows.size(), 2u);
    EXPECT_EQ(file.rows[0].connected, 0);
    // The later record is taken as this workstation's own: it is signed in and keeps its release
    // time "d", while the earlier one stays at 0.
    EXPECT_EQ(file.rows[1].connected, 1);
    EXPECT_EQ(file.rows[1].releaseTime, "d");
    ws.Kill();

    // With the earlier record connected, the start takes it for its own record left connected and
    // reports it.
    first.connected = 1;
    ASSERT_TRUE(WriteStations(0, { first, second }));
    ASSERT_TRUE(ws.Start());
    ExpectBox(ws.WaitForBox(), OwnStationLeft(ws.Address()), false, "OK", IDOK);
}

TEST_F(StationTest, CheckRunningShowsItsNoticeOnlyAndChangesNothing)
{
    CWorkstation& ws = Station(0);
    std::string bytes = StationFileBytes(2, { { ws.Address(), 1, "a", "b" }, kSilent });
    ASSERT_TRUE(WriteWholeFile(kStationFile, bytes));
    ASSERT_TRUE(ws.Start());
    // Status 2 gives only a notice with an icon and OK; no reset and no event file follow,
    // although the own record is connected and a silent one is listed.
    ExpectBox(ws.WaitForBox(), kCheckRunning, true, "OK", IDOK);
    ASSERT_TRUE(ws.Answer(IDOK));
    ASSERT_TRUE(ws.WaitForFrame());
    EXPECT_EQ(ReadWholeFile(kStationFile), bytes);
    EXPECT_TRUE(EventFiles().empty());
}

TEST_F(StationTest, CheckRequiredAsksWithOrWithoutArgumentAndChangesNothing)
{
    CWorkstation& ws = Station(0);
    std::string bytes = StationFileBytes(1, { { ws.Address(), 1, "a", "b" }, kSilent });
    // Status 1 goes straight to the question, with or without the MAIN argument, and leaves the
    // bytes as they were; the process is killed before the next round.
    for (const char* args : { "", "MAIN" }) {
        ASSERT_TRUE(WriteWholeFile(kStationFile, bytes));
        ASSERT_TRUE(ws.Start(args));
        AnswerTheQuestionNo(ws);
        EXPECT_EQ(ReadWholeFile(kStationFile), bytes) << args;
        ws.Kill();
    }
}

TEST_F(StationTest, ArgumentChecksTheStatusOnly)
{
    CWorkstation& ws = Station(0);
    ASSERT_TRUE(WriteStations(0, { kSilent }));
    // With MAIN and status 0, the connected silent record is neither pinged nor reset, and the
    // file keeps the bytes written.
    ASSERT_TRUE(ws.Start("MAIN"));
    ASSERT_TRUE(ws.WaitForFrame());
    EXPECT_EQ(ReadWholeFile(kStationFile), StationFileBytes(0, { kSilent }));
    EXPECT_EQ(ws.ReadIni(kNotes, "IPADRESS", "ADAPTERTIME"), "(none)");  // not even the address is asked
}

TEST_F(StationTest, YesStartsTheIntegrityToolInThePatientFolder)
{
    CWorkstation& ws = Station(0);
    ASSERT_TRUE(WriteStations(1, {}));
    ASSERT_TRUE(ws.Start());
    ASSERT_NE(ws.WaitForBox().found, false);
    ASSERT_TRUE(ws.Answer(IDYES));
    ASSERT_TRUE(ws.WaitForFrame());
    ASSERT_TRUE(ws.WaitForWindowClass("AutoChkKem", 10000));
    std::vector<std::string> log = LogLines(kToolLog);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "START cmdline=M:\\mivora\\AutochkKem.exe cwd=M:\\kem\\user1");
}

TEST_F(StationTest, YesWhileTheToolIsOpenStartsNothing)
{
    CWorkstation& ws = Station(0);
    // The tool is already running, with its window found, before Mivora starts.
    ASSERT_TRUE(ws.Run("M:\\mivora\\AutochkKem.exe"));
    ASSERT_TRUE(ws.WaitForWindowClass("AutoChkKem", 10000));
    ASSERT_TRUE(WriteStations(1, {}));
    ASSERT_TRUE(ws.Start());
    ASSERT_NE(ws.WaitForBox().found, false);
    ASSERT_TRUE(ws.Answer(IDYES));
    ASSERT_TRUE(ws.WaitForFrame());
    EXPECT_EQ(Starts(kToolLog), 1u);  // the one the test started
}

TEST_F(StationTest, YesWithTheToolMissingSaysSo)
{
    CWorkstation& ws = Station(0);
    // With the tool deleted, Yes cannot start it; a box with an icon says so, and the frame still
    // opens afterwards.
    ASSERT_TRUE(::DeleteFileA("M:\\mivora\\AutochkKem.exe"));
    ASSERT_TRUE(WriteStations(1, {}));
    ASSERT_TRUE(ws.Start());
    ASSERT_NE(ws.WaitForBox().found, false);
    ASSERT_TRUE(ws.Answer(IDYES));
    ExpectBox(ws.WaitForBox(), kToolFailure, true, "OK", IDOK);
    ASSERT_TRUE(ws.Answer(IDOK));
    ASSERT_TRUE(ws.WaitForFrame());
}

TEST_F(StationTest, WorkstationWithoutIdentityIsNeitherCheckedNorReleased)
{
    CWorkstation& ws = Station(0);
    ASSERT_TRUE(ws.Setup(""));  // every adapter of the namespace is down or loopback
    ASSERT_TRUE(ws.Start());
    ASSERT_TRUE(ws.WaitForFrame());
    // Without an address, the start neither reads nor creates the station file; the notes hold no
    // address, though ADAPTERTIME is written.
    EXPECT_FALSE(FileExists(kStationFile));
    EXPECT_EQ(ws.ReadIni(kNotes, "IPADRESS", "Adapter IPAdress"), "(none)");
    EXPECT_NE(ws.ReadIni(kNotes, "IPADRESS", "ADAPTERTIME"), "(none)");
    ASSERT_TRUE(ws.PressKey(VK_F8));
    ASSERT_TRUE(ws.WaitForExit());
    EXPECT_FALSE(FileExists(kStationFile));
}
