// The main frame in the test process: settings, code entry, the menu
// switch and the database verdict.
#include <gtest/gtest.h>

#include <string>

#include "FrameFixture.h"
#include "Harness.h"
#include "view/ChildView.h"

namespace {
// CString::Find returns 0 only when the notice text starts with these words.
const char kNoticeStart[] = "Le Règlement Général sur la Protection des Données (RGPD)";
}

// From the cases: the notice shows with Display absent, "O" or "Oui", and not with "o" or "N". It
// shows for an empty menu value, KEMUSER and MAIN, but not for IMPDOC.
TEST_F(FrameTest, DataProtectionNoticeOnlyInTheMainMenuWithDisplayO)
{
    struct Case {
        const char* menuValue;
        const char* display;  // null: key absent
        bool notice;
    } cases[] = {
        { "", nullptr, true },    { "", "O", true },        { "", "Oui", true },   { "", "o", false },
        { "", "N", false },       { "KEMUSER", "O", true }, { "MAIN", "O", true }, { "IMPDOC", "O", false },
    };
    for (const Case& c : cases) {
        // Written before CreateFrame and overwritten by each case, since the practice is not
        // rebuilt between cases.
        WriteIniValue(UserFile("fparams.ini"), "RGPD", "Display", c.display);
        CreateFrame(c.menuValue);
        EXPECT_EQ(m_pFrame->GetNoticeText().Find(kNoticeStart) == 0, c.notice)
            << c.menuValue << " / " << (c.display ? c.display : "(absent)");
        // TearDown ends this frame, so the next case builds a new one that reads the changed file.
        TearDown();
    }
}

TEST_F(FrameTest, KemUserStartOpensTheMainMenuWithAnEmptyMenuValue)
{
    CreateFrame("KEMUSER");
    EXPECT_EQ(m_pFrame->GetMenuValue(), "MAIN");
    // A KEMUSER start is shown as MAIN, while the start menu value it keeps is empty.
    EXPECT_TRUE(m_pFrame->StartMenuValue().IsEmpty());
}

TEST_F(FrameTest, EClaimAutoStartOnlyForOne)
{
    for (const char* value : { "1", "2", "0" }) {
        WriteIniValue("C:\\kprofile\\kemconfig.ini", "FSEAPP", "AutoStart", value);
        CreateFrame();
        // IsEClaimAutoStart is true for AutoStart "1" and false for "2" and "0".
        EXPECT_EQ(m_pFrame->IsEClaimAutoStart(), std::string(value) == "1") << value;
        TearDown();
    }
}

TEST_F(FrameTest, StartCodeAskedWithoutMenuValueOrForKemUser)
{
    DemoPracticeOptions options;
    // The stored code has leading blanks, which ReadCode drops, so typing "AB1" matches it.
    options.startCode = "  AB1";
    BuildPractice(options);
    for (const char* menu : { "", "KEMUSER", "MAIN", "IMPDOC" }) {
        CreateFrame(menu);
        bool bExpected = menu[0] == '\0' || std::string(menu) == "KEMUSER";
        EXPECT_EQ(m_pFrame->IsCodeEntry(), bExpected) << menu;
        if (bExpected) {
            // The start code, its leading blanks gone, ends the entry and
            // opens no other menu.
            Type("AB1");
            EXPECT_FALSE(m_pFrame->IsCodeEntry()) << menu;
            EXPECT_EQ(m_pFrame->GetMenuValue(), "MAIN") << menu;
        }
        TearDown();
    }
}

TEST_F(FrameTest, WrongStartCodeBeepsAndStartsAgainRightOneEndsTheEntry)
{
    DemoPracticeOptions options;
    options.startCode = "AB1";
    BuildPractice(options);
    CreateFrame();
    // Drops what creation posted, so later checks see only what the typing posts.
    TakePostedCommands();
    Type("AB");
    // Two characters are not yet a whole code: nothing is posted and the entry goes on.
    EXPECT_TRUE(TakePostedCommands().empty());
    Type("2");
    EXPECT_TRUE(m_pFrame->IsCodeEntry());
    // The wrong third character ends that attempt: command 3000 is posted once and the entry
    // starts over, so "ab1" below is a whole new attempt.
    EXPECT_EQ(TakePostedCommands(), std::vector<UINT>{ 3000u });
    Type("ab1");  // case counts
    EXPECT_TRUE(m_pFrame->IsCodeEntry());
    // Drops the command posted for the rejected "ab1", so the last check sees only the right
    // code's.
    TakePostedCommands();
    Type("AB1");
    EXPECT_FALSE(m_pFrame->IsCodeEntry());
    EXPECT_EQ(TakePostedCommands(), std::vector<UINT>{ 3000u });
}

