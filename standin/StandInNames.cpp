/*
 * Maps an executable base name to the window caption and window class a program of the suite is
 * given, by a case-insensitive linear search of a fixed table. Both public functions run the same
 * lookup. A name not in the table falls back to itself as caption and to the common class, so
 * neither function ever returns an empty result for a non-empty name.
 */
#include "StandInNames.h"

#include <windows.h>

namespace {

// One table row: pszBaseName is what the lookup matches, and pszCaption and pszClass are what it
// returns for that match.
struct StandInName {
    const char* pszBaseName;
    const char* pszCaption;
    const char* pszClass;  // null: the common class
};

// The 42 modules are captioned with their own names; the companion tools
// have the captions the shell looks for.
const StandInName s_names[] = {
    { "EClaim", "EClaim", nullptr },
    { "BatchFormat", "BatchFormat", nullptr },
    { "AckViewer", "AckViewer", nullptr },
    { "FileFormat", "FileFormat", nullptr },
    { "PatientFile", "PatientFile", nullptr },
    { "ClinicView", "ClinicView", nullptr },
    { "PatientIdentity", "PatientIdentity", nullptr },
    { "DentalChart", "DentalChart", nullptr },
    { "ImageViewer", "ImageViewer", nullptr },
    { "InvoiceCancel", "InvoiceCancel", nullptr },
    { "ClaimPrint", "ClaimPrint", nullptr },
    { "InvoicePrint", "InvoicePrint", nullptr },
    { "Prescription", "Prescription", nullptr },
    { "FundIdentity", "FundIdentity", nullptr },
    { "FundParams", "FundParams", nullptr },
    { "ChequeDeposit", "ChequeDeposit", nullptr },
    { "Diagnosis", "Diagnosis", nullptr },
    { "ClientManager", "ClientManager", nullptr },
    { "SearchPrint", "SearchPrint", nullptr },
    { "Estimates", "Estimates", nullptr },
    { "TreatmentPlan", "TreatmentPlan", nullptr },
    { "AgreementPrint", "AgreementPrint", nullptr },
    { "OrthoFees", "OrthoFees", nullptr },
    { "DbParams", "DbParams", nullptr },
    { "StockManager", "StockManager", nullptr },
    { "Utilities", "Utilities", nullptr },
    { "Accounting", "Accounting", nullptr },
    { "DbMain", "DbMain", nullptr },
    { "DbSesam", "DbSesam", nullptr },
    { "BatchStatus", "BatchStatus", nullptr },
    { "BatchInvoice", "BatchInvoice", nullptr },
    { "InvoiceJournal", "InvoiceJournal", nullptr },
    { "CexReader", "CexReader", nullptr },
    { "CpsReader", "CpsReader", nullptr },
    { "Csv14Reader", "Csv14Reader", nullptr },
    { "CardReaderTool", "CardReaderTool", nullptr },
    { "RspReader", "RspReader", nullptr },
    { "InvoiceSecure", "InvoiceSecure", nullptr },
    { "DiagnosisImage", "DiagnosisImage", nullptr },
    { "EstimateRates", "EstimateRates", nullptr },
    { "DbTowns", "DbTowns", nullptr },
    { "DreCancel", "DreCancel", nullptr },
    { "GlobalMemo", "GlobalMemo", "GlobalMemo" },
    { "kemmail", "Kem Mailing", nullptr },
    { "KemTask", "KeM Actions - les tâches du cabinet dentaire", nullptr },
    { "KEM-ZOZu", "KEM - TéléService ZOZu", nullptr },
    { "KemWebAgenda_InternalService", "Synchronisation des RDVs", nullptr },
    { "KemWebAgenda_ExternalService", "Synchronisation de l'agenda KeM en ligne", nullptr },
    { "KemConfigProfile", "KeM - Configuration du poste client", nullptr },
    { "KemClientsSystemHardware", "Configuration matériel du parc client KeM", nullptr },
    { "AutochkKem", "AutochkKem", "AutoChkKem" },
};

// Class given to every row whose pszClass is null and to every name not in the table.
const char s_szCommonClass[] = "MivoraStandIn";

// Returns the first row whose base name equals strBaseName ignoring case (lstrcmpiA), or null;
// "ECLAIM" therefore finds the "EClaim" row.
const StandInName* FindStandInName(const std::string& strBaseName)
{
    for (const StandInName& name : s_names) {
        if (::lstrcmpiA(name.pszBaseName, strBaseName.c_str()) == 0) return &name;
    }
    // An empty or unknown name ends here, leaving each caller to apply its own fallback.
    return nullptr;
}

}  // namespace

std::string StandInCaption(const std::string& strBaseName)
{
    const StandInName* pName = FindStandInName(strBaseName);
    // The caption keeps the table's spelling whatever the case of the input, so "eclaim" yields
    // "EClaim"; an unlisted name comes back exactly as given.
    return pName ? pName->pszCaption : strBaseName;
}

std::string StandInWindowClass(const std::string& strBaseName)
{
    const StandInName* pName = FindStandInName(strBaseName);
    // Both a matching row and a non-null class are needed: "GlobalMemo" yields its own class,
    // while "EClaim" and any unknown name yield the common class.
    return pName && pName->pszClass ? pName->pszClass : s_szCommonClass;
}
