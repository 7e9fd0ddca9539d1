/*
 * Gathers one drive's report and turns it into texts. ReadStationReport is the only reader here:
 * it takes the station file snapshot, a ping per row and the event files. The other functions
 * format a report already read, into the window's lists, the clipboard text or the CSV. Station
 * rows and pings are paired by index. Each list has a column function and a cells function that
 * give the same number of cells.
 */
#include "StationReport.h"

#include <cctype>

#include "libs/kemframe/KemFrameProfile.h"
#include "stations/StationEvents.h"

namespace {

const char kCrLf[] = "\r\n";

CString Number(unsigned long n)
{
    CString text;
    text.Format("%lu", n);
    return text;
}

CString Joined(const std::vector<CString>& cells, char chSeparator)
{
    CString line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) line += chSeparator;
        line += cells[i];
    }
    return line;
}

// A field with the separator, a quote or a line end goes in quotes, its
// quotes doubled.
CString CsvField(const CString& strField)
{
    // Example: a"b;c becomes "a""b;c"; a field with none of these four characters goes out
    // unchanged.
    if (strField.Str().find_first_of(";\"\r\n") == std::string::npos) return strField;
    CString quoted = "\"";
    for (char ch : strField.Str()) {
        quoted += ch;
        if (ch == '"') quoted += ch;
    }
    return quoted + "\"";
}

// The enum order is the column order. CSV_COLUMNS counts the columns (ten) and sizes both
// kCsvTitles and every blank row, so a new column needs its title at the same place.
enum CsvColumn { CSV_TYPE, CSV_NUMBER, CSV_ADDRESS, CSV_STATE, CSV_CONNECT, CSV_RELEASE, CSV_PING, CSV_FOUND,
                 CSV_SEEN_BY, CSV_DETAIL, CSV_COLUMNS };
const char* const kCsvTitles[CSV_COLUMNS] = { "Type", "Numéro", "Adresse", "État", "Connexion", "Libération",
                                              "Ping", "Constaté", "Vu par", "Détail" };

class CCsvLines {
public:
    // Cells are escaped by CsvField and joined with ';'; each line ends in CRLF, the last one
    // included.
    void Add(const std::vector<CString>& cells)
    {
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i) m_text += ';';
            m_text += CsvField(cells[i]);
        }
        m_text += kCrLf;
    }
    // A row of empty cells the full width of the CSV, with only its type set, so each kind of line
    // fills just its own columns.
    std::vector<CString> Blank(const char* pszType) const
    {
        std::vector<CString> cells(CSV_COLUMNS);
        cells[CSV_TYPE] = pszType;
        return cells;
    }
    const CString& Text() const { return m_text; }

private:
    CString m_text;
};

}  // namespace

CString DatabaseDriveOf(const CString& strArgument)
{
    const std::string& text = strArgument.Str();
    // The ASCII bound keeps out bytes above 0x7F, whatever isalpha says of them in the current
    // locale.
    bool bLetter = !text.empty() && std::isalpha(static_cast<unsigned char>(text[0])) &&
                   static_cast<unsigned char>(text[0]) < 0x80;
    // Accepts exactly three forms: a letter alone, a letter and a colon, or a letter, a colon and
    // a backslash. So "d:\" gives "D:", while "D:\kem" or "DE" give empty.
    if (!bLetter || !(text.size() == 1 || text.substr(1) == ":" || text.substr(1) == ":\\")) return CString();
    CString drive(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])))) + ":");
    return drive;
}

CString WorkstationDatabaseDrive()
{
    // The station file lies on the drive of the user directory.
    CString strUserDir = ReadProfileText("DIRECTORIES", "UserDir", "C:\\kem\\user1", g_pszKemFrameIni);
    // The first two characters of the user directory, for example "C:" from the default. A path
    // that does not begin with a letter and a colon, such as a network path, gives empty.
    return DatabaseDriveOf(strUserDir.Left(2));
}

StationReport ReadStationReport(const CString& strDrive)
{
    StationReport report;
    // The snapshot is read first, and the addresses are collected in row order, so report.pings
    // lines up with snapshot.rows index for index.
    report.snapshot = ReadStationSnapshot(StationFilePath(strDrive));
    std::vector<CString> addresses;
    for (const StationSnapshotRow& row : report.snapshot.rows) addresses.push_back(row.address);
    report.pings = PingStations(addresses);
    report.events = ReadStationEvents(StationEventFolder(strDrive));
    return report;
}

CString FileStateText(const StationSnapshot& snapshot)
{
    // A missing file and an unread status are told apart before the status is looked at, since its
    // value means nothing in those cases.
    if (!snapshot.bFileFound) return "absent";
    if (!snapshot.bStatusRead) return "illisible";
    switch (snapshot.nStatus) {
    case STATION_STATUS_NORMAL:
        return "aucune vérification de la base en attente";
    case STATION_STATUS_CHECK_REQUIRED:
        return "vérification de la base en attente";
    case STATION_STATUS_CHECK_RUNNING:
        return "vérification de la base en cours";
    // A status word that matches none of the known constants is shown with its number.
    default: {
        CString text;
        text.Format("statut inconnu (%ld)", static_cast<long>(snapshot.nStatus));
        return text;
    }
    }
}