TEST_F(FrameTest, CharactersAreDroppedWithoutCodeEntry)
{
    CreateFrame();
    ASSERT_FALSE(m_pFrame->IsCodeEntry());
    TakePostedCommands();
    Type("ABC");
    // Three characters taken as a code would have asked for a redraw.
    EXPECT_TRUE(TakePostedCommands().empty());
    EXPECT_FALSE(m_pFrame->IsCodeEntry());
}

TEST_F(FrameTest, AccountsCodeOpensItsMenuWithoutRedrawCommand)
{
    DemoPracticeOptions options;
    options.accountsCode = "C12";
    BuildPractice(options);
    CreateFrame();
    // Command 1073 starts the entry of the accounts code.
    m_pFrame->OnCommand(1073, 0);
    ASSERT_TRUE(m_pFrame->IsCodeEntry());
    TakePostedCommands();
    Type("C12");
    EXPECT_FALSE(m_pFrame->IsCodeEntry());
    EXPECT_EQ(m_pFrame->GetMenuValue(), "CMPTNORMAL");
    // Unlike the start code, the accounts code posts no WM_COMMAND when it is accepted.
    EXPECT_TRUE(TakePostedCommands().empty());
}

TEST_F(FrameTest, EscapeCancelsMenuCodesButNotTheStartCode)
{
    DemoPracticeOptions options;
    options.startCode = "AB1";
    options.statsCode = "S99";
    BuildPractice(options);
    CreateFrame();
    Type("AB");
    // Command 1004, the escape, sent while the start code is being entered.
    m_pFrame->OnCommand(1004, 0);
    EXPECT_TRUE(m_pFrame->IsCodeEntry());
    // The typed "AB" went with the escape: the whole code is asked again.
    Type("AB1");
    ASSERT_FALSE(m_pFrame->IsCodeEntry());

    // Command 1075 starts the entry of the statistics code; the escape then ends that entry and
    // MAIN stays the menu.
    m_pFrame->OnCommand(1075, 0);
    ASSERT_TRUE(m_pFrame->IsCodeEntry());
    m_pFrame->OnCommand(1004, 0);
    EXPECT_FALSE(m_pFrame->IsCodeEntry());
    EXPECT_EQ(m_pFrame->GetMenuValue(), "MAIN");
}

TEST_F(FrameTest, SecondVersionCheckCanOnlyTurnTheVerdictToFalse)
{
    CreateFrame();
    // The first check, made at creation, passes on the demo practice.
    ASSERT_TRUE(m_pFrame->IsDatabaseOk());
    WriteVersionText(UserFile("param"), "KEM V14.00");
    // Command 5010 with lParam 1 runs the check again: V14 turns the verdict false, and V15
    // afterwards leaves it false.
    m_pFrame->OnCommand(5010, 1);
    EXPECT_FALSE(m_pFrame->IsDatabaseOk());
    WriteVersionText(UserFile("param"), "KEM V15.00");
    m_pFrame->OnCommand(5010, 1);
    EXPECT_FALSE(m_pFrame->IsDatabaseOk());
}

TEST_F(FrameTest, MissingParameterFileIsReportedAndTheDatabaseRefused)
{
    ASSERT_TRUE(::DeleteFileA(UserFile("param").c_str()));
    CreateFrame();
    EXPECT_FALSE(m_pFrame->IsDatabaseOk());
    // Exactly one box is shown, an information box captioned "Erreur".
    std::vector<CMessageBoxRecorder::Box> shown = m_boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Erreur");
    EXPECT_EQ(shown[0].icon, CMessageBoxRecorder::ICON_INFORMATION);
}

