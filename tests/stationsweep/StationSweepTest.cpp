// Malformed station files given to the start check and to the release, in
// the test process on a real main frame: every cut of a five-record file
// and single-byte changes of it (MIVORA_SWEEP=full: every other value of
// every byte; otherwise four values per byte). Each call must return, show
// only the messages its rules have, and leave the file as those rules say.
// Runs on workstation 0 of tests/network/workstations.sh, whose namespace
// holds only loopback addresses: any address a changed byte makes up is
// pinged there and nowhere else.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "MessageBoxRecorder.h"
#include "ScratchDir.h"
#include "StationMessages.h"
#include "StationBytes.h"
#include "Workstation.h"
#include "frame/MainFrame.h"
#include "stations/StationCheck.h"
#include "stations/StationRelease.h"
#include "framework/AfxWin.h"
#include "tools/demo/DemoPractice.h"

namespace {

using namespace stationmsg;

CWinApp g_sweepApp;

const char kStationFile[] = "M:\\mivora\\datacheck.dat";
const size_t kHeader = 4, kRecord = 79, kConnected = 25, kConnectTime = 29, kReleaseTime = 54, kText = 25;


enum class Box { CheckRunning, Question, OwnLeft, OtherLeft, HeaderRead, Other };

bool EndsWith(const std::string& text, const char* pszEnd)
{
    size_t n = std::strlen(pszEnd);
    return text.size() >= n && text.compare(text.size() - n, n, pszEnd) == 0;
}

Box Classify(const std::string& text)
{
    if (text == kCheckRunning) return Box::CheckRunning;
    if (text == kCheckQuestion) return Box::Question;
    if (text == kHeaderReadFailure) return Box::HeaderRead;
    if (text.compare(0, sizeof kStationLeftStart - 1, kStationLeftStart) == 0) {
        if (EndsWith(text, kOwnLeftEnd)) return Box::OwnLeft;
        if (EndsWith(text, kOtherLeftEnd)) return Box::OtherLeft;
    }
    return Box::Other;
}

int32_t StatusOf(const std::string& bytes)
{
    int32_t status = 0;
    std::memcpy(&status, bytes.data(), 4);
    return status;
}

int32_t ConnectedOf(const std::string& bytes, size_t nIndex)
{
    int32_t connected = 0;
    std::memcpy(&connected, bytes.data() + kHeader + kRecord * nIndex + kConnected, 4);
    return connected;
}

std::string Field(const std::string& bytes, size_t nIndex, size_t nOffset)
{
    return bytes.substr(kHeader + kRecord * nIndex + nOffset, kText);
}

// A record's field as the program reads it: up to its NUL, else whole.
std::string FieldText(const std::string& bytes, size_t nIndex, size_t nOffset)
{
    std::string field = Field(bytes, nIndex, nOffset);
    return field.substr(0, field.find('\0'));
}

// The bytes with one record's connected flag (and, when given, one of its
// time fields) taken from another file: what a write of that record may
// change.
std::string WithoutRecordChanges(std::string bytes, const std::string& from, size_t nIndex, size_t nTimeOffset)
{
    size_t at = kHeader + kRecord * nIndex;
    bytes.replace(at + kConnected, 4, from.substr(at + kConnected, 4));
    if (nTimeOffset) bytes.replace(at + nTimeOffset, kText, from.substr(at + nTimeOffset, kText));
    return bytes;
}

struct SweepCase {
    std::string name;
    std::string bytes;
};

std::vector<SweepCase> SweepCases(const std::string& original)
{
    std::vector<SweepCase> cases;
    for (size_t n = 0; n <= original.size(); ++n)
        cases.push_back({ "cut to " + std::to_string(n) + " bytes", original.substr(0, n) });
    const char* pszSweep = std::getenv("MIVORA_SWEEP");
    const bool bFull = pszSweep && std::string(pszSweep) == "full";
    for (size_t i = 0; i < original.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(original[i]);
        std::vector<unsigned> values;
        if (bFull) {
            for (unsigned v = 0; v < 256; ++v) values.push_back(v);
        } else {
            values = { b ^ 1u, 0u, 2u, 0xFFu };
        }
        for (unsigned v : values) {
            if (v == b) continue;
            std::string bytes = original;
            bytes[i] = static_cast<char>(v);
            cases.push_back({ "byte " + std::to_string(i) + " = " + std::to_string(v), bytes });
        }
    }
    return cases;
}

}  // namespace

