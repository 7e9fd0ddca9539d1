/*
 * Sends the current patient from the child view to one of two companion programs, chosen by
 * kemttx.ini: the letters editor, which gets an 8-byte recherch.inf in the temporary directory, or
 * the mailing tool, which gets the [RECHERCHE] keys of kemrech.ini in the profile directory. Each
 * path writes its hand-off file before starting its program. A data-file error stops both paths
 * with a message. A failed recherch.inf write stops only the editor path.
 */
#include "view/LettersAndMailing.h"

#include <windows.h>

#include "framework/AfxHandle.h"
#include "framework/AfxWin.h"
#include "framework/ProgramStart.h"
#include "practice/PracticePlaces.h"
#include "view/ChildView.h"

const char kMailingCaption[] = "Kem Mailing";

namespace {

const char kMailingAlreadyOpen[] =
    "L'application est déjà ouverte, Veuillez d'abord fermer Kem Mailing et réessayez à nouveau.";
// The file as the letters editor knows it, whatever the real temporary
// directory.
const char kSearchHandOffCreationFailure[] = "Erreur de création du fichier - \\tmp\\Recherch.inf";
// What the shell always starts the letters editor with.
const char kLettersEditorParameters[] = "4";

// Gives the "1"/"0" values written for RESEAU and MULTI.
const char* OnOff(bool bSet) { return bSet ? "1" : "0"; }

// Path of a program in the mivora directory on the install drive; for example, kemedit.exe gives
// <drive>:\mivora\kemedit.exe.
CString CompanionProgram(const CKemFrame& frame, const char* pszFile)
{
    return PlacesOf(frame).OnInstallDrive("\\mivora\\") + pszFile;
}

// A short write counts as a failure, so a caller never goes on with fewer bytes written than
// asked. The CFExeption is allocated on the heap, and whoever catches it must call Delete, as the
// callers here do.
void WriteOrThrow(HANDLE hFile, const void* pBytes, DWORD nSize)
{
    DWORD nWritten = 0;
    if (!::WriteFile(hFile, pBytes, nSize, &nWritten, nullptr) || nWritten != nSize)
        throw new CFExeption(::GetLastError());
}

// The current patient's e-mail address; false once the data-file library's
// message has been shown.
bool ReadPatientEmail(CKemFrame& frame, CString* pEmail)
{
    try {
        CKemFileIO& fileIO = frame.GetFileIO();
        CAutoHandle file(fileIO.OpenAnyFile(frame.GetPatientDir() + "\\identite", true, true));
        tagStructIdentiteV12 record = {};
        // The patient number selects the record; OpenLettersAndMailing only calls this with a
        // number above zero.
        fileIO.GetIdentite(file, static_cast<unsigned>(frame.GetPatientNumber()), &record);
        *pEmail = IdentityEmail(record);
        return true;
    } catch (CFExeption* pException) {
        AfxMessageBox(pException->GetErrorText(), MB_ICONINFORMATION);
        pException->Delete();
        return false;
    }
}

// Writes recherch.inf, then starts kemedit.exe from the user directory. If the file cannot be
// created or written, the error goes to a box owned by the frame and the editor is not started.
void OpenLettersEditor(CKemFrame& frame)
{
    try {
        WriteSearchHandOff(frame.GetTempDir(), frame.GetPatientNumber(), frame.GetUserDir(), frame.IsMulti());
    } catch (CFExeption* pException) {
        frame.MessageBox(pException->GetErrorText(), "Erreur", MB_ICONINFORMATION);
        pException->Delete();
        return;
    }
    // A program that does not start says nothing: the hand-off file stays.
    ShellStartProgram(frame.m_hWnd, "OPEN", CompanionProgram(frame, "kemedit.exe"),
                      kLettersEditorParameters, frame.GetUserDir(), SW_SHOW);
}

// If a window titled kMailingCaption exists, this returns before any write. Otherwise it fills the
// hand-off from the frame, writes kemrech.ini, and starts kemmail.exe with no parameters; the
// start result is not looked at.
void OpenMailingTool(CKemFrame& frame, const CString& strEmail)
{
    // Never a second copy: the open one keeps its own patient.
    if (HWND hwndMailing = ::FindWindowA(nullptr, kMailingCaption)) {
        AfxMessageBox(kMailingAlreadyOpen, MB_ICONINFORMATION);
        ::SetFocus(hwndMailing);
        ::BringWindowToTop(hwndMailing);
        ::ShowWindow(hwndMailing, SW_SHOWNORMAL);
        return;
    }

    CMailingHandOff handOff;
    handOff.strEmail = strEmail;
    handOff.lPatient = frame.GetPatientNumber();
    handOff.strPatientDir = frame.GetPatientDir();
    handOff.strRadioDir = frame.GetRadioDir();
    handOff.bNetwork = frame.IsNetwork();
    handOff.bMulti = frame.IsMulti();
    handOff.chUserCode = frame.GetUserCode();
    handOff.nEdition = frame.GetEdition();
    WriteMailingHandOff(frame.GetProfileDir(), handOff);

    ShellStartProgram(frame.m_hWnd, "OPEN", CompanionProgram(frame, "kemmail.exe"), "",
                      frame.GetUserDir(), SW_SHOW);
}

}  // namespace