TEST_F(FrameTest, FailureAfterTheComparisonKeepsTheVerdictAndTheStartCode)
{
    DemoPracticeOptions options;
    options.startCode = "AB1";
    BuildPractice(options);
    ASSERT_TRUE(::DeleteFileA(UserFile("parcpam").c_str()));
    CreateFrame();
    // Without parcpam the version comparison still passed, so the verdict stays true despite the
    // error box.
    EXPECT_TRUE(m_pFrame->IsDatabaseOk());
    std::vector<CMessageBoxRecorder::Box> shown = m_boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Erreur");
    // The codes were read before the failure: the start code is asked.
    EXPECT_TRUE(m_pFrame->IsCodeEntry());
    Type("AB1");
    EXPECT_FALSE(m_pFrame->IsCodeEntry());
    // The practitioner's number was not read: the card is asked for.
    shown = m_boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Veuillez d'abord enregistrer votre carte PS dans la base pour faire la facturation.");
}

TEST_F(FrameTest, WindowTakesItsPositionAndSizeFromTheSettings)
{
    const char kFrameIni[] = "C:\\kprofile\\KemFrame.ini";
    WriteIniValue(kFrameIni, "WINDOW", "X", "30");
    WriteIniValue(kFrameIni, "WINDOW", "Y", "20");
    WriteIniValue(kFrameIni, "WINDOW", "Width", "900");
    WriteIniValue(kFrameIni, "WINDOW", "Height", "700");
    CreateFrame();
    // The window rectangle is in screen coordinates and matches the settings exactly: 30 + 900 =
    // 930 on the right.
    RECT rc = {};
    ::GetWindowRect(m_pFrame->m_hWnd, &rc);
    EXPECT_EQ(rc.left, 30);
    EXPECT_EQ(rc.top, 20);
    EXPECT_EQ(rc.right, 30 + 900);
    EXPECT_EQ(rc.bottom, 20 + 700);
    // The view spans the window's width, whatever its position.
    RECT rcView = {};
    ::GetWindowRect(View()->m_hWnd, &rcView);
    ::MapWindowPoints(nullptr, m_pFrame->m_hWnd, reinterpret_cast<POINT*>(&rcView), 2);
    // MapWindowPoints with no source window turned the view's screen rectangle into the frame's
    // client coordinates, so 0 is the client's left edge.
    EXPECT_EQ(rcView.left, 0);
    EXPECT_EQ(rcView.right, 900);
}

TEST_F(FrameTest, BlankPractitionerNumberMeansNoCard)
{
    DemoPracticeOptions options;
    options.psNumber = "";
    BuildPractice(options);
    CreateFrame();
    // An empty practitioner number counts as no card: one information box, and "1 MENU=CPSREADER"
    // must appear in cpsreader.log within 10000 ms.
    m_pFrame->CheckPsCard();
    std::vector<CMessageBoxRecorder::Box> shown = m_boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Veuillez d'abord enregistrer votre carte PS dans la base pour faire la facturation.");
    EXPECT_EQ(shown[0].icon, CMessageBoxRecorder::ICON_INFORMATION);
    EXPECT_TRUE(e2e::WaitForLogLine(m_strDrive + "\\mivora\\cpsreader.log", "1 MENU=CPSREADER", 10000));
}

TEST_F(FrameTest, ExitCommandNeedsTheExitButton)
{
    CreateFrame();
    EXPECT_FALSE(m_pFrame->DoExitCommand(1071));  // a module button
    EXPECT_FALSE(m_pFrame->DoExitCommand(2000));  // no button at all
    // A refused exit leaves the window open.
    EXPECT_TRUE(::IsWindow(m_pFrame->m_hWnd));
}