class StationSweep : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (CWorkstation::Count() < 2) GTEST_SKIP() << "run through tests/network/workstations.sh with 2 workstations";
        m_strOwn = CWorkstation::AddressOf(0);
        m_strLive = CWorkstation::AddressOf(1);
        DemoPracticeOptions options;
        options.drive = "M:";
        options.binDir = MIVORA_BIN_DIR;
        options.stationAddress = m_strOwn;
        std::string error;
        ASSERT_EQ(BuildDemoPractice(options, &error), DemoOutcome::Built) << error;
        m_boxes.reset(new CMessageBoxRecorder);
        m_boxes->AnswerWith(IDNO);  // never the integrity tool
        m_frame.reset(new CMainFrame(CFrameStart()));
        ASSERT_NE(m_frame->m_hWnd, nullptr);
        g_sweepApp.m_pMainWnd = m_frame.get();
        m_boxes->Take();  // whatever the construction showed is not swept
    }

    void TearDown() override
    {
        if (m_frame && ::IsWindow(m_frame->m_hWnd)) m_frame->DestroyWindow();
        m_frame.reset();
        g_sweepApp.m_pMainWnd = nullptr;
        m_boxes.reset();
    }

    // Five workstations: another one running (it answers), this one and
    // three others that left cleanly.
    std::string FiveRecords() const
    {
        const std::string t1 = "01-12-2026 \xE0 08h00:00", t2 = "01-12-2026 \xE0 18h00:00";
        return StationFileBytes(0, { { m_strLive, 1, t1, "" },
                                     { m_strOwn, 0, t1, t2 },
                                     { "127.0.0.12", 0, t1, t2 },
                                     { "127.0.0.13", 0, t1, t2 },
                                     { "127.0.0.14", 0, t1, t2 } });
    }

    std::vector<Box> Run(bool bStart, const std::string& before, std::string* pAfter)
    {
        EXPECT_TRUE(WriteWholeFile(kStationFile, before));
        m_boxes->Take();
        const DWORD dwStart = ::GetTickCount();
        if (bStart)
            CheckStations(m_frame->GetFileIO(), m_frame->Places(), true);
        else
            ReleaseStation(m_frame->GetFileIO(), m_frame->Places());
        // Each ping waits at most 200 ms, and only one silent workstation
        // is ever pinged.
        EXPECT_LT(::GetTickCount() - dwStart, 10000u);
        *pAfter = ReadWholeFile(kStationFile);
        std::vector<Box> boxes;
        for (const CMessageBoxRecorder::Box& box : m_boxes->Take()) {
            boxes.push_back(Classify(box.text));
            EXPECT_NE(boxes.back(), Box::Other) << box.text;
        }
        return boxes;
    }

    void CheckStart(const std::string& before);
    void CheckRelease(const std::string& before);
    bool IsOwn(const std::string& bytes, size_t nIndex) const { return FieldText(bytes, nIndex, 0) == m_strOwn; }

    // How often each rule decided, so that the sweep shows it reached them
    // all: new file, header unreadable, check required, check running, own
    // workstation left, another silent, signed in, appended; released,
    // appended at release, left alone at release.
    enum Outcome { NEW, HEADER, REQUIRED, RUNNING, OWN_LEFT, OTHER_SILENT, SIGNED, APPENDED, RELEASED,
                   RELEASE_APPENDED, RELEASE_LEFT, OUTCOMES };
    int m_outcomes[OUTCOMES] = {};

    std::string m_strOwn, m_strLive;
    std::unique_ptr<CMessageBoxRecorder> m_boxes;
    std::unique_ptr<CMainFrame> m_frame;
};

void StationSweep::CheckStart(const std::string& before)
{
    std::string after;
    std::vector<Box> boxes = Run(true, before, &after);
    const size_t size = before.size();
    if (size == 0) {
        // A new file: the header, then this workstation signed in.
        ASSERT_EQ(after.size(), kHeader + kRecord);
        EXPECT_EQ(StatusOf(after), 0);
        EXPECT_TRUE(IsOwn(after, 0));
        EXPECT_EQ(ConnectedOf(after, 0), 1);
        EXPECT_TRUE(boxes.empty());
        ++m_outcomes[NEW];
        return;
    }
    if (size < kHeader) {
        EXPECT_EQ(boxes, std::vector<Box>{ Box::HeaderRead });
        EXPECT_TRUE(after == before);
        ++m_outcomes[HEADER];
        return;
    }
    const int32_t status = StatusOf(before);
    if (status == 1) {
        EXPECT_EQ(boxes, std::vector<Box>{ Box::Question });
        EXPECT_TRUE(after == before);
        ++m_outcomes[REQUIRED];
        return;
    }
    if (status == 2) {
        EXPECT_EQ(boxes, std::vector<Box>{ Box::CheckRunning });
        EXPECT_TRUE(after == before);
        ++m_outcomes[RUNNING];
        return;
    }
    const size_t n = (size - kHeader) / kRecord;
    bool bReset = false;
    for (Box box : boxes) bReset = bReset || box == Box::OwnLeft || box == Box::OtherLeft;
    if (bReset) {
        // Every record released, the rest of each untouched, status 1,
        // then the question.
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back(), Box::Question);
        ASSERT_EQ(after.size(), size);
        EXPECT_EQ(StatusOf(after), 1);
        std::string expected = after;
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(ConnectedOf(after, i), 0) << "record " << i;
            expected = WithoutRecordChanges(expected, before, i, 0);
        }
        expected.replace(0, 4, before.substr(0, 4));
        EXPECT_TRUE(expected == before) << "a reset changed more than the flags and the status";
        ++m_outcomes[boxes.front() == Box::OwnLeft ? OWN_LEFT : OTHER_SILENT];
        return;
    }
    // Clean: this workstation signs in, in its own record or a new one, and
    // nothing else changes.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(after.compare(0, 4, before, 0, 4), 0) << "status changed";
    size_t nSigned = n;
    for (size_t i = 0; i < n && i * kRecord + kHeader + kRecord <= after.size(); ++i) {
        if (after.compare(kHeader + kRecord * i, kRecord, before, kHeader + kRecord * i, kRecord) != 0) {
            EXPECT_EQ(nSigned, n) << "two records changed";
            nSigned = i;
        }
    }
    ASSERT_GE(after.size(), kHeader + kRecord * (nSigned + 1));
    EXPECT_TRUE(IsOwn(after, nSigned));
    EXPECT_EQ(ConnectedOf(after, nSigned), 1);
    EXPECT_TRUE(IsStationTime(FieldText(after, nSigned, kConnectTime)));
    if (nSigned < n) {
        EXPECT_EQ(after.size(), size);
        EXPECT_TRUE(Field(after, nSigned, kReleaseTime) == Field(before, nSigned, kReleaseTime));
        ++m_outcomes[SIGNED];
    } else {
        // Appended over a cut record, whose bytes past the new one stay.
        EXPECT_EQ(after.size(), std::max(size, kHeader + kRecord * (n + 1)));
        ++m_outcomes[APPENDED];
    }
}

