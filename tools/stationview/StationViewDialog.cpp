/*
 * Shows one drive's report in a dialog. OnInitDialog builds the shaded background, styles the
 * three buttons, sets the columns of both lists and calls Refresh. Refresh, also called by the
 * refresh button, rebuilds m_report through ReadStationReport, and ShowReport then refills the
 * texts and lists from it. The copy button puts the ReportText of that same m_report on the
 * clipboard, so it copies what is on screen. WindowProc paints the background from the shade and
 * draws the static texts transparent, in the warning colour where IsWarning says so.
 */
#include "StationViewDialog.h"

#include <commctrl.h>

#include "StationViewIds.h"

namespace {

// The shell's dialogs: shaded background and buttons in its colours.
const COLORREF kShadeLight = RGB(191, 202, 220);
const COLORREF kShadeMiddle = RGB(221, 227, 237);
const COLORREF kShadeDark = RGB(250, 250, 254);
const COLORREF kWarningText = RGB(128, 0, 0);

HWND Item(HWND hwndDialog, int nId) { return ::GetDlgItem(hwndDialog, nId); }

// pnWidths needs one width per title. The arrays in OnInitDialog hold six and four, the sizes of
// StationColumns and EventColumns.
void SetColumns(HWND hwndList, const std::vector<CString>& titles, const int* pnWidths)
{
    ListView_SetExtendedListViewStyle(hwndList, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (size_t i = 0; i < titles.size(); ++i) {
        LVCOLUMNA column = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<char*>(titles[i].GetString());
        column.cx = pnWidths[i];
        column.iSubItem = static_cast<int>(i);
        ::SendMessageA(hwndList, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
    }
}

void AddRow(HWND hwndList, int nRow, const std::vector<CString>& cells)
{
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nRow;
    item.pszText = const_cast<char*>(cells[0].GetString());
    // The first cell creates the item. Its sub-items then go to the index the list returned, which
    // is where the item was actually placed. cells must hold at least one text.
    nRow = static_cast<int>(::SendMessageA(hwndList, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    for (size_t i = 1; i < cells.size(); ++i) {
        item.iItem = nRow;
        item.iSubItem = static_cast<int>(i);
        item.pszText = const_cast<char*>(cells[i].GetString());
        ::SendMessageA(hwndList, LVM_SETITEMTEXTA, nRow, reinterpret_cast<LPARAM>(&item));
    }
}

// The clipboard owns what it is given; a block it refused is freed here.
bool PutTextOnClipboard(HWND hwndOwner, const CString& strText)
{
    // One byte more than the length, for the terminating NUL that CF_TEXT needs.
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, strText.GetLength() + 1);
    if (!hText) return false;
    if (void* pText = ::GlobalLock(hText)) {
        ::CopyMemory(pText, strText.GetString(), strText.GetLength() + 1);
        ::GlobalUnlock(hText);
    }
    bool bDone = false;
    if (::OpenClipboard(hwndOwner)) {
        ::EmptyClipboard();
        bDone = ::SetClipboardData(CF_TEXT, hText) != nullptr;
        ::CloseClipboard();
    }
    // On success the block belongs to the clipboard and must not be freed here.
    if (!bDone) ::GlobalFree(hText);
    return bDone;
}

}  // namespace

// Nothing is read here; the first report comes from the Refresh in OnInitDialog.
CStationViewDialog::CStationViewDialog(const CString& strDrive) : CDialog(IDD_STATIONVIEW), m_strDrive(strDrive) {}

CStationViewDialog::~CStationViewDialog() = default;

void CStationViewDialog::DoDataExchange()
{
    m_btnRefresh.SubclassDlgItem(IDC_REFRESH, this);
    m_btnCopy.SubclassDlgItem(IDC_COPY, this);
    m_btnClose.SubclassDlgItem(IDCANCEL, this);
}

void CStationViewDialog::SetUpButton(CShadeButtonST& button)
{
    button.SetShadeColors(kShadeLight, kShadeMiddle, kShadeDark);
    button.SetShade(SHS_HARDBUMP, 8, 10, 0, 0);
    button.SetColor(CButtonST::BTNST_COLOR_FG_IN, RGB(0, 0, 128), TRUE);
    button.SetColor(CButtonST::BTNST_COLOR_FG_OUT, RGB(0, 0, 0), TRUE);
    button.SetColor(CButtonST::BTNST_COLOR_FG_FOCUS, RGB(0, 0, 0), TRUE);
}

BOOL CStationViewDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    RECT rcClient = {};
    GetClientRect(&rcClient);
    // The shade is made for the client area as it is when the dialog starts.
    m_pShade = std::make_unique<CShadeRect>(rcClient);
    m_pShade->SetColors(kShadeDark, kShadeMiddle, kShadeLight);
    m_pShade->SetShade(SHS_SOFTBUMP, 8, 10, 0, 0);
    SetUpButton(m_btnRefresh);
    SetUpButton(m_btnCopy);
    SetUpButton(m_btnClose);

    // Widths follow the order of StationColumns and EventColumns; a column added there needs a
    // width here too.
    const int kStationWidths[] = { 40, 140, 90, 190, 190, 130 };
    SetColumns(Item(m_hWnd, IDC_STATIONS), StationColumns(), kStationWidths);
    const int kEventWidths[] = { 140, 190, 150, 330 };
    SetColumns(Item(m_hWnd, IDC_EVENTS), EventColumns(), kEventWidths);
    Refresh();
    return TRUE;
}

BOOL CStationViewDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_REFRESH:
        // IDCANCEL is not handled here; it goes to the base class like any other command.
        Refresh();
        return TRUE;
    case IDC_COPY:
        CopyToClipboard();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CStationViewDialog::Refresh()
{
    // The wait cursor covers the file read, the event read and the pings. PingStations waits for
    // all its threads, so this thread stays busy until every answer is in.
    HCURSOR hOldCursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    m_report = ReadStationReport(m_strDrive);
    ShowReport();
    ::SetCursor(hOldCursor);
}

void CStationViewDialog::ShowReport()
{
    SetStaticText(IDC_FILE_STATE, FileStateLine(m_report.snapshot));
    SetStaticText(IDC_PROBLEMS, ProblemsText(m_report.snapshot));
    SetStaticText(IDC_EVENTS_TITLE, EventsTitle(m_report));

    HWND hwndStations = Item(m_hWnd, IDC_STATIONS);
    // Both lists are cleared before they are refilled, so a refresh never keeps rows from the
    // previous report.
    ListView_DeleteAllItems(hwndStations);
    for (size_t i = 0; i < m_report.snapshot.rows.size(); ++i)
        AddRow(hwndStations, static_cast<int>(i), StationCells(m_report, i));
    HWND hwndEvents = Item(m_hWnd, IDC_EVENTS);
    ListView_DeleteAllItems(hwndEvents);
    for (size_t i = 0; i < m_report.events.size(); ++i)
        AddRow(hwndEvents, static_cast<int>(i), EventCells(m_report.events[i]));
}

void CStationViewDialog::CopyToClipboard()
{
    if (!PutTextOnClipboard(m_hWnd, ReportText(m_report)))
        MessageBox("Le presse-papiers n'est pas disponible : rien n'a été copié.", nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void CStationViewDialog::SetStaticText(int nId, const CString& strText)
{
    HWND hwndText = Item(m_hWnd, nId);
    ::SetWindowTextA(hwndText, strText);
    // The text is drawn over the shade without a background of its own: the
    // old text goes with a repaint of the shade beneath.
    RECT rc = {};
    ::GetWindowRect(hwndText, &rc);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    ::RedrawWindow(m_hWnd, &rc, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT CStationViewDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORSTATIC:
        ::SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        ::SetTextColor(reinterpret_cast<HDC>(wParam),
                       IsWarning(::GetDlgCtrlID(reinterpret_cast<HWND>(lParam))) ? kWarningText : RGB(0, 0, 0));
        // The null brush leaves the static's background unpainted, so the shade drawn by
        // OnEraseBkgnd shows through the text.
        return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
    default:
        break;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}

bool CStationViewDialog::IsWarning(int nId) const
{
    // What needs the technician's eye: a check pending or running, a file
    // missing or not read whole.
    const StationSnapshot& snapshot = m_report.snapshot;
    // The problems text always takes the warning colour. The state line takes it only when the
    // status was not read or is not the normal one.
    if (nId == IDC_PROBLEMS) return true;
    return nId == IDC_FILE_STATE && (!snapshot.bStatusRead || snapshot.nStatus != STATION_STATUS_NORMAL);
}

BOOL CStationViewDialog::OnEraseBkgnd(HDC hdc)
{
    // Until OnInitDialog has made the shade, erasing falls back to the default handling.
    if (!m_pShade) return static_cast<BOOL>(Default());
    m_pShade->OnDrawBackground(hdc, 0, 0);
    return TRUE;
}