TEST_F(FrameTest, LaunchLockSendsEveryCommandToTheFrameLibraryOnly)
{
    DemoPracticeOptions options;
    options.withMemo = true;
    BuildPractice(options);
    CreateFrame();
    m_pFrame->OnCommand(1072, 0);  // F2: the patient-file menu, under MAIN
    ASSERT_EQ(m_pFrame->GetMenuValue(), "DOSSIER");
    // F1 starts an executable: from here on the view hands every command on.
    m_pFrame->OnCommand(ID_CMD_F1, 0);
    ASSERT_TRUE(View()->IsLaunchLocked());

    // Escape and Ctrl+Z would go back to MAIN, Ctrl+M open the memo: the
    // frame library does neither.
    m_pFrame->OnCommand(ID_CMD_ESCAPE, 0);
    EXPECT_EQ(m_pFrame->GetMenuValue(), "DOSSIER");
    m_pFrame->OnCommand(ID_CMD_MAIN_MENU, 0);
    EXPECT_EQ(m_pFrame->GetMenuValue(), "DOSSIER");
    m_pFrame->OnCommand(ID_CMD_GLOBAL_MEMO, 0);
    // No GlobalMemo.exe process runs after the memo command.
    EXPECT_EQ(e2e::CountProcesses("GlobalMemo.exe"), 0u);

    // F8 is not the shell's exit any more: the frame library closes the
    // window as the system menu would, later.
    m_pFrame->OnCommand(ID_CMD_F8, 0);
    ASSERT_TRUE(::IsWindow(m_pFrame->m_hWnd));
    MSG msg;
    // The close arrives as a posted WM_SYSCOMMAND; the system uses the low four bits of its
    // wParam, hence the mask.
    ASSERT_TRUE(::PeekMessageA(&msg, m_pFrame->m_hWnd, WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));
    EXPECT_EQ(msg.wParam & 0xFFF0, static_cast<WPARAM>(SC_CLOSE));
}

namespace {

struct MutexProbe {
    HANDLE hMutex;
    bool bTaken;
};

// Tries the mutex with a zero timeout. A mutex that is abandoned counts as taken too. A taken
// mutex is released at once, so the probe leaves ownership as it found it.
DWORD WINAPI ProbeMutex(LPVOID pParam)
{
    auto* p = static_cast<MutexProbe*>(pParam);
    DWORD dw = ::WaitForSingleObject(p->hMutex, 0);
    p->bTaken = dw == WAIT_OBJECT_0 || dw == WAIT_ABANDONED;
    if (p->bTaken) ::ReleaseMutex(p->hMutex);
    return 0;
}

// True when another thread can take the mutex at once (nobody owns it).
bool IsMutexFree(HANDLE hMutex)
{
    // The probe runs on another thread because the owning thread could always wait on its own
    // mutex again. The probe can live on this stack because the thread is waited for before bTaken
    // is read.
    MutexProbe probe = { hMutex, false };
    HANDLE hThread = ::CreateThread(nullptr, 0, &ProbeMutex, &probe, 0, nullptr);
    ::WaitForSingleObject(hThread, INFINITE);
    ::CloseHandle(hThread);
    return probe.bTaken;
}

}  // namespace

TEST_F(FrameTest, ClosingReleasesTheSingleInstanceMutexOnce)
{
    // The process id in the name keeps concurrent test processes from sharing the mutex.
    const std::string name = "MivoraFrameTest" + std::to_string(::GetCurrentProcessId());
    CInstanceMutex mutex(name.c_str());
    ASSERT_TRUE(mutex.IsCreated());
    CAutoHandle hMutex(::OpenMutexA(SYNCHRONIZE, FALSE, name.c_str()));
    ASSERT_TRUE(hMutex.IsValid());
    m_pInstanceMutex = &mutex;
    CreateFrame();
    // While the frame is up its mutex is owned, so another thread cannot take it.
    ASSERT_FALSE(IsMutexFree(hMutex));
    ::SendMessageA(m_pFrame->m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsMutexFree(hMutex));
    // The window's end does not give it up a second time: taken again by
    // this thread, it stays taken.
    ASSERT_EQ(::WaitForSingleObject(hMutex, 0), WAIT_OBJECT_0);
    TearDown();
    // Still owned after TearDown, so destroying the window released nothing.
    EXPECT_FALSE(IsMutexFree(hMutex));
    ::ReleaseMutex(hMutex);
    // The fixture must not keep a pointer to this local mutex past the test.
    m_pInstanceMutex = nullptr;
}

TEST_F(FrameTest, ClickInTheAgendaOpensTheAgenda)
{
    CreateFrame();
    // The click goes to the centre of the agenda rectangle, in the frame's client coordinates, and
    // the agenda's log must show "START" within 10000 ms.
    const CRect& rc = m_pFrame->GetAgendaRect();
    ::SendMessageA(m_pFrame->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON,
                   MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
    EXPECT_TRUE(e2e::WaitForLogLine(m_strDrive + "\\mivora\\AGENDA.log", "START", 10000));
}
