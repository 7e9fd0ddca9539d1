// The view of the workstations, the real StationView.exe on station files of
// known contents on M:, inside the workstations' network namespace
// (tests/network/workstations.sh with one workstation): 127.0.0.1 answers a
// ping there, 127.0.0.99 never does. Its window's texts and rows, its CSV
// output byte for byte, and the file left as it was.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Harness.h"
#include "ScratchDir.h"
#include "StationBytes.h"
#include "Workstation.h"
#include "tools/stationview/StationViewIds.h"

namespace {

// Clear deletes the folder holding this file and makes it again empty before each case, so a case
// without a station file finds the folder but no file.
const char kStationFile[] = "M:\\mivora\\datacheck.dat";
const char kEventFolder[] = "M:\\LogKem";
// OpenView waits for a dialog-class window with this caption.
const char kCaption[] = "Postes de travail";
// One bound for the window to show, for the program to exit after Cancel, and for the CSV run to
// end.
const DWORD kWaitMs = 20000;

// Times in the text form the station file stores; the same constants are written into records and
// expected back, unchanged, in cells and CSV fields.
const char kMonday[] = "04-03-2024 \xE0 08h01:02";
const char kMondayNight[] = "04-03-2024 \xE0 19h30:00";
const char kTuesday[] = "05-03-2024 \xE0 09h12:30";
const char kWednesday[] = "06-03-2024 \xE0 08h00:05";

// The first line of every expected CSV: ten fields separated by ';', CRLF endings; kFileLine is
// the file line for status 0.
const char kCsvTitles[] = "Type;Numéro;Adresse;État;Connexion;Libération;Ping;Constaté;Vu par;Détail\r\n";
const char kFileLine[] = "fichier;;;aucune vérification de la base en attente;;;;;;M:\\mivora\\datacheck.dat\r\n";

using Rows = std::vector<std::vector<std::string>>;
using Files = std::vector<std::pair<std::string, std::string>>;  // name, content

// One arrangement of M: and all the view must show for it. bFile false leaves the station file
// absent, and bytes is then ignored. In these cases dwCsvExit is 1 exactly where the CSV carries
// anomalie lines, else 0.
struct ViewCase {
    const char* name;
    bool bFile;
    std::string bytes;  // the station file, when there is one
    Files events;       // files of M:\LogKem
    std::string fileState;
    std::string problems;
    Rows stations;
    std::string eventsTitle;
    Rows eventRows;
    std::string csv;
    DWORD dwCsvExit;
};

// nLess must not exceed the size. CutFile: three records make 4 + 3 * 79 = 241 bytes; less 49
// leaves 192 = 4 + 2 * 79 + 30, so two rows show and 30 bytes are reported as cut.
std::string Cut(const std::string& bytes, size_t nLess) { return bytes.substr(0, bytes.size() - nLess); }

// Takes the bytes by value and returns the copy with one byte replaced.
std::string WithByte(std::string bytes, size_t nOffset, char ch)
{
    bytes[nOffset] = ch;
    return bytes;
}

const StationRow kHereReleased = { "127.0.0.1", 0, kMonday, kMondayNight };
const StationRow kSilentReleased = { "127.0.0.99", 0, kMonday, kTuesday };
const StationRow kHereConnected = { "127.0.0.1", 1, kTuesday, "" };
const StationRow kSilentConnected = { "127.0.0.99", 1, kMonday, kMondayNight };

const std::string kOwnEvent = "127 0 0 1 06-03-2024 \xE0 08h00 05.txt";
const std::string kOtherEvent = "127 0 0 99 05-03-2024 \xE0 09h12 30.txt";

// The third record of a station file starts at 4 + 2 * 79; its connect
// time at +29.
const size_t kRecord3 = 4 + 2 * 79;

// The other tests take Cases()[0] (Clean) and Cases()[1] (OneConnectedAndSilent) by position, so
// those two must stay first.
std::vector<ViewCase> Cases()
{
    // In PendingCheck, notes.txt is not counted and the two event rows come in another order than
    // the files were given. In RecordsNotText, record 2's address is 25 'A's with no NUL, and
    // record 3's connect time gets byte 1 at kRecord3 + 29 + 3; both are reported and skipped, and
    // the row left keeps its number 4.
    return {
        { "Clean", true, StationFileBytes(0, { kHereReleased, kSilentReleased }), {},
          "Fichier des stations M:\\mivora\\datacheck.dat : aucune vérification de la base en attente.", "",
          { { "1", "127.0.0.1", "libéré", kMonday, kMondayNight, "oui" },
            { "2", "127.0.0.99", "libéré", kMonday, kTuesday, "non" } },
          "Départs incorrects (LogKem) : aucun", {},
          std::string(kCsvTitles) + kFileLine +
              "poste;1;127.0.0.1;libéré;04-03-2024 \xE0 08h01:02;04-03-2024 \xE0 19h30:00;oui;;;\r\n"
              "poste;2;127.0.0.99;libéré;04-03-2024 \xE0 08h01:02;05-03-2024 \xE0 09h12:30;non;;;\r\n",
          0 },
        { "OneConnectedAndSilent", true, StationFileBytes(0, { kHereConnected, kSilentConnected }), {},
          "Fichier des stations M:\\mivora\\datacheck.dat : aucune vérification de la base en attente.", "",
          { { "1", "127.0.0.1", "connecté", kTuesday, "", "oui" },
            { "2", "127.0.0.99", "connecté", kMonday, kMondayNight, "non" } },
          "Départs incorrects (LogKem) : aucun", {},
          std::string(kCsvTitles) + kFileLine +
              "poste;1;127.0.0.1;connecté;05-03-2024 \xE0 09h12:30;;oui;;;\r\n"
              "poste;2;127.0.0.99;connecté;04-03-2024 \xE0 08h01:02;04-03-2024 \xE0 19h30:00;non;;;\r\n",
          0 },
        { "PendingCheck", true, StationFileBytes(1, { kHereReleased, kSilentReleased }),
          { { kOtherEvent, "WorkStation disconnected !\r\n" }, { kOwnEvent, "Kem disconnected !\r\n" },
            { "notes.txt", "Kem disconnected !\r\n" } },
          "Fichier des stations M:\\mivora\\datacheck.dat : vérification de la base en attente.", "",
          { { "1", "127.0.0.1", "libéré", kMonday, kMondayNight, "oui" },
            { "2", "127.0.0.99", "libéré", kMonday, kTuesday, "non" } },
          "Départs incorrects (LogKem) : 2",
          { { "127.0.0.1", kWednesday, "elle-même", kOwnEvent }, { "127.0.0.99", kTuesday, "une autre station", kOtherEvent } },
          std::string(kCsvTitles) +
              "fichier;;;vérification de la base en attente;;;;;;M:\\mivora\\datacheck.dat\r\n"
              "poste;1;127.0.0.1;libéré;04-03-2024 \xE0 08h01:02;04-03-2024 \xE0 19h30:00;oui;;;\r\n"
              "poste;2;127.0.0.99;libéré;04-03-2024 \xE0 08h01:02;05-03-2024 \xE0 09h12:30;non;;;\r\n"
              "départ;;127.0.0.1;;;;;06-03-2024 \xE0 08h00:05;elle-même;" + kOwnEvent + "\r\n"
              "départ;;127.0.0.99;;;;;05-03-2024 \xE0 09h12:30;une autre station;" + kOtherEvent + "\r\n",
          0 },
        { "CheckRunning", true, StationFileBytes(2, {}), {},
          "Fichier des stations M:\\mivora\\datacheck.dat : vérification de la base en cours.", "", {},
          "Départs incorrects (LogKem) : aucun", {},
          std::string(kCsvTitles) + "fichier;;;vérification de la base en cours;;;;;;M:\\mivora\\datacheck.dat\r\n", 0 },
        { "CutFile", true, Cut(StationFileBytes(0, { kHereConnected, kSilentReleased, kSilentConnected }), 49), {},
          "Fichier des stations M:\\mivora\\datacheck.dat : aucune vérification de la base en attente.",
          "Le fichier est coupé : ses 30 dernier(s) octet(s) ne forment pas un enregistrement entier.",
          { { "1", "127.0.0.1", "connecté", kTuesday, "", "oui" },
            { "2", "127.0.0.99", "libéré", kMonday, kTuesday, "non" } },
          "Départs incorrects (LogKem) : aucun", {},
          std::string(kCsvTitles) + kFileLine +
              "anomalie;;;;;;;;;Le fichier est coupé : ses 30 dernier(s) octet(s) ne forment pas un enregistrement "
              "entier.\r\n"
              "poste;1;127.0.0.1;connecté;05-03-2024 \xE0 09h12:30;;oui;;;\r\n"
              "poste;2;127.0.0.99;libéré;04-03-2024 \xE0 08h01:02;05-03-2024 \xE0 09h12:30;non;;;\r\n",
          1 },
        { "RecordsNotText", true,
          WithByte(StationFileBytes(0, { kHereReleased, { std::string(25, 'A'), 0, "", "" }, kSilentConnected,
                                         kHereConnected }),
                   kRecord3 + 29 + 3, '\x01'),
          {}, "Fichier des stations M:\\mivora\\datacheck.dat : aucune vérification de la base en attente.",
          "L'enregistrement n° 2 ne contient pas du texte : il n'est pas affiché.\r\n"
          "L'enregistrement n° 3 ne contient pas du texte : il n'est pas affiché.",
          { { "1", "127.0.0.1", "libéré", kMonday, kMondayNight, "oui" },
            { "4", "127.0.0.1", "connecté", kTuesday, "", "oui" } },
          "Départs incorrects (LogKem) : aucun", {},
          std::string(kCsvTitles) + kFileLine +
              "anomalie;;;;;;;;;L'enregistrement n° 2 ne contient pas du texte : il n'est pas affiché.\r\n"
              "anomalie;;;;;;;;;L'enregistrement n° 3 ne contient pas du texte : il n'est pas affiché.\r\n"
              "poste;1;127.0.0.1;libéré;04-03-2024 \xE0 08h01:02;04-03-2024 \xE0 19h30:00;oui;;;\r\n"
              "poste;4;127.0.0.1;connecté;05-03-2024 \xE0 09h12:30;;oui;;;\r\n",
          1 },
        { "MissingFile", false, "", { { kOtherEvent, "WorkStation disconnected !\r\n" } },
          "Fichier des stations M:\\mivora\\datacheck.dat : absent.",
          "Le fichier des stations n'existe pas : aucun poste ne s'est encore connecté à cette base, ou le lecteur "
          "n'est pas celui de la base.",
          {}, "Départs incorrects (LogKem) : 1", { { "127.0.0.99", kTuesday, "une autre station", kOtherEvent } },
          std::string(kCsvTitles) + "fichier;;;absent;;;;;;M:\\mivora\\datacheck.dat\r\n"
              "anomalie;;;;;;;;;Le fichier des stations n'existe pas : aucun poste ne s'est encore connecté à cette "
              "base, ou le lecteur n'est pas celui de la base.\r\n"
              "départ;;127.0.0.99;;;;;05-03-2024 \xE0 09h12:30;une autre station;" + kOtherEvent + "\r\n",
          1 },
    };
}

// StationView.exe from the build's programs folder, used both for the window and for the CSV run.
std::string ExePath() { return e2e::BinDir() + "\\StationView.exe"; }

// The buffer starts zeroed, so a missing control gives an empty string; longer texts are cut to
// 2047 characters.
std::string ItemText(HWND hwndDialog, int nId)
{
    char szText[2048] = {};
    ::GetDlgItemTextA(hwndDialog, nId, szText, sizeof szText);
    return szText;
}

// Memory in another process, freed with it.
class CRemoteBuffer {
public:
    // m_p stays null when the allocation fails; callers check Get() before any use.
    CRemoteBuffer(HANDLE hProcess, size_t nSize)
        : m_hProcess(hProcess), m_p(::VirtualAllocEx(hProcess, nullptr, nSize, MEM_COMMIT, PAGE_READWRITE))
    {
    }
    // Frees only what was allocated; the process handle must stay open until then, which ListRows
    // ensures by declaring the handle first, so it is destroyed last.
    ~CRemoteBuffer() { if (m_p) ::VirtualFreeEx(m_hProcess, m_p, 0, MEM_RELEASE); }
    CRemoteBuffer(const CRemoteBuffer&) = delete;
    CRemoteBuffer& operator=(const CRemoteBuffer&) = delete;
    char* Get() const { return static_cast<char*>(m_p); }

private:
    HANDLE m_hProcess;
    void* m_p;
};

// The cells of a list view of another process: its item structure and text
// must lie in that process.
Rows ListRows(HWND hwndList)
{
    // LVM_GETITEMTEXTA is read in the list's own process, so the LVITEMA and its text buffer are
    // written into one remote block: the structure first, then kTextSize bytes of text.
    Rows rows;
    DWORD dwProcessId = 0;
    ::GetWindowThreadProcessId(hwndList, &dwProcessId);
    CAutoHandle process(::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwProcessId));
    const size_t kTextSize = 512;
    CRemoteBuffer remote(process, sizeof(LVITEMA) + kTextSize);
    if (!remote.Get()) {
        ADD_FAILURE() << "no memory in the program for its list";
        return rows;
    }
    // The header control's item count gives the columns, subitem 0 included.
    HWND hwndHeader = reinterpret_cast<HWND>(::SendMessageA(hwndList, LVM_GETHEADER, 0, 0));
    int nColumns = static_cast<int>(::SendMessageA(hwndHeader, HDM_GETITEMCOUNT, 0, 0));
    int nRows = static_cast<int>(::SendMessageA(hwndList, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < nRows; ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < nColumns; ++c) {
            LVITEMA item = {};
            item.iSubItem = c;
            item.pszText = remote.Get() + sizeof(LVITEMA);
            item.cchTextMax = kTextSize;
            // Writing one zero byte of this buffer clears the remote text first, so a cell the
            // control leaves alone reads as empty instead of the previous cell.
            char szText[kTextSize] = {};
            SIZE_T nDone = 0;
            // The row goes in the message's wParam; only iSubItem, pszText and cchTextMax need to
            // be set in the structure.
            if (!::WriteProcessMemory(process, remote.Get(), &item, sizeof item, &nDone) ||
                !::WriteProcessMemory(process, item.pszText, szText, 1, &nDone))
                ADD_FAILURE() << "cannot write into the program";
            ::SendMessageA(hwndList, LVM_GETITEMTEXTA, r, reinterpret_cast<LPARAM>(remote.Get()));
            ::ReadProcessMemory(process, item.pszText, szText, kTextSize - 1, &nDone);
            // At most kTextSize - 1 bytes are read, so the zeroed last byte keeps szText
            // terminated.
            cells.push_back(szText);
        }
        rows.push_back(cells);
    }
    return rows;
}

