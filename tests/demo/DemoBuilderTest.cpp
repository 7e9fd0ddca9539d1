// The demo practice builder replaces only the practice and workstation
// profile it made itself. Every refusal leaves the practice's drive and the
// workstation exactly as they were (every folder, every file's bytes and
// time); its own practice, whatever a demo day left in it, is replaced by one
// identical to a fresh one. Through the library and through the real
// MakeDemoPractice.exe (exit codes and messages).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Harness.h"
#include "ScratchDir.h"

namespace {

// This is the drive most cases hand to the builder, and every expected message names it.
const char kDrive[] = "M:";
// Where a second demo practice goes: the scratch drive's root.
const char kOtherDrive[] = "T:";
// These are the folders a practice occupies on a drive. ClearDemoPlaces removes them on both
// drives, and the snapshot covers them on the other drive.
const char* const kPracticeFolders[] = { "kem", "mivora", "Agenda", "LogKem" };
// These are the workstation profile files the builder writes or checks; each one is deleted before
// and after every test.
const char* const kWorkstationFiles[] = { "C:\\kprofile\\KemFrame.ini", "C:\\kprofile\\kemconfig.ini",
                                          "C:\\kprofile\\initdig.txt", "C:\\kprofile\\CabinetDemo.txt" };

// Path -> size, a hash of the bytes and (when asked) the last-write time;
// folders end with a backslash.
using Snapshot = std::map<std::string, std::string>;

// Gives the size plus a 64-bit hash folded over every byte, so snapshots can compare contents
// without keeping the bytes; equal bytes always give equal text.
std::string Fingerprint(const std::string& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
    return std::to_string(bytes.size()) + " " + std::to_string(hash);
}

// Walks the tree depth-first. Each folder is recorded with an empty value and a trailing backslash
// so an empty folder still shows up, and a folder that cannot be listed adds nothing.
void AddTree(const std::string& folder, bool bWithTimes, Snapshot* pSnapshot)
{
    WIN32_FIND_DATAA data;
    CFindHandle hFind(::FindFirstFileA((folder + "\\*").c_str(), &data));
    if (!hFind.IsValid()) return;
    do {
        std::string name = data.cFileName;
        // Skipping the self and parent entries keeps the recursion from climbing back up or
        // looping.
        if (name == "." || name == "..") continue;
        std::string path = folder + "\\" + name;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            (*pSnapshot)[path + "\\"] = "";
            AddTree(path, bWithTimes, pSnapshot);
            continue;
        }
        // The time is appended to the content fingerprint, so a file rewritten with the same bytes
        // counts as changed only when times are asked for.
        std::string& entry = (*pSnapshot)[path] = Fingerprint(ReadWholeFile(path));
        if (bWithTimes)
            entry += " " + std::to_string(data.ftLastWriteTime.dwHighDateTime) + ":" +
                     std::to_string(data.ftLastWriteTime.dwLowDateTime);
    } while (::FindNextFileA(hFind, &data));
}

// The practice's drive, the other demo drive's practice folders and the
// workstation's folders.
Snapshot TakeSnapshot(bool bWithTimes)
{
    Snapshot snapshot;
    // The practice drive is covered whole; the other drive is covered only through its practice
    // folders, since it is the scratch drive's root.
    std::vector<std::string> roots = { kDrive, "C:\\kprofile", "C:\\tmp", "C:\\reports" };
    for (const char* pszFolder : kPracticeFolders) roots.push_back(std::string(kOtherDrive) + "\\" + pszFolder);
    for (const std::string& root : roots) {
        // A missing root is left out rather than recorded, so a root that appears later is
        // reported as new.
        if (!FileExists(root + "\\")) continue;
        snapshot[root + "\\"] = "";
        AddTree(root, bWithTimes, &snapshot);
    }
    return snapshot;
}

// The paths that differ, one a line.
std::string Differences(const Snapshot& before, const Snapshot& after)
{
    // Gone and changed paths come from a pass over before, new ones from a pass over after. An
    // empty text means the snapshots are identical, and on failure EXPECT_EQ prints the paths.
    std::string lines;
    for (const auto& entry : before) {
        auto found = after.find(entry.first);
        if (found == after.end()) lines += "gone: " + entry.first + "\n";
        else if (found->second != entry.second) lines += "changed: " + entry.first + "\n";
    }
    for (const auto& entry : after) {
        if (!before.count(entry.first)) lines += "new: " + entry.first + "\n";
    }
    return lines;
}

