#include "app/ModuleWindows.h"

const char* const g_moduleCaptions[kModuleCaptionCount] = {
    "EClaim",        "BatchFormat",    "AckViewer",     "FileFormat",     "PatientFile",   "ClinicView",
    "PatientIdentity", "DentalChart",  "ImageViewer",   "InvoiceCancel",  "ClaimPrint",    "InvoicePrint",
    "Prescription",  "FundIdentity",   "FundParams",    "ChequeDeposit",  "Diagnosis",     "ClientManager",
    "SearchPrint",   "Estimates",      "TreatmentPlan", "AgreementPrint", "OrthoFees",     "DbParams",
    "StockManager",  "Utilities",      "Accounting",    "DbMain",         "DbSesam",       "BatchStatus",
    "BatchInvoice",  "InvoiceJournal", "CexReader",     "CpsReader",      "Csv14Reader",   "CardReaderTool",
    "RspReader",     "InvoiceSecure",  "DiagnosisImage", "EstimateRates", "DbTowns",       "DreCancel",
};

HWND FindBlockingModuleWindow()
{
    for (int i = 0; i < kModuleCaptionCount; ++i) {
        HWND hwnd = ::FindWindowA(nullptr, g_moduleCaptions[i]);
        if (hwnd && (i >= kFirstModuleCountingHidden || ::IsWindowVisible(hwnd))) return hwnd;
    }
    return nullptr;
}

void BringModuleWindowForward(HWND hwnd)
{
    ::SetFocus(hwnd);
    ::BringWindowToTop(hwnd);
    ::ShowWindow(hwnd, SW_SHOWNORMAL);
}