// The program's output when it ran to its end, and its exit code.
DWORD RunCsv(const std::string& args, std::string* pOutput)
{
    // Standard output goes to a file in a scratch folder, standard input and error to NUL; both
    // handles are inheritable and the process inherits handles, which is what lets the child write
    // them.
    CScratchDir scratch;
    std::string outPath = scratch.File("out.csv");
    SECURITY_ATTRIBUTES sa = { sizeof sa, nullptr, TRUE };
    CAutoHandle out(::CreateFileA(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr));
    CAutoHandle nul(::CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                                  OPEN_EXISTING, 0, nullptr));
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = si.hStdError = nul;
    si.hStdOutput = out;
    std::string commandLine = "\"" + ExePath() + "\" " + args;
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(ExePath().c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        ADD_FAILURE() << "StationView.exe did not start";
        // No case expects this code, so a failed start also fails the exit-code check.
        return 0xFFFFFFFF;
    }
    CAutoHandle process(pi.hProcess);
    CAutoHandle thread(pi.hThread);
    // On a timeout GetExitCodeProcess gives STILL_ACTIVE, which no case expects either.
    EXPECT_EQ(::WaitForSingleObject(process, kWaitMs), WAIT_OBJECT_0) << "the CSV form did not end";
    DWORD dwExit = 0;
    ::GetExitCodeProcess(process, &dwExit);
    // Our write handle is closed before the file is read.
    out.Close();
    *pOutput = ReadWholeFile(outPath);
    return dwExit;
}