void WriteFileMakingFolders(const std::string& path, const std::string& bytes)
{
    // The search starts after "M:\" (index 3), so the drive root itself is never created. Each
    // parent folder is created in turn, and one that already exists just fails:
    // "C:\reports\metafiles\page.emf" creates C:\reports, then C:\reports\metafiles.
    for (size_t slash = path.find('\\', 3); slash != std::string::npos; slash = path.find('\\', slash + 1))
        ::CreateDirectoryA(path.substr(0, slash).c_str(), nullptr);
    // Inside this helper, a failed ASSERT ends the helper only; the calling test goes on.
    ASSERT_TRUE(WriteWholeFile(path, bytes)) << path;
}

DemoPracticeOptions OnDrive(const char* pszDrive)
{
    DemoPracticeOptions options;
    options.drive = pszDrive;
    options.binDir = e2e::BinDir();
    // A fixed day makes two builds within one test produce the same dates, which the
    // fresh-practice comparison needs.
    options.today = "20250310";
    return options;
}

void BuildDemo(const char* pszDrive)
{
    std::string error;
    // As in any helper, a failure here returns from BuildDemo only, with the error text attached.
    ASSERT_EQ(BuildDemoPractice(OnDrive(pszDrive), &error), DemoOutcome::Built) << error;
}

// What a real practice and workstation would hold where the builder works.
void RealDatabase() { WriteFileMakingFolders("M:\\kem\\user1\\param", "dossiers des patients"); }
// A lone program file is enough for the builder to refuse the mivora folder.
void RealProgramFolder() { WriteFileMakingFolders("M:\\mivora\\Mivora.exe", "MZ"); }
// Event files alone are enough for the builder to refuse the LogKem folder.
void RealEventFiles() { WriteFileMakingFolders("M:\\LogKem\\Evenement_127.0.0.1.txt", "sortie"); }
void RealFrameSettings()
{
    // The file names a folder on M: itself, so the refusal cannot come from the drive and must
    // come from who wrote the settings.
    WriteFileMakingFolders("C:\\kprofile\\KemFrame.ini", "[DIRECTORIES]\r\nUserDir=M:\\kem\\user1\r\n");
}
// Update settings alone are enough, even with no frame settings present.
void RealUpdateSettings() { WriteFileMakingFolders("C:\\kprofile\\initdig.txt", "[CCAM_BDD]\r\nDesactivate=1\r\n"); }
// Each of these puts one file the builder did not make into a temporary folder it manages.
void RealLetter() { WriteFileMakingFolders("C:\\tmp\\lettre.doc", "courrier en cours"); }
void RealMetafile() { WriteFileMakingFolders("C:\\reports\\metafiles\\page.emf", "EMF"); }

class DemoBuilder : public ::testing::Test {
protected:
    // Clearing both before and after keeps one test's practice from reaching the next, even when a
    // test fails midway.
    void SetUp() override { ClearDemoPlaces(); }
    void TearDown() override { ClearDemoPlaces(); }

    // No practice on either drive, no workstation profile, no temporary
    // files: a workstation before its first demo.
    static void ClearDemoPlaces()
    {
        // Both drives are cleared because one case builds its demo on T:.
        for (const char* pszDrive : { kDrive, kOtherDrive }) {
            for (const char* pszFolder : kPracticeFolders) RemoveTree(std::string(pszDrive) + "\\" + pszFolder);
        }
        for (const char* pszFile : kWorkstationFiles) ::DeleteFileA(pszFile);
        RemoveTree("C:\\tmp");
        RemoveTree("C:\\reports");
    }
};

