// The start-up reminders and checks of the real program on chosen days: the
// date guard, the backup and closure reminders, and the whole series in its
// order with the programs it starts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ScratchDir.h"
#include "ShellSession.h"
#include "contracts/KemFile.h"
#include "framework/AfxHandle.h"

namespace {

const char kKemConfig[] = "C:\\kprofile\\kemconfig.ini";
const char kLastrec[] = "M:\\kem\\user1\\lastrec";
const char kBackupRecord[] = "M:\\kem\\sauvegarde\\LastBackup.xml";
const char kClientConfig[] = "M:\\mivora\\datas\\ConfigClient.ini";

void WriteLastrecDate(unsigned nRecord, long lDate)
{
    CKemFileIO fileIO;
    CAutoHandle file(fileIO.OpenAnyFile(kLastrec, true, true));
    tagStructLastrec record = {};
    fileIO.GetLastrec(file, nRecord, &record);
    record.lDate = lDate;
    fileIO.SetLastrec(file, nRecord, &record);
}

long ReadLastrecDate(unsigned nRecord)
{
    CKemFileIO fileIO;
    CAutoHandle file(fileIO.OpenAnyFile(kLastrec, true, true));
    tagStructLastrec record = {};
    fileIO.GetLastrec(file, nRecord, &record);
    return record.lDate;
}

void WriteBackupTime(const char* pszValue)
{
    ASSERT_TRUE(WriteWholeFile(kBackupRecord, std::string("<?xml version=\"1.0\"?>\r\n<Sauvegarde><Poste>A</Poste>"
                                                          "<LastBackupTime>") +
                                                  pszValue + "</LastBackupTime></Sauvegarde>\r\n"));
}

DemoPracticeOptions OnDay(const char* pszToday)
{
    DemoPracticeOptions options;
    options.today = pszToday;
    return options;
}

std::string ComputerName()
{
    char sz[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD n = sizeof sz;
    ::GetComputerNameA(sz, &n);
    return sz;
}

// Neither a message box of the shell nor a countdown dialog is open once the
// start-up series is over. The barrier's command waits in the frame's queue
// until a message loop takes it: the program's own, after the series, or
// that of a box or dialog of the series, which then shows.
bool StaysQuiet(CShellSession& shell)
{
    return shell.Barrier() && !shell.Program().WaitForWindow("#32770", nullptr, 0);
}

// What the shell drew, for a failure's message.
std::string DrawnTexts(const CShellSession& shell)
{
    std::string texts = "\ndrawn:";
    for (const std::string& text : shell.DrawnTexts()) texts += "\n[" + text + "]";
    return texts;
}

// Presses a button of a box or dialog and waits until it has gone.
void Answer(HWND hwnd, int nButtonId)
{
    e2e::AnswerMessageBox(hwnd, nButtonId);
    EXPECT_TRUE(e2e::WaitUntilGone(hwnd, 10000));
}

const char kUpdateQuestion[] =
    "Une nouvelle version de la fourniture Sesam Vitale est disponible.\nVoulez-vous mettre \xE0 jour maintenant ? ";

}  // namespace

TEST(DateGuard, AJumpOfThirtyDayNumbersIsQuestioned)
{
    const struct {
        const char* pszToday;
        long lRecorded;
        bool bAsked;
        int nAnswer;
        long lAfter;
    } cases[] = {
        { "20240330", 20240301, false, 0, 20240330 },
        { "20240331", 20240301, true, IDYES, 20240331 },
        { "20240301", 20240201, true, IDNO, 20240201 },
        { "20240130", 20231231, true, IDYES, 20240130 },
    };
    for (const auto& c : cases) {
        CShellSession shell(OnDay(c.pszToday));
        WriteLastrecDate(30, c.lRecorded);
        shell.Start();
        HWND hwndBox = shell.WaitForMessageBox("Mivora", c.bAsked ? 20000 : 0);
        if (c.bAsked) {
            ASSERT_NE(nullptr, hwndBox) << c.pszToday;
            std::string today = std::string(c.pszToday);
            EXPECT_EQ("Votre date syst\xE8me a avanc\xE9 trop depuis la derni\xE8re utilisation du logiciel.\n"
                      "Cliquer sur <Oui> pour confirmer la date du jour est : " +
                          today.substr(6, 2) + "-" + today.substr(4, 2) + "-" + today.substr(0, 4) + ".",
                      e2e::MessageBoxText(hwndBox));
            Answer(hwndBox, c.nAnswer);
        }
        ASSERT_NE(nullptr, shell.WaitForFrame()) << c.pszToday;
        EXPECT_TRUE(StaysQuiet(shell)) << c.pszToday;
        EXPECT_EQ(c.lAfter, ReadLastrecDate(30)) << c.pszToday;
    }
}

TEST(BackupReminder, OlderThanTheThresholdInCalendarDays)
{
    const struct {
        const char* pszToday;
        const char* pszBackup;
        const char* pszDrawn;  // what the countdown warning draws; null: no reminder
    } cases[] = {
        { "20240315", "2024-03-08 18:30:00", nullptr },  // seven days
        { "20240315", "2024-03-07 18:30:00", "07-03-2024 \xE0 18:30:00" },  // eight
        { "20240402", "2024-03-25T20:00", "25-03-2024 \xE0 20:00" },         // eight, over the spring clock change
        { "20240315", "2024-03-20 18:30:00", nullptr },  // in the future
    };
    for (const auto& c : cases) {
        CShellSession shell(OnDay(c.pszToday));
        WriteBackupTime(c.pszBackup);
        WriteIni(kKemConfig, "SAUVEGARDE", "FILE", (std::string(" \t") + kBackupRecord + "  ").c_str());
        shell.StartTracingTexts();
        ASSERT_NE(nullptr, shell.WaitForFrame()) << c.pszBackup;
        if (c.pszDrawn) {
            HWND hwndDialog = shell.WaitForCountdown(10000);
            ASSERT_NE(nullptr, hwndDialog) << c.pszBackup;
            EXPECT_TRUE(shell.WaitForDrawnText(std::string("Vous n'avez pas une sauvegarde r\xE9" "cente. La derni\xE8re "
                                                           "est faite le ") +
                                               c.pszDrawn +
                                               ". Nous vous conseillons de la faire le plus vite possible.\n\n"
                                               "10 sec restantes..."))
                << c.pszBackup << DrawnTexts(shell);
            Answer(hwndDialog, IDOK);
        }
        EXPECT_TRUE(StaysQuiet(shell)) << c.pszBackup;
    }
}

TEST(BackupReminder, NothingToRemindOf)
{
    struct Case {
        const char* pszName;
        const char* pszReminder;
        const char* pszXml;  // null: the practice's own record
    } cases[] = {
        { "reminder off", "0", nullptr },
        { "no element", "7", "<Sauvegarde><Autre>2020-01-01</Autre></Sauvegarde>" },
        { "empty element", "7", "<Sauvegarde><LastBackupTime>  </LastBackupTime></Sauvegarde>" },
        { "no such day", "7", "<Sauvegarde><LastBackupTime>2023-02-30 10:00</LastBackupTime></Sauvegarde>" },
    };
    for (const Case& c : cases) {
        CShellSession shell(OnDay("20240315"));
        if (c.pszXml) ASSERT_TRUE(WriteWholeFile(kBackupRecord, c.pszXml));
        else WriteBackupTime("2020-01-01 10:00:00");
        WriteIni(kKemConfig, "SAUVEGARDE", "RAPPEL", c.pszReminder);
        shell.Start();
        ASSERT_NE(nullptr, shell.WaitForFrame()) << c.pszName;
        EXPECT_TRUE(StaysQuiet(shell)) << c.pszName;
    }
}

TEST(BackupReminder, ARecordThatIsNotXml)
{
    CShellSession shell(OnDay("20240315"));
    ASSERT_TRUE(WriteWholeFile(kBackupRecord, "LastBackupTime=2024-03-01"));
    shell.Start();
    HWND hwndBox = shell.WaitForMessageBox("Mivora", 20000);
    ASSERT_NE(nullptr, hwndBox);
    EXPECT_EQ("Erreur d'ouverture du fichier de param\xE8tres de sauvegarde.", e2e::MessageBoxText(hwndBox));
    Answer(hwndBox, IDOK);
    ASSERT_NE(nullptr, shell.WaitForFrame());
    EXPECT_TRUE(StaysQuiet(shell));
}

TEST(ClosureReminder, OverdueByThePracticesRhythm)
{
    const struct {
        const char* pszArgs;
        const char* pszDays;  // null: absent
        long lClosure;
        const char* pszDrawn;  // the rhythm and date the warning draws; null: no reminder
    } cases[] = {
        { "", nullptr, 20240130, nullptr },  // 45 days
        { "", "30", 20240129, "tous les mois.\nLa derni\xE8re cl\xF4ture a \xE9t\xE9 faite le 29-01-2024" },  // 46
        { "KEMUSER", "7", 20240304,
          "toutes les semaines.\nLa derni\xE8re cl\xF4ture a \xE9t\xE9 faite le 04-03-2024" },
        { "MAIN", "7", 20240304, nullptr },
        { "", "0", 0, nullptr },             // no closure recorded
    };
    bool bRanOut = false;
    for (const auto& c : cases) {
        CShellSession shell(OnDay("20240315"));
        WriteIni("M:\\kem\\user1\\fparams.ini", "CLOSE_COMPTA", "NBJOURS", c.pszDays);
        WriteLastrecDate(31, c.lClosure);
        shell.StartTracingTexts(c.pszArgs);
        ASSERT_NE(nullptr, shell.WaitForFrame()) << c.lClosure;
        if (c.pszDrawn) {
            HWND hwndDialog = shell.WaitForCountdown(10000);
            ASSERT_NE(nullptr, hwndDialog) << c.lClosure;
            EXPECT_TRUE(shell.WaitForDrawnText(std::string("Vous avez choisi de cl\xF4turer votre exercice comptable ") +
                                               c.pszDrawn +
                                               ".\nNous vous conseillons de cl\xF4turer le plus rapidement possible."))
                << c.lClosure << DrawnTexts(shell);
            if (!bRanOut) {
                // Without a countdown line it still closes by itself, on the
                // 11th second, the moved clock notwithstanding.
                EXPECT_FALSE(e2e::WaitUntilGone(hwndDialog, 9000));
                EXPECT_TRUE(e2e::WaitUntilGone(hwndDialog, 8000));
                bRanOut = true;
            } else {
                Answer(hwndDialog, IDOK);
            }
        }
        EXPECT_TRUE(StaysQuiet(shell)) << c.lClosure;
    }
}

TEST(WorkstationTools, AnInstallationLateInTheMonthKeepsItsFifteenDays)
{
    CShellSession shell(OnDay("20240201"));
    WriteIni(kClientConfig, "CONFIG_CLIENT", "InstallDate", "20240125");
    WriteIni(kClientConfig, ComputerName().c_str(), "ProfileSaved", "No");
    ASSERT_NE(nullptr, shell.StartAndWaitForFrame("IMPDOC"));  // the tools run whatever the menu value
    // The tools are started within the series, which is over after the barrier.
    ASSERT_TRUE(shell.Barrier());
    EXPECT_EQ(e2e::CountProcesses("KemConfigProfile.exe"), 1u);
    EXPECT_EQ(e2e::CountProcesses("KemClientsSystemHardware.exe"), 0u);
    EXPECT_TRUE(e2e::WaitForLogLine("M:\\mivora\\outils\\KemConfigProfile.log", "START", 10000));
}

// Everything due at once: the questions and dialogs come one after the
// other in the start-up's order, and each program starts at its turn.
TEST(StartupSeries, RemindersAndChecksInTheirOrder)
{
    DemoPracticeOptions options = OnDay("20240315");
    options.withMemo = true;
    CShellSession shell(options);
    WriteIni(kKemConfig, "ZOZu_SERVICE", "Enabled", "1");
    WriteIni(kKemConfig, "MAJ_SV14011", "Date", "01-01-2000");
    WriteBackupTime("2024-03-01 19:05:00");
    WriteLastrecDate(31, 20240101);
    WriteIni(kClientConfig, "CONFIG_CLIENT", "InstallDate", "20240310");
    WriteIni(kClientConfig, ComputerName().c_str(), "ProfileSaved", "No");
    WriteIni(kClientConfig, ComputerName().c_str(), "ConfigMaterielSaved", "No");
    const std::string profileLog = "M:\\mivora\\outils\\KemConfigProfile.log";
    const std::string hardwareLog = "M:\\mivora\\outils\\KemClientsSystemHardware.log";

    shell.Start();
    HWND hwndQuestion = shell.WaitForMessageBox("Mivora", 20000);
    ASSERT_NE(nullptr, hwndQuestion);
    EXPECT_EQ(kUpdateQuestion, e2e::MessageBoxText(hwndQuestion));
    EXPECT_TRUE(e2e::WaitForLogLine("M:\\mivora\\ZOZu\\KEM-ZOZu.log", "START", 5000));  // the services came first
    EXPECT_TRUE(e2e::ReadLog(CShellSession::LogOf("GlobalMemo")).empty());
    Answer(hwndQuestion, IDYES);
    EXPECT_TRUE(e2e::WaitForLogLine("M:\\mivora\\SvUpdate_auto.log", "START", 10000));

    HWND hwndBackup = shell.WaitForCountdown(20000);  // the backup's, then the closure's
    ASSERT_NE(nullptr, hwndBackup);
    EXPECT_TRUE(e2e::WaitForLogLine(CShellSession::LogOf("GlobalMemo"), "START", 5000));
    Answer(hwndBackup, IDOK);

    HWND hwndClosure = shell.WaitForCountdown(20000);
    ASSERT_NE(nullptr, hwndClosure);
    EXPECT_TRUE(e2e::ReadLog(profileLog).empty());
    Answer(hwndClosure, IDOK);

    ASSERT_TRUE(e2e::WaitForLogLine(profileLog, "START", 10000));
    ASSERT_TRUE(e2e::WaitForLogLine(hardwareLog, "START", 10000));
    EXPECT_NE(std::string::npos, e2e::ReadLog(profileLog).front().find(
                                     "cmdline=\"M:\\mivora\\outils\\KemConfigProfile.exe\" \"__SaveTo\""));
    EXPECT_NE(std::string::npos, e2e::ReadLog(hardwareLog).front().find(
                                     "cmdline=\"M:\\mivora\\outils\\KemClientsSystemHardware.exe\" \"__SendTo\""));
    // The hardware tool is the series' last start: nothing else shows after it.
    EXPECT_FALSE(shell.Program().WaitForWindow("#32770", nullptr, 0));
}
