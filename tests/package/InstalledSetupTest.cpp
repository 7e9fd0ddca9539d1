// MivoraSetup.exe on a workstation: run by package_test.sh in a fresh Wine
// prefix where M: is the practice's database drive (holding its database
// only, as the technician finds it), W: a drive that refuses writes and Q:
// no drive at all.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DemoDataFiles.h"
#include "DemoFolders.h"
#include "DemoSettings.h"
#include "Harness.h"
#include "ScratchDir.h"
#include "SystemDate.h"
#include "SetupHarness.h"

namespace {

// The workstation's settings files, written by the installer; the tests read them to check its
// values and write them to play the practice's own changes.
const char kFrameIni[] = "C:\\kprofile\\KemFrame.ini";
const char kConfigIni[] = "C:\\kprofile\\kemconfig.ini";

// Shows the installer's last logged message when a run fails and matches the refusal texts; empty
// when ReadLog gives no lines.
std::string LastLine(const std::string& path)
{
    std::vector<std::string> lines = e2e::ReadLog(path);
    return lines.empty() ? std::string() : lines.back();
}

// A workstation that never had Mivora, and the practice's database on M:
// (kemdisk.dat, the data files and the settings of user1), nothing else.
class InstalledSetup : public e2e::CEndToEndTest {
protected:
    // The base setup runs first, then MIVORA_SETUP is required, earlier installs are wiped and the
    // drive emptied, and only then is the demo database written, so each test starts on a
    // workstation that never had Mivora. The chained && stops at the first failing writer, whose
    // message stays in error, and creates the user folder before anything is written into it.
    void SetUp() override
    {
        e2e::CEndToEndTest::SetUp();
        ASSERT_FALSE(setup::InstallerPath().empty()) << "MIVORA_SETUP names no installer";
        setup::ForgetEveryInstall(m_drive);
        DemoPracticeOptions options;
        std::string error;
        ASSERT_TRUE(CreateFolderPath(m_userDir, &error) && WriteKemDisk(m_drive, &error) &&
                    WriteDemoDataFiles(m_userDir, options, LocalToday(), &error) &&
                    WriteUserSettings(m_userDir, options, &error))
            << error;
    }

    void Install(const std::string& options)
    {
        // Always silent and always given the drive, with the options appended after it. The ASSERT
        // returns only from this helper, so tests wrap each call in ASSERT_NO_FATAL_FAILURE to
        // stop there.
        ASSERT_EQ(setup::RunInstaller("/S /DRIVE=" + m_drive + " " + options), 0u) << LastLine(setup::InstallerLog());
    }

