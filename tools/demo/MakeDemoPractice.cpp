// Lays out the demo practice:
//   MakeDemoPractice --drive X: [--bin <folder>] [--version <text>]
//                    [--start-code <c>] [--accounts-code <c>] [--stats-code <c>]
//                    [--ps <number>] [--today YYYYMMDD] [--memo]
//                    [--station <address>] [--no-banner]
// The drive must be named: a single-workstation practice keeps its database
// on C:. The tool replaces only a demo practice and workstation profile it
// made itself (see DemoPractice.h); it refuses anything else and then
// touches nothing. Exit codes:
//   0  practice built
//   1  not built: a drive that does not exist, or a write that failed
//   2  command line: unknown option, option without its value, no --drive
//   3  refused: the drive holds a practice, or part of one, not made by the tool
//   4  refused: workstation settings in C:\kprofile not written by the tool
//      for this drive, or sending the workstation to another drive
//   5  refused: C:\tmp or C:\reports hold files on a workstation whose
//      settings the tool did not write
// The workstation signs in on the station file as 127.0.0.1 unless
// --station names another address ("" for none).
// --no-banner leaves the banner off, so that the letters key of the
// documents menu reaches the letters editor or the mailing tool.
// The programs and pictures come from the tool's own folder unless --bin
// names another.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "DemoPractice.h"

namespace {

const char kUsage[] =
    "Utilisation : MakeDemoPractice.exe --drive <lecteur> [--bin <dossier>] [--version <texte>]\n"
    "    [--start-code <code>] [--accounts-code <code>] [--stats-code <code>] [--ps <numéro>]\n"
    "    [--today AAAAMMJJ] [--memo] [--station <adresse>] [--no-banner]\n"
    "Exemple : MakeDemoPractice.exe --drive X:";

int ExitCodeOf(DemoOutcome outcome)
{
    switch (outcome) {
    case DemoOutcome::Built: return 0;
    case DemoOutcome::ForeignPractice: return 3;
    case DemoOutcome::ForeignSettings: return 4;
    case DemoOutcome::ForeignTemporaryFiles: return 5;
    case DemoOutcome::Failed: break;
    }
    return 1;
}

std::string OwnFolder()
{
    char szPath[MAX_PATH] = {};
    DWORD n = ::GetModuleFileNameA(nullptr, szPath, sizeof szPath);
    std::string path(szPath, n);
    return path.substr(0, path.find_last_of('\\'));
}

// The option's value, or null when it has none.
std::string* ValueOf(DemoPracticeOptions& options, const char* pszOption)
{
    struct Named { const char* pszName; std::string DemoPracticeOptions::*pMember; };
    static const Named s_options[] = {
        { "--drive", &DemoPracticeOptions::drive },
        { "--bin", &DemoPracticeOptions::binDir },
        { "--version", &DemoPracticeOptions::versionText },
        { "--start-code", &DemoPracticeOptions::startCode },
        { "--accounts-code", &DemoPracticeOptions::accountsCode },
        { "--stats-code", &DemoPracticeOptions::statsCode },
        { "--ps", &DemoPracticeOptions::psNumber },
        { "--today", &DemoPracticeOptions::today },
        { "--station", &DemoPracticeOptions::stationAddress },
    };
    for (const Named& named : s_options) {
        if (std::strcmp(named.pszName, pszOption) == 0) return &(options.*named.pMember);
    }
    return nullptr;
}

// The scripts read this tool's output on a UTF-8 terminal; the texts are
// Windows-1252.
void Print(FILE* pStream, const std::string& strText)
{
    int n = ::MultiByteToWideChar(1252, 0, strText.c_str(), -1, nullptr, 0);
    std::wstring wide(n, L'\0');
    ::MultiByteToWideChar(1252, 0, strText.c_str(), -1, &wide[0], n);
    int m = ::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(m, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &utf8[0], m, nullptr, nullptr);
    std::fprintf(pStream, "%s\n", utf8.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    DemoPracticeOptions options;
    options.binDir = OwnFolder();
    // A loopback identity: the demo's station check never reaches beyond
    // this machine.
    options.stationAddress = "127.0.0.1";
    bool bDriveNamed = false;
    for (int i = 1; i < argc; ++i) {
        std::string* pValue = ValueOf(options, argv[i]);
        if (std::strcmp(argv[i], "--memo") == 0) {
            options.withMemo = true;
        } else if (std::strcmp(argv[i], "--no-banner") == 0) {
            options.withBanner = false;
        } else if (pValue && i + 1 < argc) {
            bDriveNamed = bDriveNamed || pValue == &options.drive;
            *pValue = argv[++i];
        } else {
            Print(stderr, std::string("Option inconnue : ") + argv[i] + "\n" + kUsage);
            return 2;
        }
    }
    if (!bDriveNamed) {
        Print(stderr, std::string("Lecteur du cabinet de démonstration non indiqué.\n") + kUsage);
        return 2;
    }
    std::string error;
    DemoOutcome outcome = BuildDemoPractice(options, &error);
    if (outcome != DemoOutcome::Built) {
        Print(stderr, "Cabinet de démonstration non créé : " + error);
        return ExitCodeOf(outcome);
    }
    Print(stdout, "Cabinet de démonstration créé sur " + options.drive);
    return 0;
}