// Every test starts from an empty M:\mivora and no LogKem folder.
class StationView : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected pings need the namespace the script sets up.
        if (CWorkstation::Count() < 1) GTEST_SKIP() << "run through tests/network/workstations.sh";
        Clear();
    }

    // LogKem is not made again here; Lay makes it only for cases with events.
    static void Clear()
    {
        RemoveTree("M:\\mivora");
        RemoveTree(kEventFolder);
        ::CreateDirectoryA("M:\\mivora", nullptr);
    }

    // Being static and void, a failed ASSERT here leaves only Lay, not the test.
    static void Lay(const ViewCase& c)
    {
        if (c.bFile) {
            ASSERT_TRUE(WriteWholeFile(kStationFile, c.bytes));
        }
        if (!c.events.empty()) ::CreateDirectoryA(kEventFolder, nullptr);
        for (const auto& file : c.events) ASSERT_TRUE(WriteWholeFile(std::string(kEventFolder) + "\\" + file.first, file.second));
    }

    // The program's dialog once it shows, its rows filled.
    HWND OpenView()
    {
        // The window can exist before it is visible; this polls until it shows or kWaitMs has
        // passed in all.
        if (!m_view.Start(ExePath(), "M:")) return nullptr;
        DWORD dwStart = ::GetTickCount();
        for (;;) {
            HWND hwnd = m_view.WaitForWindow("#32770", kCaption, kWaitMs);
            if (hwnd && ::IsWindowVisible(hwnd)) return hwnd;
            if (::GetTickCount() - dwStart >= kWaitMs) return nullptr;
            ::Sleep(20);
        }
    }

    // Cancel must end the program with exit code 0.
    void Close(HWND hwnd)
    {
        ::SendMessageA(::GetDlgItem(hwnd, IDCANCEL), BM_CLICK, 0, 0);
        EXPECT_TRUE(m_view.WaitForExit(kWaitMs));
        EXPECT_EQ(m_view.ExitCode(), 0u);
    }

    e2e::CProgram m_view;
};