TEST_F(DemoBuilder, RefusesWhatItDidNotMakeAndTouchesNothing)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* drive;
        DemoOutcome outcome;
        const char* reason;
    } cases[] = {
        { "a practice's database", &RealDatabase, kDrive, DemoOutcome::ForeignPractice,
          "le lecteur M: contient déjà un cabinet, ou une partie de cabinet (M:\\kem), que cet outil n'a pas créé. "
          "Rien n'a été modifié." },
        { "a program folder alone", &RealProgramFolder, kDrive, DemoOutcome::ForeignPractice,
          "le lecteur M: contient déjà un cabinet, ou une partie de cabinet (M:\\mivora), que cet outil n'a pas "
          "créé. Rien n'a été modifié." },
        { "event files alone", &RealEventFiles, kDrive, DemoOutcome::ForeignPractice,
          "le lecteur M: contient déjà un cabinet, ou une partie de cabinet (M:\\LogKem), que cet outil n'a pas "
          "créé. Rien n'a été modifié." },
        { "a demo practice whose mark was changed",
          [] {
              // A real demo is built first; its mark is then overwritten with other text, so the
              // practice no longer reads as the builder's.
              BuildDemo(kDrive);
              WriteFileMakingFolders("M:\\kem\\CabinetDemo.txt", "Cabinet de démonstration");
          },
          kDrive, DemoOutcome::ForeignPractice,
          "le lecteur M: contient déjà un cabinet, ou une partie de cabinet (M:\\kem), que cet outil n'a pas créé. "
          "Rien n'a été modifié." },
        { "frame settings written by hand for this drive", &RealFrameSettings, kDrive, DemoOutcome::ForeignSettings,
          "les réglages du poste (C:\\kprofile\\KemFrame.ini) n'ont pas été écrits par cet outil pour le lecteur "
          "M:. Rien n'a été modifié." },
        { "update settings alone", &RealUpdateSettings, kDrive, DemoOutcome::ForeignSettings,
          "les réglages du poste (C:\\kprofile\\initdig.txt) n'ont pas été écrits par cet outil pour le lecteur "
          "M:. Rien n'a été modifié." },
        { "the demo's settings since sent to another practice",
          [] {
              BuildDemo(kDrive);
              // UserDir is moved off the drive, so the settings now point at another practice.
              WriteIniValue("C:\\kprofile\\KemFrame.ini", "DIRECTORIES", "UserDir", "D:\\kem\\user1");
          },
          kDrive, DemoOutcome::ForeignSettings,
          "les réglages du poste (C:\\kprofile\\KemFrame.ini) désignent le dossier D:\\kem\\user1, hors du lecteur "
          "M:. Rien n'a été modifié." },
        { "the settings of a demo on another drive", [] { BuildDemo(kOtherDrive); }, kDrive,
          DemoOutcome::ForeignSettings,
          "les réglages du poste (C:\\kprofile\\KemFrame.ini) n'ont pas été écrits par cet outil pour le lecteur "
          "M:. Rien n'a été modifié." },
        { "a letter in the temporary folder", &RealLetter, kDrive, DemoOutcome::ForeignTemporaryFiles,
          "C:\\tmp contient C:\\tmp\\lettre.doc, que cet outil n'y a pas mis. Rien n'a été modifié." },
        { "a report's page", &RealMetafile, kDrive, DemoOutcome::ForeignTemporaryFiles,
          "C:\\reports contient C:\\reports\\metafiles, que cet outil n'y a pas mis. Rien n'a été modifié." },
        { "a drive that does not exist", &RealLetter, "Q:", DemoOutcome::Failed, "Lecteur Q: introuvable" },
        { "no drive named", &RealLetter, "", DemoOutcome::Failed, "Lecteur du cabinet non indiqué" },
        { "no drive letter", &RealLetter, "MM", DemoOutcome::Failed, "Lecteur du cabinet non valable : MM" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearDemoPlaces();
        c.arrange();
        // Each case starts from a cleared workstation, and the snapshot, times included, is taken
        // after arranging, so only the builder's own effects can differ.
        Snapshot before = TakeSnapshot(true);
        std::string error;
        // The last three cases also plant a letter yet expect Failed, so the drive is checked
        // before the temporary folders.
        EXPECT_EQ(BuildDemoPractice(OnDrive(c.drive), &error), c.outcome);
        EXPECT_EQ(error, c.reason);
        // An empty difference means nothing is gone, new or changed, not even a file's time.
        EXPECT_EQ(Differences(before, TakeSnapshot(true)), "");
    }
}

