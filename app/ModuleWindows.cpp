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
        char szTitle[64] = {};
        if (::GetWindowTextA(hwnd, szTitle, sizeof szTitle) <= 0) continue;
        for (int i = 0; i < kModuleCaptionCount; ++i) {
            if (!found[i] && ::lstrcmpiA(szTitle, g_moduleCaptions[i]) == 0) found[i] = hwnd;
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