// Each case is cleared first, so no file or event of an earlier case stays.
TEST_F(StationView, ShowsTheFileInItsWindowAndAsCsvAndLeavesItAsItWas)
{
    for (const ViewCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        Clear();
        Lay(c);

        HWND hwnd = OpenView();
        ASSERT_NE(hwnd, nullptr) << "no window";
        EXPECT_EQ(ItemText(hwnd, IDC_FILE_STATE), c.fileState);
        EXPECT_EQ(ItemText(hwnd, IDC_PROBLEMS), c.problems);
        EXPECT_EQ(ListRows(::GetDlgItem(hwnd, IDC_STATIONS)), c.stations);
        EXPECT_EQ(ItemText(hwnd, IDC_EVENTS_TITLE), c.eventsTitle);
        EXPECT_EQ(ListRows(::GetDlgItem(hwnd, IDC_EVENTS)), c.eventRows);
        Close(hwnd);

        std::string csv;
        // The CSV form takes the drive alone; Close has ended the window's process by now.
        EXPECT_EQ(RunCsv("--csv M:", &csv), c.dwCsvExit);
        EXPECT_EQ(csv, c.csv);

        // The view must leave the file byte for byte as laid, and must not create a missing one.
        if (c.bFile)
            EXPECT_EQ(ReadWholeFile(kStationFile), c.bytes);
        else
            EXPECT_FALSE(FileExists(kStationFile));
    }
}