// A demo day leaves events, station records, temporary files and reports,
// and tests change the settings on the practice's drive: the next practice is
// a fresh one all the same.
TEST_F(DemoBuilder, ReplacesItsOwnPracticeWithAFreshOne)
{
    BuildDemo(kDrive);
    // This snapshot leaves times out, because a rebuild rewrites files: only paths and bytes must
    // match the first build.
    Snapshot fresh = TakeSnapshot(false);
    ASSERT_TRUE(FileExists("M:\\kem\\CabinetDemo.txt"));
    ASSERT_TRUE(FileExists("C:\\kprofile\\CabinetDemo.txt"));
    // These are traces of a demo day in every place the builder owns, plus a deleted settings file
    // and a settings value changed within the same drive.
    WriteFileMakingFolders("M:\\LogKem\\Evenement_127.0.0.1.txt", "sortie");
    WriteFileMakingFolders("M:\\mivora\\datacheck.dat", "stations");
    WriteFileMakingFolders("M:\\kem\\user1\\param", "autre base");
    WriteFileMakingFolders("M:\\Agenda\\rdv.dat", "rendez-vous");
    WriteFileMakingFolders("C:\\tmp\\recherch.inf", "12345678");
    WriteFileMakingFolders("C:\\reports\\metafiles\\page.emf", "EMF");
    // The value stays on M:, so the settings remain the builder's and are replaced, unlike the D:
    // value of the refusal case.
    WriteIniValue("C:\\kprofile\\KemFrame.ini", "DIRECTORIES", "UserDir", "M:\\kem\\ailleurs");
    ::DeleteFileA("C:\\kprofile\\kemconfig.ini");

    std::string error;
    EXPECT_EQ(BuildDemoPractice(OnDrive(kDrive), &error), DemoOutcome::Built) << error;
    // The rebuilt practice matches the first build path for path and byte for byte, so every trace
    // is gone and the deleted file is back.
    EXPECT_EQ(Differences(fresh, TakeSnapshot(false)), "");
}

// The suite's other settings in C:\kprofile, other folders of the drive and
// the empty temporary folders of a workstation that never had a demo stay as
// they were.
TEST_F(DemoBuilder, LeavesWhatItDoesNotReplace)
{
    WriteFileMakingFolders("C:\\kprofile\\kemrech.ini", "[RECHERCHE]\r\nKeMActions_User=2\r\n");
    WriteFileMakingFolders("M:\\Sauvegardes\\cabinet.zip", "sauvegarde");
    // Empty temporary folders must not count as foreign, since BuildDemo below asserts a
    // successful build.
    ASSERT_TRUE(::CreateDirectoryA("C:\\tmp", nullptr));
    ASSERT_TRUE(::CreateDirectoryA("C:\\reports", nullptr));
    ASSERT_TRUE(::CreateDirectoryA("C:\\reports\\metafiles", nullptr));
    Snapshot before = TakeSnapshot(true);

    BuildDemo(kDrive);
    Snapshot after = TakeSnapshot(true);
    // The paths are compared one by one because the builder adds files elsewhere. A path that has
    // disappeared is inserted by operator[] with an empty value, which then differs from before.
    for (const char* pszPath : { "C:\\kprofile\\kemrech.ini", "M:\\Sauvegardes\\cabinet.zip" })
        EXPECT_EQ(after[pszPath], before[pszPath]) << pszPath;
    ::DeleteFileA("C:\\kprofile\\kemrech.ini");
    // These two are removed here because ClearDemoPlaces does not cover them.
    RemoveTree("M:\\Sauvegardes");
}

// The real tool: its exit code, standard output and standard error, whole.
struct ToolRun {
    DWORD exitCode = 0;
    std::string out, err;
};

