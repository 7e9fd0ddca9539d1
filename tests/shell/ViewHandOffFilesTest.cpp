// The files the home view hands to the task companion, the letters editor
// and the mailing tool, written into scratch folders.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>

#include "ScratchDir.h"
#include "framework/AfxHandle.h"
#include "view/LettersAndMailing.h"
#include "view/TaskCompanion.h"

namespace {

TEST(TaskCompanionHandOff, UserCodeKeyAndProgramOnTheUserDirectorysDrive)
{
    CScratchDir dir;
    const std::string path = dir.File("kemrech.ini");
    ASSERT_TRUE(WriteWholeFile(path, "[RECHERCHE]\r\nNUMPAT=12\r\nKeMActions_User=1\r\n"));
    // Only KeMActions_User is changed; the NUMPAT already in the file stays.
    WriteTaskCompanionUser(path.c_str(), '7');
    EXPECT_EQ("7", ReadIniValue(path, "RECHERCHE", "KeMActions_User"));
    EXPECT_EQ("12", ReadIniValue(path, "RECHERCHE", "NUMPAT"));

    CPracticePlaces places;
    places.strUserDir = "d:\\praticien\\user3";
    EXPECT_EQ("d:\\mivora\\Net6.0\\KemTask.exe", std::string(TaskCompanionProgram(places)));
    EXPECT_EQ("d:\\kem\\user1", std::string(TaskCompanionDirectory(places)));
    EXPECT_EQ("KeM Actions - les t\xE2" "ches du cabinet dentaire", std::string(kTaskCompanionCaption));
}

TEST(SearchHandOff, EightBytesOfPatientDriveUserAndMulti)
{
    struct Case {
        long lPatient;
        const char* pszUserDir;
        bool bMulti;
        const char* pszBytes;
    } const cases[] = {
        { 0, "C:\\kem\\user1", false, "\x00\x00\x00\x00" "C1NN" },
        { 42, "k:\\kem\\user7", true, "\x2A\x00\x00\x00" "k7OO" },
        { 0x01020304, "D:\\KEM\\USER2", false, "\x04\x03\x02\x01" "D2NN" },
        { -2, "E:\\cabinet\\poste9", true, "\xFE\xFF\xFF\xFF" "E9OO" },
    };
    // The 8 bytes are the patient as a little-endian 4-byte int, the drive letter in its own case,
    // the directory's last character and the multi flag twice as O or N: 42 gives 2A 00 00 00 and
    // -2 gives FE FF FF FF.
    for (const Case& c : cases) {
        CScratchDir dir;
        // A longer file of an earlier run is cut to the new 8 bytes.
        ASSERT_TRUE(WriteWholeFile(dir.File("recherch.inf"), std::string(64, 'x')));
        WriteSearchHandOff(dir.Path().c_str(), c.lPatient, c.pszUserDir, c.bMulti);
        EXPECT_EQ(std::string(c.pszBytes, 8), ReadWholeFile(dir.File("recherch.inf"))) << c.pszUserDir;
        // The written file carries only the archive attribute.
        EXPECT_EQ(DWORD(FILE_ATTRIBUTE_ARCHIVE), ::GetFileAttributesA(dir.File("recherch.inf").c_str()));
    }
}

// The CFExeption text of WriteSearchHandOff, or "" when it wrote the file.
std::string CreationFailure(const std::string& strTempDir, DWORD* pdwCode)
{
    try {
        WriteSearchHandOff(strTempDir.c_str(), 1, "C:\\kem\\user1", false);
    } catch (CFExeption* pException) {
        std::string text = pException->GetErrorText().Str();
        *pdwCode = pException->GetErrorCode();
        pException->Delete();
        return text;
    }
    return "";
}

TEST(SearchHandOff, FileThatCannotBeCreatedThrowsWithTheSystemCode)
{
    const std::string kText = "Erreur de cr\xE9" "ation du fichier - \\tmp\\Recherch.inf";
    CScratchDir dir;
    DWORD dwCode = 0;
    // A folder that does not exist gives ERROR_PATH_NOT_FOUND; the text still names
    // \\tmp\\Recherch.inf, not the folder passed in.
    std::string text = CreationFailure(dir.File("missing"), &dwCode);
    EXPECT_EQ(kText, text.substr(0, kText.size()));
    EXPECT_EQ(DWORD(ERROR_PATH_NOT_FOUND), dwCode);

    // Held open by another program without sharing: left as it was.
    ASSERT_TRUE(WriteWholeFile(dir.File("recherch.inf"), "held"));
    CAutoHandle held(::CreateFileA(dir.File("recherch.inf").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                   nullptr));
    ASSERT_TRUE(held.IsValid());
    text = CreationFailure(dir.Path(), &dwCode);
    EXPECT_EQ(kText, text.substr(0, kText.size()));
    EXPECT_EQ(DWORD(ERROR_SHARING_VIOLATION), dwCode);
    held.Close();
    // The failed call neither cut nor replaced the held file's bytes.
    EXPECT_EQ("held", ReadWholeFile(dir.File("recherch.inf")));
}

TEST(MailingHandOff, FourteenKeysInOrder)
{
    CScratchDir dir;
    CMailingHandOff handOff;
    handOff.strEmail = "marie.dupont@exemple.fr";
    handOff.lPatient = 1234;
    handOff.strPatientDir = "K:\\kem\\patients";
    handOff.strRadioDir = "K:\\kem\\user1\\radio";
    handOff.bNetwork = true;
    handOff.bMulti = false;
    handOff.chUserCode = '3';
    handOff.nEdition = 1500;
    WriteMailingHandOff(dir.Path().c_str(), handOff);
    // Fourteen keys in this fixed order; RELANCE, MAIL, NOTEPAT, CORRESPONDANT, MailModele and
    // EmailSubject get 0 or empty values that none of the fields set here supply.
    EXPECT_EQ("[RECHERCHE]\r\n"
              "EMAIL=marie.dupont@exemple.fr\r\n"
              "RELANCE=0\r\n"
              "MAIL=0\r\n"
              "NUMPAT=1234\r\n"
              "NOTEPAT=0\r\n"
              "PATIENTPATH=K:\\kem\\patients\r\n"
              "CORRESPONDANT=0\r\n"
              "MailModele=\r\n"
              "RADIOPATH=K:\\kem\\user1\\radio\r\n"
              "RESEAU=1\r\n"
              "MULTI=0\r\n"
              "EmailSubject=\r\n"
              "USER=3\r\n"
              "KemVersion=1500\r\n",
              ReadWholeFile(dir.File("kemrech.ini")));
}

TEST(MailingHandOff, NoPatientAndTheOtherFlagsOverEarlierValues)
{
    CScratchDir dir;
    const std::string path = dir.File("kemrech.ini");
    WriteIniValue(path, "RECHERCHE", "EMAIL", "old@exemple.fr");
    WriteIniValue(path, "RECHERCHE", "KeMActions_User", "2");
    CMailingHandOff handOff;
    handOff.bMulti = true;
    handOff.nEdition = 1400;
    // A default CMailingHandOff writes an empty EMAIL, NUMPAT 0 and RESEAU 0 over the earlier
    // values, while KeMActions_User, which is not part of the hand-off, keeps its 2.
    WriteMailingHandOff(dir.Path().c_str(), handOff);
    EXPECT_EQ("", ReadIniValue(path, "RECHERCHE", "EMAIL"));
    EXPECT_EQ("0", ReadIniValue(path, "RECHERCHE", "NUMPAT"));
    EXPECT_EQ("0", ReadIniValue(path, "RECHERCHE", "RESEAU"));
    EXPECT_EQ("1", ReadIniValue(path, "RECHERCHE", "MULTI"));
    EXPECT_EQ("1400", ReadIniValue(path, "RECHERCHE", "KemVersion"));
    EXPECT_EQ("2", ReadIniValue(path, "RECHERCHE", "KeMActions_User"));
}

TEST(MailingHandOff, EmailOfTheIdentityRecord)
{
    struct Case {
        std::string field;  // the 50 bytes at offset 403, zero-padded
        std::string email;
    } const cases[] = {
        { "marie.dupont@exemple.fr", "marie.dupont@exemple.fr" },
        { "  \tlucas.martin@exemple.fr  ", "lucas.martin@exemple.fr" },
        { std::string(50, 'a'), std::string(50, 'a') },  // no zero byte: all 50
        { "", "" },
        { "   ", "" },
        { std::string("a@b.fr\0junk", 11), "a@b.fr" },
        { "a@b.fr \r\nUSER=9", "a@b.fr" },  // a line break ends it too
        { "\r\n  a@b.fr\nx", "a@b.fr" },
    };
    // Leading blanks, tabs and line breaks are skipped, and trailing blanks are trimmed; the text
    // ends at the first zero byte or line break, or after all 50 bytes.
    for (const Case& c : cases) {
        tagStructIdentiteV12 record;
        // Filling the record with X shows that the e-mail is taken only from its own field, even
        // when all 50 bytes are used.
        std::memset(&record, 'X', sizeof record);
        std::memset(record.szEmail, 0, sizeof record.szEmail);
        std::memcpy(record.szEmail, c.field.data(), c.field.size());
        EXPECT_EQ(c.email, std::string(IdentityEmail(record))) << c.field;
    }
}

TEST(LetterSettings, MailingToolOrLettersEditor)
{
    struct Case {
        const char* pszWord;  // null: key absent
        const char* pszKemtxt;
        bool bMailing;
    } const cases[] = {
        { nullptr, nullptr, false },  // no file at all
        { "0", "0", false }, { "0", "1", true },
        { "1", "0", true },          { "2", nullptr, true }, { nullptr, "1", true },
    };
    // LETTER_USING_WORD of 1 or 2, or LETTER_USING_KEMTXT of 1, picks the mailing tool; with
    // neither key, or both at 0, the letters editor is used.
    for (const Case& c : cases) {
        CScratchDir dir;
        const std::string path = dir.File("kemttx.ini");
        if (c.pszWord) WriteIniValue(path, "COURRIER", "LETTER_USING_WORD", c.pszWord);
        if (c.pszKemtxt) WriteIniValue(path, "COURRIER", "LETTER_USING_KEMTXT", c.pszKemtxt);
        EXPECT_EQ(c.bMailing, IsMailingChosen(path.c_str()))
            << (c.pszWord ? c.pszWord : "-") << " " << (c.pszKemtxt ? c.pszKemtxt : "-");
    }
}

}  // namespace