// The copy is tab-separated, with a titles row and blank lines between the file line, the table
// and the events line.
TEST_F(StationView, CopiesWhatItShowsAsText)
{
    Lay(Cases()[1]);
    HWND hwnd = OpenView();
    ASSERT_NE(hwnd, nullptr);
    ::SendMessageA(::GetDlgItem(hwnd, IDC_COPY), BM_CLICK, 0, 0);

    std::string text;
    ASSERT_TRUE(::OpenClipboard(nullptr));
    if (HANDLE hText = ::GetClipboardData(CF_TEXT)) {
        if (const char* psz = static_cast<const char*>(::GlobalLock(hText))) text = psz;
        ::GlobalUnlock(hText);
    }
    ::CloseClipboard();
    EXPECT_EQ(text, "Fichier des stations M:\\mivora\\datacheck.dat : aucune vérification de la base en attente.\r\n"
                    "\r\n"
                    "N°\tAdresse\tÉtat\tDernière connexion\tDernière libération\tRépond au ping\r\n"
                    "1\t127.0.0.1\tconnecté\t05-03-2024 \xE0 09h12:30\t\toui\r\n"
                    "2\t127.0.0.99\tconnecté\t04-03-2024 \xE0 08h01:02\t04-03-2024 \xE0 19h30:00\tnon\r\n"
                    "\r\n"
                    "Départs incorrects (LogKem) : aucun\r\n");
    Close(hwnd);
}

