// The icons of the station check's and release's boxes, recorded as the real
// frame shows them in this process; no workstation is pinged here (the
// network cases run in tests/stations).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "ScratchDir.h"
#include "StationBytes.h"
#include "StationMessages.h"
#include "stations/StationRelease.h"

namespace {

// The station address the demo practice is built with. The own record is written under it, and the
// event file's name starts with it, dots turned to spaces.
const char kOwnAddress[] = "127.0.0.10";

// One expected box. No caption is kept, since ExpectBoxes requires the same caption on every box.
struct ExpectedBox {
    std::string text;  // whole, or its start only when the rest is a moment of the run
    CMessageBoxRecorder::Icon icon;
    bool bStartOnly = false;
};

void ExpectBoxes(const std::vector<CMessageBoxRecorder::Box>& shown, const std::vector<ExpectedBox>& expected)
{
    // A failing ASSERT here returns only from this helper, so the loop never indexes past the
    // shorter list.
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].caption, "Mivora");
        // With bStartOnly, only the first text.size() characters of the shown text are compared.
        if (expected[i].bStartOnly) EXPECT_EQ(shown[i].text.compare(0, expected[i].text.size(), expected[i].text), 0) << shown[i].text;
        else EXPECT_EQ(shown[i].text, expected[i].text);
        EXPECT_EQ(shown[i].icon, expected[i].icon) << shown[i].text;
    }
}

}  // namespace

class StationBoxesTest : public FrameTest {
protected:
    // Every SetUp, including the ones called inside a test's loop, rebuilds the demo practice with
    // kOwnAddress as the station.
    void SetUp() override
    {
        FrameTest::SetUp();
        DemoPracticeOptions options;
        options.stationAddress = kOwnAddress;
        BuildPractice(options);
    }
    std::string StationFile() const { return m_strDrive + "\\mivora\\datacheck.dat"; }
};

TEST_F(StationBoxesTest, CheckAtStart)
{
    using namespace stationmsg;
    // Status 2 shows only the running-check question. Status 0 with the own record still connected
    // first says that station left, then asks. Yes with AutochkKem.exe deleted asks, then shows
    // the tool's failure with a stop icon.
    struct Case {
        const char* what;
        int32_t status;
        int32_t ownConnected;
        int answer;
        bool toolMissing;
        std::vector<ExpectedBox> boxes;
    } cases[] = {
        { "check running", 2, 0, IDOK, false,
          { { kCheckRunning, CMessageBoxRecorder::ICON_QUESTION } } },
        { "own record still connected", 0, 1, IDNO, false,
          { { OwnStationLeft(kOwnAddress), CMessageBoxRecorder::ICON_NONE },
            { kCheckQuestion, CMessageBoxRecorder::ICON_QUESTION } } },
        { "yes without the tool", 1, 0, IDYES, true,
          { { kCheckQuestion, CMessageBoxRecorder::ICON_QUESTION },
            { kToolFailure, CMessageBoxRecorder::ICON_STOP } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteWholeFile(StationFile(), StationFileBytes(c.status, { { kOwnAddress, c.ownConnected, "", "" } })));
        if (c.toolMissing) ::DeleteFileA((m_strDrive + "\\mivora\\AutochkKem.exe").c_str());
        m_boxes.AnswerWith(c.answer);
        CreateFrame();
        ExpectBoxes(m_boxes.Take(), c.boxes);
        TearDown();
        SetUp();
    }
}

TEST_F(StationBoxesTest, EventFileThatCannotBeWrittenIsReportedAndTheCheckGoesOn)
{
    // A file where the event folder should be: neither folder nor event file
    // can be made.
    ASSERT_TRUE(WriteWholeFile(m_strDrive + "\\LogKem", "x"));
    // With the own record connected, the check writes an event before asking, so the write failure
    // falls between the other two boxes.
    ASSERT_TRUE(WriteWholeFile(StationFile(), StationFileBytes(0, { { kOwnAddress, 1, "", "" } })));
    m_boxes.AnswerWith(IDNO);
    CreateFrame();
    std::string path = m_strDrive + "\\LogKem\\127 0 0 10 ";
    // The event file is named after the moment of the start.
    ExpectBoxes(m_boxes.Take(), { { stationmsg::OwnStationLeft(kOwnAddress), CMessageBoxRecorder::ICON_NONE },
                                  { "Erreur d'écriture des données - " + path, CMessageBoxRecorder::ICON_INFORMATION,
                                    true },
                                  { stationmsg::kCheckQuestion, CMessageBoxRecorder::ICON_QUESTION } });
    // After the failed write the check went on: the station file's status is now 1.
    EXPECT_EQ(ParseStationFile(ReadWholeFile(StationFile())).status, 1);
    ::DeleteFileA((m_strDrive + "\\LogKem").c_str());
}

TEST_F(StationBoxesTest, ReleaseOfAMissingFileReportsItsHeader)
{
    // With Check "0" in fparams.ini, start-up leaves no station file, so the release reads no
    // header and reports it. It is also expected not to create the file.
    WriteIniValue(UserFile("fparams.ini"), "DATABASE", "Check", "0");
    CreateFrame();
    ReleaseStation(m_pFrame->GetFileIO(), m_pFrame->Places());
    ExpectBoxes(m_boxes.Take(), { { stationmsg::kHeaderReadFailure, CMessageBoxRecorder::ICON_INFORMATION } });
    EXPECT_FALSE(FileExists(StationFile()));
}
