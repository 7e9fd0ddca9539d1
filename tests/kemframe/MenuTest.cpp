// Menus of menus.ini on the frame's command buttons: commands, labels,
// buttons left out, the parent menu, and the exit kept on F8.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FrameTestSupport.h"
#include "harness/ScratchDir.h"

namespace {

// Cases the tests read. F4 has a key with no command. F1's label is quoted with a double space
// inside. CMPTNORMAL names MAIN as parent and puts its own command on F8. STATISTIQUE has an empty
// parent and no F5 label.
const char kMenus[] =
    "[MAIN]\r\n"
    "F1=PATIENTFILE.EXE MENU=DOSSIER\r\n"
    "F1Label=\"Dossiers  patients\"\r\n"
    "F2=MENU=CMPTNORMAL\r\n"
    "F2Label=Comptabilit\xE9\r\n"
    "F4=\r\n"
    "F12=UTILITIES.EXE\r\n"
    "Alt2=MENU=STATISTIQUE\r\n"
    "[CMPTNORMAL]\r\n"
    "Parent=MAIN\r\n"
    "F3=ACCOUNTING.EXE\r\n"
    "F3Label=Journal\r\n"
    "F8=MENU=MAIN\r\n"
    "F8Label=Retour\r\n"
    "[STATISTIQUE]\r\n"
    "Parent=\r\n"
    "F5=STATS.EXE\r\n";

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // menus.ini must be in the user folder before the frame builds its buttons.
        ASSERT_TRUE(WriteWholeFile(m_scratch.File("menus.ini"), kMenus));
        m_pFrame.reset(new kftest::CTestFrame);
        ASSERT_TRUE(m_pFrame->CreateWindowForTest());
        // Builds the button windows; before any CreateMenu only the exit button has an object (see
        // the first test).
        m_pFrame->CreateFrameButtons();
    }

    std::string Url(UINT nId)
    {
        CButtonST* pButton = m_pFrame->GetFrameButton(nId);
        return pButton ? std::string(pButton->GetURL()) : std::string("<none>");
    }
    std::string Label(UINT nId)
    {
        CButtonST* pButton = m_pFrame->GetFrameButton(nId);
        return pButton ? kftest::WindowText(pButton->GetSafeHwnd()) : std::string("<none>");
    }
    // The frame itself is never shown here: the button's own style tells.
    bool Shown(UINT nId)
    {
        HWND hwnd = ::GetDlgItem(m_pFrame->GetSafeHwnd(), static_cast<int>(nId));
        // For a missing control GetDlgItem gives null, GetWindowLongA then gives 0, and the button
        // counts as hidden.
        return (::GetWindowLongA(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    }

    CScratchDir m_scratch;
    // Members are built in declaration order, so m_scratch exists before its path goes into the
    // settings. They are destroyed in reverse: the frame first, then the settings file restored,
    // then the scratch folder.
    kftest::CFrameSettingsFile m_settings{ "[DIRECTORIES]\r\nUserDir=" + m_scratch.Path() + "\r\n" };
    std::unique_ptr<kftest::CTestFrame> m_pFrame;
};

TEST_F(MenuTest, ButtonsExistAndF8LeavesBeforeAnyMenu)
{
    // The twelve function-key buttons: F(n) has id 1070 + n, so 1078 is F8 and 1082 is F12.
    for (UINT nId = 1071; nId <= 1082; ++nId)
        EXPECT_NE(::GetDlgItem(m_pFrame->GetSafeHwnd(), static_cast<int>(nId)), nullptr) << nId;
    EXPECT_EQ(Url(1078), "MENU=EXIT");
    EXPECT_EQ(Label(1078), "Quitter");
    EXPECT_EQ(m_pFrame->GetFrameButton(1071), nullptr);
}

TEST_F(MenuTest, MainMenuCommandsLabelsAndMissingKeys)
{
    m_pFrame->SetMenuValue("MAIN");
    m_pFrame->CreateMenu(nullptr);

    EXPECT_EQ(Url(1071), "PATIENTFILE.EXE MENU=DOSSIER");
    EXPECT_EQ(Label(1071), "Dossiers  patients");
    EXPECT_EQ(Url(1072), "MENU=CMPTNORMAL");
    EXPECT_EQ(Label(1072), "Comptabilit\xE9");
    EXPECT_EQ(Url(1082), "UTILITIES.EXE");
    EXPECT_TRUE(Shown(1071));

    // No key, or a key without a command: no button for that command.
    for (UINT nId : { 1073u, 1074u, 1075u, 1081u }) {
        EXPECT_EQ(m_pFrame->GetFrameButton(nId), nullptr) << nId;
        EXPECT_FALSE(Shown(nId)) << nId;
    }
    EXPECT_EQ(Url(1078), "MENU=EXIT");
    EXPECT_EQ(Label(1078), "Quitter");
    EXPECT_TRUE(Shown(1078));
    // MAIN has no Parent key.
    EXPECT_TRUE(m_pFrame->GetParentMenuValue().IsEmpty());
}

TEST_F(MenuTest, SubMenuReplacesTheButtonsAndNamesItsParent)
{
    m_pFrame->SetMenuValue("MAIN");
    m_pFrame->CreateMenu(nullptr);
    m_pFrame->SetMenuValue("CMPTNORMAL");
    // Only CreateMenu rebuilds the buttons from the recorded menu name.
    EXPECT_EQ(Url(1071), "PATIENTFILE.EXE MENU=DOSSIER") << "SetMenuValue alone changes no button";
    m_pFrame->CreateMenu(nullptr);

    EXPECT_EQ(std::string(m_pFrame->GetParentMenuValue()), "MAIN");
    // The earlier menu's buttons are removed, not only hidden.
    EXPECT_EQ(Url(1071), "<none>");
    EXPECT_FALSE(Shown(1071));
    EXPECT_EQ(Url(1073), "ACCOUNTING.EXE");
    EXPECT_EQ(Label(1073), "Journal");
    EXPECT_EQ(Url(1078), "MENU=MAIN");
    EXPECT_EQ(Label(1078), "Retour");

    // Back to a menu without F8: the exit comes back.
    m_pFrame->SetMenuValue("STATISTIQUE");
    m_pFrame->CreateMenu(nullptr);
    EXPECT_TRUE(m_pFrame->GetParentMenuValue().IsEmpty());
    EXPECT_EQ(Url(1075), "STATS.EXE");
    // With no label key, the button shows its key's name.
    EXPECT_EQ(Label(1075), "F5");
    EXPECT_EQ(Url(1078), "MENU=EXIT");
    EXPECT_EQ(Label(1078), "Quitter");
}

TEST_F(MenuTest, UnknownMenuOrMissingFileKeepsOnlyTheExit)
{
    m_pFrame->SetMenuValue("NOSUCHMENU");
    m_pFrame->CreateMenu(nullptr);
    for (UINT nId = 1071; nId <= 1082; ++nId) {
        if (nId == 1078) continue;
        EXPECT_EQ(m_pFrame->GetFrameButton(nId), nullptr) << nId;
    }
    EXPECT_EQ(Url(1078), "MENU=EXIT");

    ::DeleteFileA(m_scratch.File("menus.ini").c_str());
    m_pFrame->SetMenuValue("MAIN");
    m_pFrame->CreateMenu(nullptr);
    // Without menus.ini any menu behaves like an unknown one.
    EXPECT_EQ(m_pFrame->GetFrameButton(1071), nullptr);
    EXPECT_EQ(Url(1078), "MENU=EXIT");
}

TEST_F(MenuTest, MenuCommandOfAButtonOpensThatMenu)
{
    m_pFrame->SetMenuValue("MAIN");
    m_pFrame->CreateMenu(nullptr);

    // Carrying out F2's "MENU=CMPTNORMAL" switches to that menu and rebuilds the buttons at once.
    EXPECT_TRUE(m_pFrame->IsSetURL(1072, nullptr));
    EXPECT_EQ(std::string(m_pFrame->GetMenuValue()), "CMPTNORMAL");
    EXPECT_EQ(Url(1073), "ACCOUNTING.EXE");
    EXPECT_EQ(std::string(m_pFrame->GetParentMenuValue()), "MAIN");

    // Through the frame's own command handling, as F8 of this menu.
    EXPECT_TRUE(m_pFrame->OnCommand(1078, 0));
    EXPECT_EQ(std::string(m_pFrame->GetMenuValue()), "MAIN");
    EXPECT_EQ(Url(1071), "PATIENTFILE.EXE MENU=DOSSIER");
}

TEST_F(MenuTest, NothingToCarryOut)
{
    m_pFrame->SetMenuValue("MAIN");
    m_pFrame->CreateMenu(nullptr);
    EXPECT_FALSE(m_pFrame->IsSetURL(1073, nullptr)) << "no button";
    // 1070 lies just below F1's id.
    EXPECT_FALSE(m_pFrame->IsSetURL(1070, nullptr)) << "not a button command";
    EXPECT_FALSE(m_pFrame->OnCommand(1074, 0)) << "key without a command";
    EXPECT_FALSE(m_pFrame->OnCommand(2000, 0));
    // Alt keys have ids 32770 + n; MAIN defines only Alt2, so 32773 (Alt3) carries nothing out.
    EXPECT_FALSE(m_pFrame->OnCommand(32773, 0)) << "Alt+3 has no command here";
    EXPECT_EQ(std::string(m_pFrame->GetMenuValue()), "MAIN");
}

TEST_F(MenuTest, AltKeyCarriesOutItsCommand)
{
    m_pFrame->SetMenuValue("MAIN");
    m_pFrame->CreateMenu(nullptr);
    EXPECT_TRUE(m_pFrame->OnCommand(32772, 0));
    EXPECT_EQ(std::string(m_pFrame->GetMenuValue()), "STATISTIQUE");
    EXPECT_EQ(Url(1075), "STATS.EXE");
}

TEST_F(MenuTest, ExitCommandClosesTheWindowThroughTheSystemMenu)
{
    m_pFrame->SetMenuValue("MAIN");
    m_pFrame->CreateMenu(nullptr);
    HWND hwnd = m_pFrame->GetSafeHwnd();
    EXPECT_TRUE(m_pFrame->IsSetURL(1078, nullptr));
    // The close only happens once the posted message is dispatched.
    EXPECT_TRUE(::IsWindow(hwnd)) << "the close is posted, not done at once";
    kftest::PumpMessages();
    EXPECT_FALSE(::IsWindow(hwnd));
    // CTestFrame's empty PostNcDestroy keeps the object alive after its window is gone, so it can
    // still be asked.
    EXPECT_EQ(std::string(m_pFrame->GetMenuValue()), "MAIN");
}

}  // namespace