// Open, it holds no lock: a workstation signing in meanwhile takes it at
// once, and the refresh shows the new sign-in.
TEST_F(StationView, HoldsNoLockWhileOpenAndRefreshesOnDemand)
{
    // The file is opened sharing read and write, so the open is possible only if the view keeps no
    // handle without sharing.
    Lay(Cases()[0]);
    HWND hwnd = OpenView();
    ASSERT_NE(hwnd, nullptr);
    {
        CAutoHandle file(::CreateFileA(kStationFile, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file.IsValid());
        OVERLAPPED place = {};
        place.Offset = 0x7FFFFFF0;
        // FAIL_IMMEDIATELY makes the exclusive lock on this byte succeed only when no one holds
        // it, the view included.
        EXPECT_TRUE(::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place));
        // The same size as Cases()[0] (two records), so writing from offset 0 replaces the whole
        // file without leaving a tail.
        std::string signedIn = StationFileBytes(0, { kHereConnected, kSilentReleased });
        DWORD nDone = 0;
        ASSERT_TRUE(::WriteFile(file, signedIn.data(), static_cast<DWORD>(signedIn.size()), &nDone, nullptr));
        ::UnlockFileEx(file, 0, 1, 0, &place);
    }
    ::SendMessageA(::GetDlgItem(hwnd, IDC_REFRESH), BM_CLICK, 0, 0);
    // After Refresh, row 1 shows the new sign-in, so the view read the file again.
    EXPECT_EQ(ListRows(::GetDlgItem(hwnd, IDC_STATIONS)),
              (Rows{ { "1", "127.0.0.1", "connecté", kTuesday, "", "oui" },
                     { "2", "127.0.0.99", "libéré", kMonday, kTuesday, "non" } }));
    Close(hwnd);
}

// A folder path, two drives and a digit as the drive letter are each refused with exit code 2 and
// no output.
TEST_F(StationView, RefusesACommandLineItDoesNotUnderstand)
{
    for (const char* pszArgs : { "--csv M:\\kem", "--csv M: N:", "--csv 1:" }) {
        SCOPED_TRACE(pszArgs);
        std::string csv;
        EXPECT_EQ(RunCsv(pszArgs, &csv), 2u);
        EXPECT_EQ(csv, "");
    }
}

}  // namespace