CString FileStateLine(const StationSnapshot& snapshot)
{
    return "Fichier des stations " + snapshot.path + " : " + FileStateText(snapshot) + ".";
}

CString ProblemsText(const StationSnapshot& snapshot)
{
    CString text;
    // CRLF goes only between sentences, none after the last; the text is empty when there are no
    // problems.
    for (size_t i = 0; i < snapshot.problems.size(); ++i) {
        if (i) text += kCrLf;
        text += snapshot.problems[i];
    }
    return text;
}

CString EventsTitle(const StationReport& report)
{
    if (report.events.empty()) return "Départs incorrects (LogKem) : aucun";
    return "Départs incorrects (LogKem) : " + Number(static_cast<unsigned long>(report.events.size()));
}

const char* ConnectedText(bool bConnected) { return bConnected ? "connecté" : "libéré"; }

const char* PingText(PingAnswer answer)
{
    switch (answer) {
    case PING_ANSWERED:
        return "oui";
    case PING_SILENT:
        return "non";
    default:
        return "";
    }
}

const char* SeenByText(StationEventSeenBy seenBy)
{
    switch (seenBy) {
    case EVENT_SEEN_BY_ITSELF:
        return "elle-même";
    case EVENT_SEEN_BY_ANOTHER:
        return "une autre station";
    default:
        return "inconnu";
    }
}

std::vector<CString> StationColumns()
{
    return { "N°", "Adresse", "État", "Dernière connexion", "Dernière libération", "Répond au ping" };
}

std::vector<CString> StationCells(const StationReport& report, size_t nRow)
{
    const StationSnapshotRow& row = report.snapshot.rows[nRow];
    // A row with no ping answer at its index shows an empty ping cell instead of reading past the
    // pings. Row numbers are shown from 1, while nIndex counts from 0.
    PingAnswer answer = nRow < report.pings.size() ? report.pings[nRow] : PING_NOT_SENT;
    return { Number(row.nIndex + 1), row.address, ConnectedText(row.bConnected), row.connectTime, row.releaseTime,
             PingText(answer) };
}

std::vector<CString> EventColumns() { return { "Station", "Constaté le", "Vu par", "Fichier" }; }

std::vector<CString> EventCells(const StationEventEntry& entry)
{
    return { entry.address, entry.time, SeenByText(entry.seenBy), entry.fileName };
}

CString ReportText(const StationReport& report)
{
    CString text = FileStateLine(report.snapshot) + kCrLf;
    for (const CString& problem : report.snapshot.problems) text += problem + kCrLf;
    // A blank line comes before each list. With no events, only the title line follows, saying
    // "aucun", and the event column titles are left out.
    text += kCrLf + Joined(StationColumns(), '\t') + kCrLf;
    for (size_t i = 0; i < report.snapshot.rows.size(); ++i) text += Joined(StationCells(report, i), '\t') + kCrLf;
    text += kCrLf + EventsTitle(report) + kCrLf;
    if (report.events.empty()) return text;
    text += Joined(EventColumns(), '\t') + kCrLf;
    for (const StationEventEntry& entry : report.events) text += Joined(EventCells(entry), '\t') + kCrLf;
    return text;
}

CString ReportCsv(const StationReport& report)
{
    CCsvLines csv;
    // The titles come first. Then one "fichier" line with the state and the path, one "anomalie"
    // line per problem, one "poste" line per row and one "départ" line per event. Columns that do
    // not fit a line's kind stay empty.
    csv.Add(std::vector<CString>(kCsvTitles, kCsvTitles + CSV_COLUMNS));

    std::vector<CString> file = csv.Blank("fichier");
    file[CSV_STATE] = FileStateText(report.snapshot);
    file[CSV_DETAIL] = report.snapshot.path;
    csv.Add(file);
    for (const CString& problem : report.snapshot.problems) {
        std::vector<CString> cells = csv.Blank("anomalie");
        cells[CSV_DETAIL] = problem;
        csv.Add(cells);
    }
    for (size_t i = 0; i < report.snapshot.rows.size(); ++i) {
        const StationSnapshotRow& row = report.snapshot.rows[i];
        std::vector<CString> cells = csv.Blank("poste");
        cells[CSV_NUMBER] = Number(row.nIndex + 1);
        cells[CSV_ADDRESS] = row.address;
        cells[CSV_STATE] = ConnectedText(row.bConnected);
        cells[CSV_CONNECT] = row.connectTime;
        cells[CSV_RELEASE] = row.releaseTime;
        // Same pairing guard as in StationCells: no ping at this index gives an empty cell.
        cells[CSV_PING] = PingText(i < report.pings.size() ? report.pings[i] : PING_NOT_SENT);
        csv.Add(cells);
    }
    for (const StationEventEntry& entry : report.events) {
        std::vector<CString> cells = csv.Blank("départ");
        cells[CSV_ADDRESS] = entry.address;
        cells[CSV_FOUND] = entry.time;
        cells[CSV_SEEN_BY] = SeenByText(entry.seenBy);
        cells[CSV_DETAIL] = entry.fileName;
        csv.Add(cells);
    }
    return csv.Text();
}
