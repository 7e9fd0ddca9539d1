// The view of the workstations, a tool of the practice technician: what the
// shared station file of a database drive says of each workstation, whether
// each answers now, and the event files of the workstations that left the
// program uncleanly. It changes nothing: the file is opened for reading
// only, shared with the workstations, and the station lock is held only
// while it is read.
//
//   StationView.exe [X:]          the window, on drive X: or, without it, on
//                                 the database drive of this workstation's
//                                 settings (C:\kprofile\KemFrame.ini)
//   StationView.exe --csv [X:]    the same as CSV on the standard output
//
// The CSV is in Windows-1252 (the practice's texts are, "à" of the station
// times included), fields separated by ';' as the French spreadsheet expects,
// lines ended by CRLF; a field holding ';', '"' or a line end is quoted, its
// quotes doubled. The first line names the columns:
//
//   Type;Numéro;Adresse;État;Connexion;Libération;Ping;Constaté;Vu par;Détail
//
// then one line per item, its Type saying which columns it fills (the others
// are empty):
//   fichier   État: "aucune vérification de la base en attente" (status 0),
//             "vérification de la base en attente" (1), "vérification de la
//             base en cours" (2), "statut inconnu (n)", "absent" or
//             "illisible"; Détail: the file's path. Always the second line.
//   anomalie  Détail: a French sentence on what could not be read (missing,
//             empty or cut file, a record that holds no text).
//   poste     one per readable record, in the file's order. Numéro: its place
//             in the file, from 1; Adresse; État: "connecté" or "libéré";
//             Connexion and Libération: station times of the last sign-in
//             and release, empty when never; Ping: "oui" or "non" (an echo
//             within 200 ms), empty when the address is not a dotted one.
//   départ    one per event file of <drive>\LogKem, the latest first.
//             Adresse: the workstation that left; Constaté: the station time
//             of the start that found it; Vu par: "elle-même" (its own next
//             start), "une autre station" (another's start found it silent)
//             or "inconnu"; Détail: the event file's name.
//
// Exit code of the CSV form: 0 when the whole file was read, 1 when something
// could not be (an "anomalie" line says what), 2 for a command line it does
// not understand, 3 when the standard output cannot be written.
#include <windows.h>
#include <commctrl.h>

#include <cstring>

#include "StationReport.h"
#include "StationViewDialog.h"
#include "framework/AfxHandle.h"

namespace {

const char kUsage[] =
    "Usage : StationView.exe [X:]  ou  StationView.exe --csv [X:]\r\n"
    "X: est le lecteur de la base de données (par défaut, celui des réglages du poste).\r\n";

enum ExitCode { EXIT_READ = 0, EXIT_ANOMALY = 1, EXIT_USAGE = 2, EXIT_OUTPUT = 3 };

struct CommandLine {
    bool bValid = true;
    bool bCsv = false;
    CString drive;
};

CommandLine ParseCommandLine(int argc, char** argv)
{
    CommandLine line;
    bool bDriveGiven = false;
    for (int i = 1; i < argc; ++i) {
        const char* pszArg = argv[i];
        if (::lstrcmpiA(pszArg, "--csv") == 0 || ::lstrcmpiA(pszArg, "/csv") == 0) {
            line.bCsv = true;
        } else if (!bDriveGiven) {
            bDriveGiven = true;
            line.drive = DatabaseDriveOf(pszArg);
            if (line.drive.IsEmpty()) line.bValid = false;
        } else {
            line.bValid = false;
        }
    }
    if (!bDriveGiven) line.drive = WorkstationDatabaseDrive();
    if (line.drive.IsEmpty()) line.bValid = false;
    return line;
}

// The standard output a script redirected, or the console of whoever
// started the program from a command prompt.
class COutput {
public:
    COutput()
    {
        m_hOut = ::GetStdHandle(STD_OUTPUT_HANDLE);
        m_hErr = ::GetStdHandle(STD_ERROR_HANDLE);
        if (IsValid(m_hOut) && IsValid(m_hErr)) return;
        if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;
        m_console.Attach(::CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
        if (!IsValid(m_hOut)) m_hOut = m_console;
        if (!IsValid(m_hErr)) m_hErr = m_console;
    }
    bool Out(const CString& strText) const { return Write(m_hOut, strText); }
    bool Err(const CString& strText) const { return Write(m_hErr, strText); }

private:
    static bool IsValid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static bool Write(HANDLE h, const CString& strText)
    {
        if (!IsValid(h)) return false;
        DWORD nDone = 0;
        DWORD nLength = static_cast<DWORD>(strText.GetLength());
        return nLength == 0 || (::WriteFile(h, strText.GetString(), nLength, &nDone, nullptr) && nDone == nLength);
    }

    HANDLE m_hOut = nullptr;  // borrowed, or m_console
    HANDLE m_hErr = nullptr;
    CAutoHandle m_console;
};

int RunCsv(const CommandLine& line)
{
    COutput output;
    if (!line.bValid) {
        output.Err(kUsage);
        return EXIT_USAGE;
    }
    StationReport report = ReadStationReport(line.drive);
    if (!output.Out(ReportCsv(report))) return EXIT_OUTPUT;
    return report.snapshot.problems.empty() && report.snapshot.bStatusRead ? EXIT_READ : EXIT_ANOMALY;
}

int RunWindow(const CommandLine& line)
{
    if (!line.bValid) {
        ::MessageBoxA(nullptr, kUsage, "Postes de travail", MB_OK | MB_ICONEXCLAMATION);
        return EXIT_USAGE;
    }
    INITCOMMONCONTROLSEX controls = { sizeof controls, ICC_LISTVIEW_CLASSES };
    ::InitCommonControlsEx(&controls);
    CStationViewDialog dialog(line.drive);
    dialog.DoModal();
    return EXIT_READ;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    CommandLine line = ParseCommandLine(__argc, __argv);
    return line.bCsv ? RunCsv(line) : RunWindow(line);
}
