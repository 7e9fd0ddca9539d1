/*
 * Writes the directory context that the batch tools read into Kemiphone.ini in the profile
 * directory, with the patient and invoice numbers reset to "0". CChildView::WritePatientContext
 * takes the profile, user and patient directories from the frame and passes them through.
 */
#include "PatientContext.h"

#include <windows.h>

#include "framework/AfxString.h"
#include "view/ChildView.h"

void WritePatientContextFile(const char* pszProfileDir, const char* pszUserDir, const char* pszPatientDir)
{
    CString strPath(pszProfileDir);
    strPath += "\\Kemiphone.ini";
    // The shell hands over no patient and no invoice, only the directories.
    ::WritePrivateProfileStringA("PATIENTDATA", "numpat", "0", strPath);
    ::WritePrivateProfileStringA("PATIENTDATA", "numfact", "0", strPath);
    ::WritePrivateProfileStringA("PATIENTDATA", "UserDir", pszUserDir, strPath);
    ::WritePrivateProfileStringA("PATIENTDATA", "PatientDir", pszPatientDir, strPath);
}

void CChildView::WritePatientContext()
{
    const CKemFrame* pFrame = &m_host.KemFrame();
    WritePatientContextFile(pFrame->GetProfileDir(), pFrame->GetUserDir(), pFrame->GetPatientDir());
}