    // Declared before m_userDir, whose initialiser reads it; members initialise in declaration
    // order, so swapping the two lines would build the user folder from an empty string.
    const std::string m_drive = e2e::PracticeDrive();
    const std::string m_userDir = m_drive + "\\kem\\user1";
};

TEST_F(InstalledSetup, SilentInstallOfBothPartsStartsMivoraFromItsShortcut)
{
    ASSERT_NO_FATAL_FAILURE(Install("/ADDRESS=127.0.0.1"));

    // The program, its resource library, its pictures, and the workstation folders C:\tmp and
    // C:\reports must all exist after the install.
    for (const std::string& path : { m_drive + "\\mivora\\Mivora.exe", m_drive + "\\mivora\\KemFrameRes.dll",
                                     m_drive + "\\mivora\\StationView.exe",
                                     m_drive + "\\mivora\\bmp\\menu.png", m_drive + "\\mivora\\bmp\\KemTM.png",
                                     m_drive + "\\mivora\\bmp\\KemActions.png", std::string("C:\\tmp"),
                                     std::string("C:\\reports") })
        EXPECT_TRUE(FileExists(path)) << path;
    // Expected values after a first install: with no /USERDIR, both UserDir and PatientDir name
    // user1 on the drive, and /ADDRESS lands in the STATION section of kemconfig.ini.
    struct {
        const char* pszFile;
        const char* pszSection;
        const char* pszKey;
        std::string value;
    } const settings[] = {
        { kFrameIni, "DIRECTORIES", "UserDir", m_userDir },
        { kFrameIni, "DIRECTORIES", "PatientDir", m_userDir },
        { kFrameIni, "DIRECTORIES", "ProfileDir", "C:\\kprofile" },
        { kFrameIni, "DIRECTORIES", "TempDir", "C:\\tmp" },
        { kFrameIni, "MENUBMP", "Path", m_drive + "\\mivora\\bmp\\menu.png" },
        { kFrameIni, "MENUBMP", "Width", "640" },
        { kFrameIni, "MENUBMP", "Height", "320" },
        { kConfigIni, "STATION", "Address", "127.0.0.1" },
    };
    for (const auto& setting : settings)
        EXPECT_EQ(ReadIniValue(setting.pszFile, setting.pszSection, setting.pszKey), setting.value)
            << setting.pszSection << " " << setting.pszKey;
    EXPECT_EQ(setup::UninstallEntryValue("DisplayName"), "Mivora");
    // The uninstaller's path must be quoted, in the same form as the QuietUninstallString that
    // RunQuietUninstall parses.
    EXPECT_EQ(setup::UninstallEntryValue("UninstallString"), "\"" + setup::UninstallerFolder() + "\\uninstall.exe\"");
    EXPECT_TRUE(FileExists(setup::UninstallerFolder() + "\\uninstall.exe"));

    setup::CShortcut startMenu;
    ASSERT_TRUE(setup::ReadShortcut(setup::StartMenuShortcut(), &startMenu)) << setup::StartMenuShortcut();
    setup::CShortcut desktop;
    ASSERT_TRUE(setup::ReadShortcut(setup::DesktopShortcut(), &desktop)) << setup::DesktopShortcut();
    // Both shortcuts must point at the drive's Mivora.exe and start in its folder; the comparison
    // ignores case, as Windows paths do.
    for (const setup::CShortcut& shortcut : { desktop, startMenu }) {
        EXPECT_STRCASEEQ(shortcut.target.c_str(), (m_drive + "\\mivora\\Mivora.exe").c_str());
        EXPECT_STRCASEEQ(shortcut.workingDir.c_str(), (m_drive + "\\mivora").c_str());
    }

    // The barrier is set before the shell starts, in the working folder the shortcut gives and
    // beside the user's menus.ini, and is passed below once the frame is up.
    e2e::InstallBarrier(desktop.workingDir, m_userDir + "\\menus.ini");
    e2e::CProgram shell;
    // Started as the desktop shortcut would start it: its target, no arguments, its working
    // folder.
    ASSERT_TRUE(shell.Start(desktop.target, "", desktop.workingDir));
    HWND hwndFrame = WaitForShellFrame(30000);
    ASSERT_NE(hwndFrame, nullptr) << "no main window";
    // The home view is the frame's child with control id 2000; it must exist and be visible as
    // soon as the frame is.
    HWND hwndView = ::GetDlgItem(hwndFrame, 2000);
    ASSERT_NE(hwndView, nullptr) << "no home view";
    EXPECT_TRUE(::IsWindowVisible(hwndView));
    // Nothing asked: after what was posted since its start, the frame alone.
    ASSERT_TRUE(e2e::PassBarrier(hwndFrame, desktop.workingDir));
    EXPECT_EQ(shell.VisibleWindows(), std::vector<HWND>{ hwndFrame });
    // F8 posted to the frame must end the shell within 20 seconds, with exit code 0.
    e2e::PostKey(hwndFrame, VK_F8);
    EXPECT_TRUE(shell.WaitForExit(20000));
    EXPECT_EQ(shell.ExitCode(), 0u);
}

// A second install must keep every value already written, even one emptied, write a deleted key
// again, keep a picture the practice replaced, and still replace the program.
TEST_F(InstalledSetup, SecondInstallKeepsWhatThePracticeSetAndUpdatesTheProgram)
{
    ASSERT_NO_FATAL_FAILURE(Install("/ADDRESS=127.0.0.1"));
    const std::string program = m_drive + "\\mivora\\Mivora.exe";
    const std::string picture = m_drive + "\\mivora\\bmp\\KemTM.png";
    // The bytes the first install shipped, kept to check that the second install writes them over
    // the old program.
    const std::string shipped = ReadWholeFile(program);
    // The practice moves the window, takes the address off, loses a key,
    // draws its own banner; an old program is on the drive.
    WriteIniValue(kFrameIni, "WINDOW", "Width", "800");
    WriteIniValue(kConfigIni, "STATION", "Address", "");
    WriteIniValue(kFrameIni, "SESSION", "Banner", nullptr);
    ASSERT_TRUE(WriteWholeFile(picture, "the practice's own banner"));
    ASSERT_TRUE(WriteWholeFile(program, "an older Mivora"));

    // Both options differ from the first run, yet the checks below expect the user folder from the
    // first run and the address the practice emptied.
    ASSERT_NO_FATAL_FAILURE(Install("/USERDIR=" + m_drive + "\\kem\\user2 /ADDRESS=192.168.1.99"));

    EXPECT_EQ(ReadIniValue(kFrameIni, "WINDOW", "Width"), "800");
    EXPECT_EQ(ReadIniValue(kConfigIni, "STATION", "Address"), "");
    EXPECT_EQ(ReadIniValue(kFrameIni, "DIRECTORIES", "UserDir"), m_userDir);
    // The Banner key removed above must come back, as "0".
    EXPECT_EQ(ReadIniValue(kFrameIni, "SESSION", "Banner"), "0");
    EXPECT_EQ(ReadWholeFile(picture), "the practice's own banner");
    // EXPECT_TRUE on == keeps a failure from printing the bytes of both executables.
    EXPECT_TRUE(ReadWholeFile(program) == shipped) << "the program was not updated";
}

// Each bad argument set must end with its own exit code (3 for the drive, 4 for the address, 5 for
// the user folder, 6 for the components), log its French reason as the last line, and change
// nothing the installer could write.
TEST_F(InstalledSetup, BadInputIsRefusedWithNothingWritten)
{
    struct {
        const char* pszArgs;
        DWORD dwExitCode;
        const char* pszLogged;
    } const cases[] = {
        { "/S", 3, "Indiquez le lecteur de la base de données" },
        { "/S /DRIVE=Q:", 3, "Le lecteur « Q: » n'existe pas sur ce poste." },
        { "/S /DRIVE=W:", 3, "Impossible d'écrire sur le lecteur W:" },
        { "/S /DRIVE=M: /ADDRESS=192.168.1", 4, "L'adresse « 192.168.1 » n'est pas une adresse IPv4" },
        { "/S /DRIVE=M: /ADDRESS=192.168.1.256", 4, "L'adresse « 192.168.1.256 » n'est pas une adresse IPv4" },
        { "/S /DRIVE=M: /ADDRESS=poste-3", 4, "L'adresse « poste-3 » n'est pas une adresse IPv4" },
        { "/S /DRIVE=M: /USERDIR=C:\\kem\\user1", 5,
          "Le dossier utilisateur « C:\\kem\\user1 » n'est pas sur le lecteur de la base de données M:." },
        { "/S /DRIVE=M: /COMPONENTS=base,serveur", 6, "Partie inconnue : « serveur » (base ou poste)." },
    };
    for (const auto& test : cases) {
        // The snapshot is taken anew for each case, so a case that writes fails on its own without
        // making the later cases fail.
        const setup::CTree before = setup::ReadWorkstationAndDrive(m_drive);
        EXPECT_EQ(setup::RunInstaller(test.pszArgs), test.dwExitCode) << test.pszArgs;
        // Only a substring of the last log line is required, so the line may carry more text
        // around the reason.
        EXPECT_NE(LastLine(setup::InstallerLog()).find(test.pszLogged), std::string::npos)
            << test.pszArgs << ": " << LastLine(setup::InstallerLog());
        EXPECT_TRUE(setup::ReadWorkstationAndDrive(m_drive) == before) << test.pszArgs;
    }
}

// After an install and the practice's own changes, the uninstaller must remove the shortcuts, its
// folder and its entry, and leave C:\kprofile and the whole database drive as they were, including
// the program folder and the file added to it.
TEST_F(InstalledSetup, UninstallerLeavesThePracticeDataAndTheSuiteSettings)
{
    ASSERT_NO_FATAL_FAILURE(Install("/ADDRESS=127.0.0.1"));
    // The practice at work: another program's settings beside Mivora's,
    // the station file, a changed setting.
    WriteIniValue("C:\\kprofile\\kemrech.ini", "RECHERCHE", "KeMActions_User", "1");
    // The (count, char) constructor gives 83 NUL bytes; a string literal would stop at its first
    // zero.
    ASSERT_TRUE(WriteWholeFile(m_drive + "\\mivora\\datacheck.dat", std::string(83, '\0')));
    WriteIniValue(kFrameIni, "WINDOW", "Width", "800");
    // Taken after the changes, so these snapshots are exactly what must survive the uninstall.
    const setup::CTree profile = setup::ReadTree("C:\\kprofile");
    const setup::CTree drive = setup::ReadTree(m_drive);

    ASSERT_TRUE(setup::RunQuietUninstall());

    EXPECT_FALSE(FileExists(setup::DesktopShortcut()));
    EXPECT_FALSE(FileExists(setup::StartMenuShortcut()));
    EXPECT_FALSE(FileExists(setup::UninstallerFolder()));
    EXPECT_FALSE(setup::UninstallEntryExists());
    EXPECT_TRUE(setup::ReadTree("C:\\kprofile") == profile);
    EXPECT_TRUE(setup::ReadTree(m_drive) == drive);
}

}  // namespace
