/*
 * Writes and recognises the two marks, plain-text files named CabinetDemo.txt in <drive>\kem and
 * in C:\kprofile; a mark counts only when the file's bytes equal the text these functions would
 * write now.
 */
#include "DemoMarks.h"

#include <cctype>

#include "DemoFolders.h"

namespace {

const char kMarkName[] = "CabinetDemo.txt";

// Written for the technician who comes across the file as much as for the
// builder, which takes only these exact bytes as its mark.
std::string PracticeMarkText()
{
    return "Cabinet de démonstration créé par MakeDemoPractice.exe, qui peut le remplacer.\r\n"
           "Ne jamais copier ce fichier dans un vrai cabinet.\r\n";
}

std::string WorkstationMarkText(const std::string& strDrive)
{
    std::string drive(1, static_cast<char>(std::toupper(static_cast<unsigned char>(strDrive[0]))));
    return "Réglages du poste écrits par MakeDemoPractice.exe pour le cabinet de démonstration de " + drive +
           ":.\r\nNe jamais garder ce fichier avec les réglages d'un vrai cabinet.\r\n";
}

bool HoldsExactly(const std::string& strPath, const std::string& strText)
{
    std::string content;
    // A missing or unreadable file counts as unmarked, and so does any changed byte, a different
    // line ending included.
    return ReadTextFile(strPath, &content) && content == strText;
}

std::string WorkstationMarkPath()
{
    return std::string("C:\\kprofile\\") + kMarkName;
}

}  // namespace

bool WritePracticeMark(const std::string& strDrive, std::string* pError)
{
    return WriteTextFile(strDrive + "\\kem\\" + kMarkName, PracticeMarkText(), pError);
}

bool HasPracticeMark(const std::string& strDrive)
{
    return HoldsExactly(strDrive + "\\kem\\" + kMarkName, PracticeMarkText());
}

bool WriteWorkstationMark(const std::string& strDrive, std::string* pError)
{
    return WriteTextFile(WorkstationMarkPath(), WorkstationMarkText(strDrive), pError);
}

bool HasWorkstationMark(const std::string& strDrive)
{
    return HoldsExactly(WorkstationMarkPath(), WorkstationMarkText(strDrive));
}