// Runs the tool with standard output and standard error sent to inheritable files in a scratch
// folder and standard input read from NUL, waits for it, then reads both files back.
ToolRun RunTool(const std::string& args)
{
    ToolRun run;
    CScratchDir dir;
    // The handles are made inheritable, and CreateProcessA is asked to pass them on, so the child
    // can write to them.
    SECURITY_ATTRIBUTES sa = { sizeof sa, nullptr, TRUE };
    auto output = [&](const char* pszName) {
        return ::CreateFileA(dir.File(pszName).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    {
        // These handles close at the end of the block, before the files are read back.
        CAutoHandle out(output("out.txt")), err(output("err.txt"));
        CAutoHandle in(::CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa, OPEN_EXISTING, 0,
                                     nullptr));
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = in;
        si.hStdOutput = out;
        si.hStdError = err;
        std::string exe = e2e::BinDir() + "\\MakeDemoPractice.exe";
        std::string commandLine = "\"" + exe + "\"" + (args.empty() ? "" : " " + args);
        // CreateProcessA may write into its command-line argument, so it gets a writable copy.
        std::vector<char> buffer(commandLine.begin(), commandLine.end());
        buffer.push_back('\0');
        PROCESS_INFORMATION pi = {};
        if (!::CreateProcessA(exe.c_str(), buffer.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
            ADD_FAILURE() << "cannot start " << exe;
            return run;
        }
        CAutoHandle process(pi.hProcess), thread(pi.hThread);
        // If the wait times out, the process is still running and GetExitCodeProcess reports
        // STILL_ACTIVE, so the exit-code check fails as well.
        EXPECT_EQ(::WaitForSingleObject(process, 60000), WAIT_OBJECT_0);
        ::GetExitCodeProcess(process, &run.exitCode);
    }
    run.out = ReadWholeFile(dir.File("out.txt"));
    run.err = ReadWholeFile(dir.File("err.txt"));
    return run;
}

// The tool writes UTF-8 for the console, a line break as CR LF.
const char kUsage[] =
    u8"Utilisation : MakeDemoPractice.exe --drive <lecteur> [--bin <dossier>] [--version <texte>]\r\n"
    u8"    [--start-code <code>] [--accounts-code <code>] [--stats-code <code>] [--ps <numéro>]\r\n"
    u8"    [--today AAAAMMJJ] [--memo] [--station <adresse>] [--no-banner]\r\n"
    u8"Exemple : MakeDemoPractice.exe --drive X:\r\n";

TEST_F(DemoBuilder, ToolNeedsItsDriveAndRefusesWithACodeOfItsOwn)
{
    // Each refusal has an exit code of its own: 2 for usage, 3 for a foreign practice, 4 for
    // foreign settings, 5 for foreign temporary files. "m" and "M:\" are accepted as drive forms,
    // and the message keeps the letter as typed.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* args;
        DWORD exitCode;
        std::string err;
    } cases[] = {
        { "no drive named", &RealLetter, "--today 20250310", 2,
          std::string(u8"Lecteur du cabinet de démonstration non indiqué.\r\n") + kUsage },
        { "an option it does not know", &RealLetter, "--drive M: --force", 2,
          std::string(u8"Option inconnue : --force\r\n") + kUsage },
        { "a practice's database", &RealDatabase, "--drive M:", 3,
          u8"Cabinet de démonstration non créé : le lecteur M: contient déjà un cabinet, ou une partie de cabinet "
          u8"(M:\\kem), que cet outil n'a pas créé. Rien n'a été modifié.\r\n" },
        { "frame settings written by hand", &RealFrameSettings, "--drive m", 4,
          u8"Cabinet de démonstration non créé : les réglages du poste (C:\\kprofile\\KemFrame.ini) n'ont pas été "
          u8"écrits par cet outil pour le lecteur m:. Rien n'a été modifié.\r\n" },
        { "a letter in the temporary folder", &RealLetter, "--drive M:\\", 5,
          u8"Cabinet de démonstration non créé : C:\\tmp contient C:\\tmp\\lettre.doc, que cet outil n'y a pas "
          u8"mis. Rien n'a été modifié.\r\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearDemoPlaces();
        c.arrange();
        Snapshot before = TakeSnapshot(true);
        ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // Refusals write nothing to standard output; the whole message, usage included, goes to
        // standard error.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(Differences(before, TakeSnapshot(true)), "");
    }
    ClearDemoPlaces();
    // After the refusals, a plain run on a cleared workstation must succeed, print its single line
    // and copy the program into the practice.
    ToolRun run = RunTool("--drive M:");
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(run.out, u8"Cabinet de démonstration créé sur M:\r\n");
    EXPECT_TRUE(FileExists("M:\\mivora\\Mivora.exe"));
}

}  // namespace