void StationSweep::CheckRelease(const std::string& before)
{
    std::string after;
    std::vector<Box> boxes = Run(false, before, &after);
    const size_t size = before.size();
    if (size > 0 && size < kHeader) {
        EXPECT_EQ(boxes, std::vector<Box>{ Box::HeaderRead });
        EXPECT_TRUE(after == before);
        return;
    }
    EXPECT_TRUE(boxes.empty());
    if (size >= kHeader && StatusOf(before) == 1) {
        EXPECT_TRUE(after == before);
        ++m_outcomes[RELEASE_LEFT];
        return;
    }
    const size_t n = size < kHeader ? 0 : (size - kHeader) / kRecord;
    size_t nOwn = n;
    for (size_t i = 0; i < n && nOwn == n; ++i) {
        if (IsOwn(before, i)) nOwn = i;
    }
    if (size == 0) {
        EXPECT_EQ(StatusOf(after), 0);
    }
    if (nOwn < n) {
        // The first own record released; nothing else changes.
        ASSERT_EQ(after.size(), size);
        EXPECT_EQ(ConnectedOf(after, nOwn), 0);
        EXPECT_TRUE(IsStationTime(FieldText(after, nOwn, kReleaseTime)));
        EXPECT_TRUE(WithoutRecordChanges(after, before, nOwn, kReleaseTime) == before);
        ++m_outcomes[RELEASED];
    } else {
        ++m_outcomes[RELEASE_APPENDED];
        // Never signed in here: a released record with blank times appended.
        ASSERT_EQ(after.size(), std::max(size, kHeader + kRecord * (n + 1)));
        if (size >= kHeader) {
            EXPECT_EQ(after.compare(0, kHeader + kRecord * n, before, 0, kHeader + kRecord * n), 0);
        }
        EXPECT_TRUE(IsOwn(after, n));
        EXPECT_EQ(ConnectedOf(after, n), 0);
        EXPECT_TRUE(Field(after, n, kConnectTime) == std::string(kText, ' '));
        EXPECT_TRUE(Field(after, n, kReleaseTime) == std::string(kText, ' '));
    }
}

TEST_F(StationSweep, EveryCutAndByteChangeOfAFiveRecordFile)
{
    const std::string original = FiveRecords();
    ASSERT_EQ(original.size(), kHeader + 5 * kRecord);
    for (const SweepCase& c : SweepCases(original)) {
        SCOPED_TRACE(c.name);
        CheckStart(c.bytes);
        CheckRelease(c.bytes);
        if (HasFatalFailure() || ::testing::Test::HasFailure()) {
            // One case is enough to read; the rest would repeat it.
            ADD_FAILURE() << "sweep stopped at " << c.name;
            return;
        }
    }
    static const char* const kNames[OUTCOMES] = { "new file", "header unreadable", "check required",
                                                  "check running", "own workstation left", "another silent",
                                                  "signed in", "appended", "released", "appended at release",
                                                  "left alone at release" };
    std::printf("%zu cases:", SweepCases(original).size());
    for (int i = 0; i < OUTCOMES; ++i) {
        std::printf(" %s %d%s", kNames[i], m_outcomes[i], i + 1 < OUTCOMES ? "," : "\n");
        EXPECT_GT(m_outcomes[i], 0) << kNames[i] << " never reached";
    }
}
