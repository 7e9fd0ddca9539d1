#include "app/ModuleWindows.h"

#include <vector>

const char* const g_moduleCaptions[kModuleCaptionCount] = {
    "EClaim",        "BatchFormat",    "AckViewer",     "FileFormat",     "PatientFile",   "ClinicView",
    "PatientIdentity", "DentalChart",  "ImageViewer",   "InvoiceCancel",  "ClaimPrint",    "InvoicePrint",
    "Prescription",  "FundIdentity",   "FundParams",    "ChequeDeposit",  "Diagnosis",     "ClientManager",
    "SearchPrint",   "Estimates",      "TreatmentPlan", "AgreementPrint", "OrthoFees",     "DbParams",
    "StockManager",  "Utilities",      "Accounting",    "DbMain",         "DbSesam",       "BatchStatus",
    "BatchInvoice",  "InvoiceJournal", "CexReader",     "CpsReader",      "Csv14Reader",   "CardReaderTool",
    "RspReader",     "InvoiceSecure",  "DiagnosisImage", "EstimateRates", "DbTowns",       "DreCancel",
};

namespace {

BOOL CALLBACK CollectTopLevelWindow(HWND hwnd, LPARAM lParam)
{
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    return TRUE;
}

// Equal texts but for case, compared character by character as a search by
// title compares them. A linguistic comparison (lstrcmpi) would take titles
// that differ by a character it ignores, such as a soft hyphen, as equal.
bool IsSameTitle(const wchar_t* pszTitle, const char* pszCaption)
{
    wchar_t szCaption[32] = {};
    if (!::MultiByteToWideChar(CP_ACP, 0, pszCaption, -1, szCaption, 32)) return false;
    return ::CompareStringOrdinal(pszTitle, -1, szCaption, -1, TRUE) == CSTR_EQUAL;
}

}  // namespace

HWND FindBlockingModuleWindow()
{
    // One walk over the top-level windows instead of a window search per
    // caption, each of which would walk them all again. For each caption the
    // window kept is the first in Z order with that title, case ignored: the
    // one a search by title finds.
    std::vector<HWND> windows;
    ::EnumWindows(CollectTopLevelWindow, reinterpret_cast<LPARAM>(&windows));
    HWND found[kModuleCaptionCount] = {};
    for (HWND hwnd : windows) {
        // Longer than any caption: a title cut here matches none of them.
        wchar_t szTitle[64] = {};
        if (::GetWindowTextW(hwnd, szTitle, 64) <= 0) continue;
        for (int i = 0; i < kModuleCaptionCount; ++i) {
            if (!found[i] && IsSameTitle(szTitle, g_moduleCaptions[i])) found[i] = hwnd;
        }
    }
    for (int i = 0; i < kModuleCaptionCount; ++i) {
        if (found[i] && (i >= kFirstModuleCountingHidden || ::IsWindowVisible(found[i]))) return found[i];
    }
    return nullptr;
}

void BringModuleWindowForward(HWND hwnd)
{
    ::SetFocus(hwnd);
    ::BringWindowToTop(hwnd);
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
}