CString IdentityEmail(const tagStructIdentiteV12& record)
{
    const char* pszField = record.szEmail;
    size_t nLength = 0;
    while (nLength < sizeof record.szEmail && pszField[nLength] != '\0') ++nLength;
    CString strEmail(pszField, static_cast<int>(nLength));
    strEmail.Trim();
    // An address is one line: whatever follows a line break would become
    // keys and sections of kemrech.ini.
    const size_t nBreak = strEmail.Str().find_first_of("\r\n");
    if (nBreak != std::string::npos) {
        strEmail = strEmail.Left(static_cast<int>(nBreak));
        strEmail.TrimRight();
    }
    return strEmail;
}

bool IsMailingChosen(const char* pszKemttxPath)
{
    if (::GetPrivateProfileIntA("COURRIER", "LETTER_USING_WORD", 0, pszKemttxPath) != 0) return true;
    return ::GetPrivateProfileIntA("COURRIER", "LETTER_USING_KEMTXT", 0, pszKemttxPath) != 0;
}

void WriteSearchHandOff(const CString& strTempDir, long lPatient, const CString& strUserDir, bool bMulti)
{
    const char chMulti = bMulti ? 'O' : 'N';
    const char tail[4] = {
        strUserDir.IsEmpty() ? '\0' : strUserDir.GetAt(0),
        strUserDir.IsEmpty() ? '\0' : strUserDir.GetAt(strUserDir.GetLength() - 1),
        chMulti,
        chMulti,
    };
    // The cast to unsigned keeps the shifts defined for negative numbers. The low byte comes
    // first: 1234 (0x4D2) gives D2 04 00 00.
    const unsigned long nPatient = static_cast<unsigned long>(lPatient);
    const unsigned char patient[4] = {
        static_cast<unsigned char>(nPatient),
        static_cast<unsigned char>(nPatient >> 8),
        static_cast<unsigned char>(nPatient >> 16),
        static_cast<unsigned char>(nPatient >> 24),
    };

    // Unshared while written, so the editor never reads half a file.
    CAutoHandle file(::CreateFileA(strTempDir + "\\recherch.inf", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_ARCHIVE, nullptr));
    if (!file.IsValid()) throw new CFExeption(::GetLastError(), kSearchHandOffCreationFailure);
    WriteOrThrow(file, patient, sizeof patient);
    WriteOrThrow(file, tail, sizeof tail);
}

void WriteMailingHandOff(const CString& strProfileDir, const CMailingHandOff& handOff)
{
    // Every call rewrites all fourteen keys, so RELANCE, MAIL, NOTEPAT, CORRESPONDANT, MailModele
    // and EmailSubject are reset to fixed values each time.
    const CString strPath = strProfileDir + "\\kemrech.ini";
    CString strPatient, strUser, strEdition;
    strPatient.Format("%ld", handOff.lPatient);
    strUser.Format("%c", handOff.chUserCode);
    strEdition.Format("%d", handOff.nEdition);
    // The CString members convert to const char*; the locals they point into outlive the loop
    // below.
    const struct {
        const char* pszKey;
        const char* pszValue;
    } keys[] = {
        { "EMAIL", handOff.strEmail },
        { "RELANCE", "0" },
        { "MAIL", "0" },
        { "NUMPAT", strPatient },
        { "NOTEPAT", "0" },
        { "PATIENTPATH", handOff.strPatientDir },
        { "CORRESPONDANT", "0" },
        { "MailModele", "" },
        { "RADIOPATH", handOff.strRadioDir },
        { "RESEAU", OnOff(handOff.bNetwork) },
        { "MULTI", OnOff(handOff.bMulti) },
        { "EmailSubject", "" },
        { "USER", strUser },
        { "KemVersion", strEdition },
    };
    // Each key is a separate write, so a failure partway leaves the earlier keys already updated.
    for (const auto& key : keys) ::WritePrivateProfileStringA("RECHERCHE", key.pszKey, key.pszValue, strPath);
}

void CChildView::OpenLettersAndMailing()
{
    CKemFrame& frame = m_host.KemFrame();
    CString strEmail;
    // The e-mail is read only for a positive patient number; otherwise it stays empty and either
    // path still runs.
    if (frame.GetPatientNumber() > 0 && !ReadPatientEmail(frame, &strEmail)) return;
    if (IsMailingChosen(frame.GetProfileDir() + "\\kemttx.ini"))
        OpenMailingTool(frame, strEmail);
    else
        OpenLettersEditor(frame);
}
