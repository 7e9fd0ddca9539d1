// The start-up checks of a real frame in the test process, on today's date:
// the date guard's record, the companion services, the update offer and the
// workstation tools, with their message boxes answered and recorded.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "FrameFixture.h"
#include "Harness.h"
#include "ScratchDir.h"
#include "SystemDate.h"
#include "checks/CompanionServices.h"
#include "checks/ReferenceUpdate.h"
#include "checks/WorkstationTools.h"
#include "contracts/KemFile.h"
#include "framework/AfxHandle.h"
#include "tools/demo/DemoDataFiles.h"

namespace {

// Fixed ini paths on C:. kemconfig.ini holds the service and update switches, initdig.txt holds
// the CCAM_BDD switch, and KemFrame.ini holds the folder settings. Each test writes the values it
// needs into them before it creates the frame or calls a check.
const char kKemConfig[] = "C:\\kprofile\\kemconfig.ini";
const char kInitDig[] = "C:\\kprofile\\initdig.txt";
const char kFrameIni[] = "C:\\kprofile\\KemFrame.ini";
// A fixed twelve-byte pattern written into every seeded record, so a test can compare it
// afterwards and see that the guard rewrote lDate alone.
const unsigned char kOpaque[12] = { 'K', 'E', 'M', 0, 1, 2, 3, 0xFF, 0x80, ' ', 'z', 9 };

// Reorders an eight-character YYYYMMDD text by position, so "20240315" gives "15-03-2024". A text
// shorter than six characters makes substr throw.
std::string DayMonthYear(const std::string& strDate)
{
    return strDate.substr(6, 2) + "-" + strDate.substr(4, 2) + "-" + strDate.substr(0, 4);
}

// Seeds record nRecord with the fixed pattern and the given date. It opens the file first and
// creates it only when that open fails, so it works in a fresh scratch folder too.
void WriteLastrec(const std::string& strFile, unsigned nRecord, long lDate)
{
    CKemFileIO fileIO;
    CAutoHandle file(fileIO.OpenAnyFile(strFile.c_str(), true, true));
    if (!file.IsValid()) file.Attach(fileIO.CreateAnyFile(strFile.c_str(), true));
    tagStructLastrec record;
    std::memcpy(record.bOpaque, kOpaque, sizeof kOpaque);
    record.lDate = lDate;
    fileIO.SetLastrec(file, nRecord, &record);
}

// Reads record nRecord back. The record starts zeroed, so anything GetLastrec leaves unwritten
// reads as zero.
tagStructLastrec ReadLastrec(const std::string& strFile, unsigned nRecord)
{
    CKemFileIO fileIO;
    CAutoHandle file(fileIO.OpenAnyFile(strFile.c_str(), true, true));
    tagStructLastrec record = {};
    fileIO.GetLastrec(file, nRecord, &record);
    return record;
}

// This computer's name, under which ConfigClient.ini keeps each workstation's answers. n starts as
// the buffer's size in characters, which equals sizeof for a char array.
std::string ComputerName()
{
    char sz[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD n = sizeof sz;
    ::GetComputerNameA(sz, &n);
    return sz;
}

// The first START line of a stand-in's log once written, "" when none
// comes. Whether a program was started at all is told by a count of
// processes right after the shell's start call, which returns once the
// process exists.
std::string StartLine(const std::string& strLog)
{
    // Waits up to 10000 ms for any line holding START, then returns the log's first line.
    if (!e2e::WaitForLogLine(strLog, "START", 10000)) return std::string();
    return e2e::ReadLog(strLog).front();
}

bool EndsWith(const std::string& text, const std::string& end)
{
    // The size check comes first, so compare never gets a start position before the text. An empty
    // end always matches.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The test process's current folder for a while: a program started with a
// working folder of just a drive letter would inherit it.
class CCurrentFolder {
public:
    // Saves the current folder before changing it, so the destructor can put it back. A failed
    // change only fails the expectation, and the saved folder is still restored.
    explicit CCurrentFolder(const std::string& folder)
    {
        ::GetCurrentDirectoryA(sizeof m_szSaved, m_szSaved);
        EXPECT_TRUE(::SetCurrentDirectoryA(folder.c_str())) << folder;
    }
    ~CCurrentFolder() { ::SetCurrentDirectoryA(m_szSaved); }
    // Not copyable, since each copy would restore the folder on its own.
    CCurrentFolder(const CCurrentFolder&) = delete;
    CCurrentFolder& operator=(const CCurrentFolder&) = delete;

private:
    char m_szSaved[MAX_PATH] = {};
};

using Boxes = std::vector<CMessageBoxRecorder::Box>;

// The boxes' texts, for a failure's message.
std::string Texts(const Boxes& boxes)
{
    std::string texts;
    // One line per box, "[caption] text", so a wrong count shows every box that appeared.
    for (const auto& box : boxes) texts += "[" + box.caption + "] " + box.text + "\n";
    return texts;
}

// Base fixture for the start-up checks. M appends a tail to the test drive in m_strDrive, so
// M("\\mivora") names the mivora folder on that drive. Lastrec names the guard's default record
// file in the user folder.
class StartupChecks : public FrameTest {
protected:
    std::string M(const char* pszTail) const { return m_strDrive + pszTail; }
    std::string Lastrec() const { return UserFile("lastrec"); }
};

// ---- System date guard

TEST_F(StartupChecks, DateGuardAsksAfterAJumpAndRecordsOnYesOnly)
{
    const std::string today = LocalToday();
    // Forty calendar days make at least 40 day numbers, because every month counts as 31, so this
    // is well past the guard's 30.
    const long lOld = DaysBefore(today, 40);
    for (int nAnswer : { IDYES, IDNO }) {
        // The old date is rewritten on each pass, since a Yes pass replaces it with today.
        WriteLastrec(Lastrec(), 30, lOld);
        m_boxes.AnswerWith(nAnswer);
        CreateFrame();
        Boxes boxes = m_boxes.Take();
        // ASSERT stops at a wrong count before boxes[0] is read.
        ASSERT_EQ(1u, boxes.size()) << Texts(boxes);
        EXPECT_EQ("Votre date syst\xE8me a avanc\xE9 trop depuis la derni\xE8re utilisation du logiciel.\n"
                  "Cliquer sur <Oui> pour confirmer la date du jour est : " + DayMonthYear(today) + ".",
                  boxes[0].text);
        EXPECT_EQ(CMessageBoxRecorder::ICON_INFORMATION, boxes[0].icon);
        tagStructLastrec record = ReadLastrec(Lastrec(), 30);
        // Yes stores today's YYYYMMDD as a number, so "20240315" becomes 20240315. No leaves the
        // 40-day-old date in place.
        EXPECT_EQ(nAnswer == IDYES ? std::atol(today.c_str()) : lOld, record.lDate);
        EXPECT_EQ(0, std::memcmp(record.bOpaque, kOpaque, sizeof kOpaque));  // carried through
        // The frame is torn down inside the loop, so the second answer meets a newly created
        // frame. The fixture's own TearDown still runs after the test.
        TearDown();
    }
}

TEST_F(StartupChecks, DateGuardWithoutQuestion)
{
    const std::string today = LocalToday();
    const long lToday = std::atol(today.c_str());
    // Each case pairs the recorded date with the date expected after start-up. Under 30 day
    // numbers, or with 0 recorded, today is written silently. The same day or a later date is kept
    // as it is. No case shows a box.
    const struct {
        long lRecorded;
        long lAfter;
    } cases[] = {
        { DaysBefore(today, 10), lToday },  // a few days: recorded
        { 0, lToday },                      // nothing recorded yet
        { lToday, lToday },                 // the same day
        { DaysBefore(today, -20), DaysBefore(today, -20) },  // the clock went back: kept
    };
    for (const auto& c : cases) {
        WriteLastrec(Lastrec(), 30, c.lRecorded);
        CreateFrame();
        EXPECT_TRUE(m_boxes.Take().empty()) << c.lRecorded;
        // The guard runs while the frame is created, so the record is read only after CreateFrame.
        EXPECT_EQ(c.lAfter, ReadLastrec(Lastrec(), 30).lDate) << c.lRecorded;
        TearDown();
    }
}

TEST_F(StartupChecks, DateGuardRunsForKemUserOnlyOfTheMenuValues)
{
    const std::string today = LocalToday();
    // Only the menu value "KEMUSER" runs the guard. With "MAIN" or "IMPDOC" no box appears and the
    // 40-day-old record is left untouched.
    for (const char* pszMenu : { "KEMUSER", "MAIN", "IMPDOC" }) {
        WriteLastrec(Lastrec(), 30, DaysBefore(today, 40));
        m_boxes.AnswerWith(IDYES);
        CreateFrame(pszMenu);
        bool bGuard = std::strcmp(pszMenu, "KEMUSER") == 0;
        EXPECT_EQ(bGuard ? 1u : 0u, m_boxes.Take().size()) << pszMenu;
        EXPECT_EQ(bGuard ? std::atol(today.c_str()) : DaysBefore(today, 40), ReadLastrec(Lastrec(), 30).lDate);
        TearDown();
    }
}

TEST_F(StartupChecks, DateGuardKeepsItsRecordInThePatientDirectory)
{
    CScratchDir patients;
    // PatientDir moves the guard's record to the scratch folder. Both files start at 0, so
    // whichever one gets today's date shows which file was used.
    WriteIniValue(kFrameIni, "DIRECTORIES", "PatientDir", patients.Path().c_str());
    WriteLastrec(patients.File("lastrec"), 30, 0);
    WriteLastrec(Lastrec(), 30, 0);
    CreateFrame();
    EXPECT_EQ(std::atol(LocalToday().c_str()), ReadLastrec(patients.File("lastrec"), 30).lDate);
    EXPECT_EQ(0, ReadLastrec(Lastrec(), 30).lDate);
}

TEST_F(StartupChecks, DateGuardShowsTheLibrarysFailure)
{
    CScratchDir patients;  // no lastrec there
    WriteIniValue(kFrameIni, "DIRECTORIES", "PatientDir", patients.Path().c_str());
    // PatientDir is set but holds no lastrec, so the record access fails. Its error is expected as
    // a single information box naming record 30.
    CreateFrame();
    Boxes boxes = m_boxes.Take();
    ASSERT_EQ(1u, boxes.size()) << Texts(boxes);
    EXPECT_EQ("Erreur d'acc\xE8s \xE0 l'enregistrement 30 du fichier lastrec : le fichier n'est pas ouvert.",
              boxes[0].text);
    EXPECT_EQ(CMessageBoxRecorder::ICON_INFORMATION, boxes[0].icon);
    // The frame still gets its window, so the guard's failure does not stop start-up.
    EXPECT_NE(nullptr, m_pFrame->m_hWnd);
}

// ---- Companion services

TEST_F(StartupChecks, ServicesStartByTheirEnablingValues)
{
    // Among these values, KEM-ZOZu starts only for "1". The agenda's two services start for "1",
    // "2" and "-1", and not for "0". A null ZOZu value starts nothing.
    const struct {
        const char* pszZozu;
        const char* pszAgenda;
        bool bZozu, bAgenda;
    } cases[] = {
        { "1", "1", true, true }, { "2", "2", false, true }, { "0", "0", false, false }, { nullptr, "-1", false, true },
    };
    for (const auto& c : cases) {
        // The frame exists before the switches are written, and the services are started by the
        // direct call below.
        CreateFrame();
        WriteIniValue(kKemConfig, "ZOZu_SERVICE", "Enabled", c.pszZozu);
        WriteIniValue(kKemConfig, "AGENDA_WEB_SERVICE", "Enabled", c.pszAgenda);
        {
            CCurrentFolder current(M("\\mivora"));  // as Mivora runs
            // The previous current folder is restored at the closing brace, before the processes
            // are counted.
            StartCompanionServices(m_pFrame->Places());
        }
        // The counts are taken right after the call, which returns once each started process
        // exists.
        EXPECT_EQ(c.bZozu ? 1u : 0u, e2e::CountProcesses("KEM-ZOZu.exe")) << c.pszZozu;
        EXPECT_EQ(c.bAgenda ? 1u : 0u, e2e::CountProcesses("KemWebAgenda_InternalService.exe")) << c.pszAgenda;
        EXPECT_EQ(c.bAgenda ? 1u : 0u, e2e::CountProcesses("KemWebAgenda_ExternalService.exe")) << c.pszAgenda;
        if (c.bAgenda) {
            // Both from the root of the drive, whatever the shell's own folder.
            for (const char* pszLog : { "\\Agenda\\WebService\\C++\\KemWebAgenda_InternalService.log",
                                        "\\Agenda\\WebService\\WPF\\KemWebAgenda_ExternalService.log" }) {
                const std::string start = StartLine(M(pszLog));
                EXPECT_TRUE(EndsWith(start, " cwd=M:\\")) << start;
            }
        }
        EXPECT_TRUE(m_boxes.Take().empty());
        // TearDown then SetUp resets the fixture between cases, because every case's zero counts
        // rely on no companion still running from the one before.
        TearDown();
        SetUp();
    }
}

TEST_F(StartupChecks, ServiceWithItsWindowOpenIsNotStartedAgain)
{
    WriteIniValue(kKemConfig, "ZOZu_SERVICE", "Enabled", "1");
    WriteIniValue(kKemConfig, "AGENDA_WEB_SERVICE", "Enabled", "1");
    e2e::CProgram internal, zozu;
    ASSERT_TRUE(internal.Start(M("\\Agenda\\WebService\\C++\\KemWebAgenda_InternalService.exe")));
    ASSERT_TRUE(zozu.Start(M("\\mivora\\ZOZu\\KEM-ZOZu.exe"), "--hidden"));
    // Both programs run with their windows found by title before the frame starts. The check is
    // expected to leave each of them at one process.
    ASSERT_NE(nullptr, e2e::WaitForWindow(nullptr, "Synchronisation des RDVs", 10000));
    ASSERT_NE(nullptr, e2e::WaitForWindow(nullptr, "KEM - T\xE9l\xE9Service ZOZu", 10000));
    CreateFrame();
    StartCompanionServices(m_pFrame->Places());
    // The external agenda service is still started once, since only the internal one was already
    // running.
    EXPECT_EQ(1u, e2e::CountProcesses("KemWebAgenda_ExternalService.exe"));
    EXPECT_EQ(1u, e2e::CountProcesses("KemWebAgenda_InternalService.exe"));
    EXPECT_EQ(1u, e2e::CountProcesses("KEM-ZOZu.exe"));
}

TEST_F(StartupChecks, ServicesFailingToStart)
{
    WriteIniValue(kKemConfig, "ZOZu_SERVICE", "Enabled", "1");
    WriteIniValue(kKemConfig, "AGENDA_WEB_SERVICE", "Enabled", "1");
    ::DeleteFileA(M("\\mivora\\ZOZu\\KEM-ZOZu.exe").c_str());
    ::DeleteFileA(M("\\Agenda\\WebService\\WPF\\KemWebAgenda_ExternalService.exe").c_str());
    CreateFrame();
    StartCompanionServices(m_pFrame->Places());
    Boxes boxes = m_boxes.Take();
    // Two information boxes are expected. KEM-ZOZu's failure has a fixed text. The external
    // service's failure carries Windows error 2, file not found for the deleted program, and its
    // full path.
    ASSERT_EQ(2u, boxes.size()) << Texts(boxes);
    EXPECT_EQ("Impossible de d\xE9marrer le module KemZOZu ! ", boxes[0].text);
    EXPECT_EQ(CMessageBoxRecorder::ICON_INFORMATION, boxes[0].icon);
    EXPECT_EQ("Erreur n\xB0 2 - Impossible de d\xE9marrer le module - " +
                  M("\\Agenda\\WebService\\WPF\\KemWebAgenda_ExternalService.exe"),
              boxes[1].text);
    EXPECT_EQ(CMessageBoxRecorder::ICON_INFORMATION, boxes[1].icon);
    // The internal service before it still started.
    EXPECT_EQ(1u, e2e::CountProcesses("KemWebAgenda_InternalService.exe"));
}

TEST_F(StartupChecks, NoAgendaServiceWithoutTheInternalOne)
{
    WriteIniValue(kKemConfig, "AGENDA_WEB_SERVICE", "Enabled", "1");
    ::DeleteFileA(M("\\Agenda\\WebService\\C++\\KemWebAgenda_InternalService.exe").c_str());
    CreateFrame();
    StartCompanionServices(m_pFrame->Places());
    // Without the internal service's program the external one is not started either. Unlike a
    // failed start, this shows no box.
    EXPECT_EQ(0u, e2e::CountProcesses("KemWebAgenda_ExternalService.exe"));
    EXPECT_TRUE(m_boxes.Take().empty());
}

TEST_F(StartupChecks, TeleserviceFromThePatientDriveAgendaFromTheUserDrive)
{
    CScratchDir patients;  // on T:, where no teleservice companion lies
    WriteIniValue(kFrameIni, "DIRECTORIES", "PatientDir", patients.Path().c_str());
    // Today's date in the patient record keeps the date guard silent, so the only box left is the
    // teleservice failure.
    WriteLastrec(patients.File("lastrec"), 30, std::atol(LocalToday().c_str()));
    WriteIniValue(kKemConfig, "ZOZu_SERVICE", "Enabled", "1");
    WriteIniValue(kKemConfig, "AGENDA_WEB_SERVICE", "Enabled", "1");
    CreateFrame();
    StartCompanionServices(m_pFrame->Places());
    Boxes boxes = m_boxes.Take();
    ASSERT_EQ(1u, boxes.size()) << Texts(boxes);
    // KEM-ZOZu is looked for on the patient drive, where it is absent, so it fails. The internal
    // agenda service still starts from the user drive.
    EXPECT_EQ("Impossible de d\xE9marrer le module KemZOZu ! ", boxes[0].text);
    EXPECT_EQ(0u, e2e::CountProcesses("KEM-ZOZu.exe"));
    EXPECT_EQ(1u, e2e::CountProcesses("KemWebAgenda_InternalService.exe"));
}

// ---- Reference table and card-software update

class ReferenceUpdate : public StartupChecks {
protected:
    std::string Table() const { return M("\\mivora\\Tablereal\\srt\\table_v2.srt"); }
    // Gives the table this last-write time (UTC).
    void SetTableTime(WORD wYear, WORD wMonth, WORD wDay, WORD wHour, WORD wMinute)
    {
        // SystemTimeToFileTime does no time-zone conversion, so the file's stored UTC time is
        // exactly these fields.
        SYSTEMTIME st = {};
        st.wYear = wYear, st.wMonth = wMonth, st.wDay = wDay, st.wHour = wHour, st.wMinute = wMinute;
        FILETIME ft;
        ASSERT_TRUE(::SystemTimeToFileTime(&st, &ft));
        // FILE_WRITE_ATTRIBUTES is all that SetFileTime needs. The share flags let the open
        // succeed while others have the table open.
        CAutoHandle file(::CreateFileA(Table().c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file.IsValid());
        // The null arguments leave the creation and access times as they are, so only the
        // last-write time changes.
        ASSERT_TRUE(::SetFileTime(file, nullptr, nullptr, &ft));
    }
    std::string InstallerLog() const { return M("\\mivora\\SvUpdate_auto.log"); }
};

// The recorded text must equal this exactly, trailing space included.
const char kUpdateQuestion[] =
    "Une nouvelle version de la fourniture Sesam Vitale est disponible.\nVoulez-vous mettre \xE0 jour maintenant ? ";

TEST_F(ReferenceUpdate, TheDemoPracticeHasItsSupplyInstalled)
{
    CreateFrame();
    // With the practice as built, the check passes and asks nothing.
    EXPECT_TRUE(CheckReferenceUpdate(m_pFrame->Places()));
    EXPECT_TRUE(m_boxes.Take().empty());
}

TEST_F(ReferenceUpdate, SameDateInUtcMeansNoQuestion)
{
    SetTableTime(2024, 3, 15, 23, 30);  // already the 16th in Paris
    // Only "15-03-2024", the table's UTC date written DD-MM-YYYY, counts as already installed. The
    // Paris date, other layouts and an absent value all lead to the question.
    const struct {
        const char* pszRemembered;
        bool bAsked;
    } cases[] = { { "15-03-2024", false }, { "16-03-2024", true }, { "2024-03-15", true },
                  { "15/03/2024", true },  { nullptr, true } };
    for (const auto& c : cases) {
        WriteIniValue(kKemConfig, "MAJ_SV14011", "Date", c.pszRemembered);
        CreateFrame();
        // Answering No starts no installer, yet the check still returns true.
        m_boxes.AnswerWith(IDNO);
        EXPECT_TRUE(CheckReferenceUpdate(m_pFrame->Places())) << (c.pszRemembered ? c.pszRemembered : "(absent)");
        Boxes boxes = m_boxes.Take();
        ASSERT_EQ(c.bAsked ? 1u : 0u, boxes.size()) << Texts(boxes);
        if (c.bAsked) {
            EXPECT_EQ(kUpdateQuestion, boxes[0].text);
            EXPECT_EQ(CMessageBoxRecorder::ICON_QUESTION, boxes[0].icon);
        }
        EXPECT_EQ(0u, e2e::CountProcesses("SvUpdate_auto.exe"));
        TearDown();
    }
}

TEST_F(ReferenceUpdate, YesStartsTheInstallerFromTheDriveRoot)
{
    // A remembered date of 01-01-2000 differs from the table's date, so the question is asked.
    WriteIniValue(kKemConfig, "MAJ_SV14011", "Date", "01-01-2000");
    WriteIniValue(kInitDig, "CCAM_BDD", "Desactivate", "2");  // only 1 turns it off
    CreateFrame();
    m_boxes.AnswerWith(IDYES);
    EXPECT_TRUE(CheckReferenceUpdate(m_pFrame->Places()));
    EXPECT_EQ(1u, m_boxes.Take().size());
    EXPECT_EQ(1u, e2e::CountProcesses("SvUpdate_auto.exe"));
    std::string start = StartLine(InstallerLog());
    EXPECT_NE(std::string::npos, start.find("SvUpdate_auto.exe")) << start;
    EXPECT_TRUE(EndsWith(start, " cwd=M:\\")) << start;
}

TEST_F(ReferenceUpdate, OffOrWithoutATableNothingIsAsked)
{
    WriteIniValue(kKemConfig, "MAJ_SV14011", "Date", "01-01-2000");
    WriteIniValue(kInitDig, "CCAM_BDD", "Desactivate", "1");
    CreateFrame();
    // Desactivate "1" makes the check return false without asking. After the switch is set back to
    // "0", a missing table does the same.
    EXPECT_FALSE(CheckReferenceUpdate(m_pFrame->Places()));
    WriteIniValue(kInitDig, "CCAM_BDD", "Desactivate", "0");
    ASSERT_TRUE(::DeleteFileA(Table().c_str()));
    EXPECT_FALSE(CheckReferenceUpdate(m_pFrame->Places()));
    EXPECT_TRUE(m_boxes.Take().empty());
}

TEST_F(ReferenceUpdate, InstallerThatCannotStart)
{
    WriteIniValue(kKemConfig, "MAJ_SV14011", "Date", "01-01-2000");
    ASSERT_TRUE(::DeleteFileA(M("\\mivora\\SvUpdate_auto.exe").c_str()));
    CreateFrame();
    m_boxes.AnswerWith(IDYES);
    EXPECT_FALSE(CheckReferenceUpdate(m_pFrame->Places()));
    Boxes boxes = m_boxes.Take();
    // The question comes first. The second box is the start failure, with error 2 and the
    // installer's full path.
    ASSERT_EQ(2u, boxes.size()) << Texts(boxes);
    EXPECT_EQ("Erreur n\xB0 2 - Impossible de d\xE9marrer le module - " + M("\\mivora\\SvUpdate_auto.exe"),
              boxes[1].text);
    EXPECT_EQ(CMessageBoxRecorder::ICON_INFORMATION, boxes[1].icon);
}

// ---- Workstation configuration tools

class WorkstationTools : public StartupChecks {
protected:
    std::string Config() const { return M("\\mivora\\datas\\ConfigClient.ini"); }
    std::string ProfileLog() const { return M("\\mivora\\outils\\KemConfigProfile.log"); }
    std::string HardwareLog() const { return M("\\mivora\\outils\\KemClientsSystemHardware.log"); }
    // Writes an install date nDaysAgo days before today, where a negative value means a future
    // date. It also writes this computer's two answers under its own section. "No" for both means
    // both tools are still due.
    void Install(int nDaysAgo, const char* pszProfile = "No", const char* pszHardware = "No")
    {
        WriteIniValue(Config(), "CONFIG_CLIENT", "InstallDate",
                      std::to_string(DaysBefore(LocalToday(), nDaysAgo)).c_str());
        WriteIniValue(Config(), ComputerName().c_str(), "ProfileSaved", pszProfile);
        WriteIniValue(Config(), ComputerName().c_str(), "ConfigMaterielSaved", pszHardware);
    }
    // Runs the tools' check; which of them started.
    std::pair<bool, bool> RunTools()
    {
        CreateFrame();
        RunWorkstationTools(m_pFrame->Places(), m_pFrame->GetDateNow(2));
        // Exactly one process counts as started.
        bool bProfile = e2e::CountProcesses("KemConfigProfile.exe") == 1;
        bool bHardware = e2e::CountProcesses("KemClientsSystemHardware.exe") == 1;
        TearDown();
        SetUp();
        return { bProfile, bHardware };
    }
};

TEST_F(WorkstationTools, DuringTheFirstFifteenDays)
{
    const struct {
        int nDaysAgo;
        bool bRun;
    } cases[] = { { 0, true }, { 15, true }, { 16, false }, { -3, true }, { 60, false } };
    for (const auto& c : cases) {
        Install(c.nDaysAgo);
        auto started = RunTools();
        EXPECT_EQ(c.bRun, started.first) << c.nDaysAgo;
        EXPECT_EQ(c.bRun, started.second) << c.nDaysAgo;
    }
}

TEST_F(WorkstationTools, CommandLinesQuotePathAndArgument)
{
    Install(1);
    CreateFrame();
    RunWorkstationTools(m_pFrame->Places(), m_pFrame->GetDateNow(2));
    // Both the program path and its argument are quoted. Only the start of the log line is
    // matched, since the working folder after cwd= is not checked here.
    EXPECT_EQ(0u, StartLine(ProfileLog()).find("START cmdline=\"" + M("\\mivora\\outils\\KemConfigProfile.exe") +
                                                "\" \"__SaveTo\" cwd="));
    EXPECT_EQ(0u, StartLine(HardwareLog())
                      .find("START cmdline=\"" + M("\\mivora\\outils\\KemClientsSystemHardware.exe") +
                            "\" \"__SendTo\" cwd="));
    EXPECT_TRUE(m_boxes.Take().empty());
}

TEST_F(WorkstationTools, EachToolByItsOwnKey)
{
    const struct {
        const char* pszProfile;
        const char* pszHardware;  // null: absent
        bool bProfile, bHardware;
    } cases[] = {
        { "Yes", nullptr, false, true }, { "yes", "Yes", true, false }, { "Yes", "Yes", false, false },
        { "YES", "No", true, true },
    };
    for (const auto& c : cases) {
        Install(2, c.pszProfile, c.pszHardware);
        // Another computer sharing the file, with the opposite answers.
        WriteIniValue(Config(), "AUTREPOSTE", "ProfileSaved", c.bProfile ? "Yes" : "No");
        WriteIniValue(Config(), "AUTREPOSTE", "ConfigMaterielSaved", c.bHardware ? "Yes" : "No");
        auto started = RunTools();
        EXPECT_EQ(c.bProfile, started.first) << c.pszProfile;
        EXPECT_EQ(c.bHardware, started.second) << (c.pszHardware ? c.pszHardware : "(absent)");
    }
}

TEST_F(WorkstationTools, TurnedOff)
{
    Install(1);
    WriteIniValue(Config(), "CONFIG_CLIENT", "DoNotExecute", "1");
    // DoNotExecute "1", then an InstallDate of 0, then no ConfigClient.ini at all: each keeps both
    // tools from starting.
    EXPECT_EQ(std::make_pair(false, false), RunTools());
    Install(1);
    WriteIniValue(Config(), "CONFIG_CLIENT", "InstallDate", "0");
    EXPECT_EQ(std::make_pair(false, false), RunTools());
    ::DeleteFileA(Config().c_str());
    EXPECT_EQ(std::make_pair(false, false), RunTools());
}

TEST_F(WorkstationTools, ToolWithItsWindowOpen)
{
    Install(1);
    e2e::CProgram profile;
    ASSERT_TRUE(profile.Start(M("\\mivora\\outils\\KemConfigProfile.exe")));
    // KemConfigProfile already shows its window, so the check is expected to start only the
    // hardware tool.
    ASSERT_NE(nullptr, e2e::WaitForWindow(nullptr, "KeM - Configuration du poste client", 10000));
    CreateFrame();
    RunWorkstationTools(m_pFrame->Places(), m_pFrame->GetDateNow(2));
    EXPECT_EQ(1u, e2e::CountProcesses("KemClientsSystemHardware.exe"));
    EXPECT_EQ(1u, e2e::CountProcesses("KemConfigProfile.exe"));
}

TEST_F(WorkstationTools, ALongUserDirectoryLeavesTheDriveLetter)
{
    std::string userDir = M("\\kem\\");
    // Fills UserDir to exactly 300 characters, beyond MAX_PATH, so opening the data files there
    // fails with Windows error 206.
    userDir += std::string(300 - userDir.size(), 'u');
    WriteIniValue(kFrameIni, "DIRECTORIES", "UserDir", userDir.c_str());
    Install(1);
    CreateFrame();
    Boxes boxes = m_boxes.Take();  // no data files in a folder of that name
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ("Impossible d'ouvrir le fichier " + userDir + "\\param.\nNom de fichier trop long. (code 206)",
              boxes[0].text)
        << Texts(boxes);
    // The tools still start from the drive's own folders, even though the user folder cannot be
    // opened.
    RunWorkstationTools(m_pFrame->Places(), m_pFrame->GetDateNow(2));
    EXPECT_EQ(1u, e2e::CountProcesses("KemConfigProfile.exe"));
    EXPECT_EQ(1u, e2e::CountProcesses("KemClientsSystemHardware.exe"));
}

TEST(RunTool, RefusesWhatItCannotStart)
{
    // No fixture here, so a recorder of its own catches the boxes.
    CMessageBoxRecorder boxes;
    const std::string longPath = "M:\\mivora\\" + std::string(250, 'x') + ".exe";
    // "M:\mivora\" is 10 characters, so with 250 more and ".exe" the path has 264.
    EXPECT_FALSE(RunTool(longPath.c_str(), "__SaveTo"));   // 260 characters and more
    EXPECT_FALSE(RunTool("M:\\mivora\\outils\\Absent.exe", "__SaveTo"));
    Boxes shown = boxes.Take();
    ASSERT_EQ(2u, shown.size()) << Texts(shown);
    // Both refusals show a stop box with the path and no error number, unlike the start failures
    // in the fixture tests.
    EXPECT_EQ("Impossible de d\xE9marrer le module - " + longPath, shown[0].text);
    EXPECT_EQ(CMessageBoxRecorder::ICON_STOP, shown[0].icon);
    EXPECT_EQ("Impossible de d\xE9marrer le module - M:\\mivora\\outils\\Absent.exe", shown[1].text);
}

}  // namespace
