// A section read in one go answers every key as the private-profile
// functions answer it alone.
#include <gtest/gtest.h>

#include <string>

#include "harness/ScratchDir.h"
#include "libs/kemframe/KemFrameProfile.h"

namespace {

// For each key, compares the section read in one go with the key-by-key functions. Find's found
// flag and value are checked against ReadProfileKey, and Text with a default is checked against
// ReadProfileText. The section is built once, before the loop, so every key is answered from that
// single read.
void ExpectSameAnswers(const std::string& file, const char* pszSection, const std::vector<const char*>& keys)
{
    const CProfileSection section(pszSection, file.c_str());
    for (const char* pszKey : keys) {
        // Fresh strings for each key, so an answer cannot carry over from the previous key.
        CString strAlone, strTogether;
        bool bAlone = ReadProfileKey(pszSection, pszKey, file.c_str(), &strAlone);
        EXPECT_EQ(section.Find(pszKey, &strTogether), bAlone) << pszKey;
        EXPECT_EQ(strTogether, strAlone) << pszKey;
        // "<absent>" cannot occur in the file, so a key that falls back to the default is told
        // apart from one with an empty value such as F3.
        EXPECT_EQ(section.Text(pszKey, "<absent>"), ReadProfileText(pszSection, pszKey, "<absent>", file.c_str()))
            << pszKey;
    }
}

}  // namespace

TEST(ProfileSection, AnswersAsTheKeyByKeyReading)
{
    CScratchDir dir;
    const std::string file = dir.File("menus.ini");
    // The section has padded values, double and single quotes, an empty value, a key without '=',
    // a lower-case key, a value holding '=', a repeated F1, a commented line, an unterminated
    // quote, tabs and a key of the next section. The test requires only that both readings agree
    // on each case, not what they give.
    ASSERT_TRUE(WriteWholeFile(file,
                               "[MAIN]\r\n"
                               "F1 = PATIENTFILE.EXE  \r\n"
                               "F1Label=\"Dossier patient\"\r\n"
                               "F2='Agenda'\r\n"
                               "F3=\r\n"
                               "F4\r\n"
                               "f5=lower case key\r\n"
                               "F6=MENU=DOSSIER\r\n"
                               "F1=second F1\r\n"
                               ";F7=comment\r\n"
                               "F8=\"unterminated\r\n"
                               "F9=\t tabs \t\r\n"
                               "[OTHER]\r\n"
                               "F10=other section\r\n"));
    // "F5" and "f1" probe the case of keys, ";F7" the commented line, F10 a key of the following
    // section and "Parent" a key found nowhere.
    ExpectSameAnswers(file, "MAIN",
                      { "F1", "F1Label", "F2", "F3", "F4", "F5", "f1", "F6", "F7", ";F7", "F8", "F9", "F10", "Parent" });
    // A lower-case section name, then an absent section, then a file that does not exist.
    ExpectSameAnswers(file, "main", { "F1", "F6" });
    ExpectSameAnswers(file, "ABSENT", { "F1" });
    ExpectSameAnswers(dir.File("missing.ini"), "MAIN", { "F1" });
}

TEST(ProfileSection, SectionTooLongForOneReadIsReadKeyByKey)
{
    CScratchDir dir;
    const std::string file = dir.File("menus.ini");
    std::string text = "[MAIN]\r\nF1=first\r\n";
    // Each filler line is 29 to 33 bytes, so the 2000 of them make the section about 60 000 bytes.
    for (int i = 0; i < 2000; ++i) text += "Filler" + std::to_string(i) + "=" + std::string(20, 'x') + "\r\n";
    text += "F12=last\r\n";
    ASSERT_TRUE(WriteWholeFile(file, text));
    // F1 is the first key, F12 comes after all the filler, Filler1999 is the last filler and F3 is
    // absent.
    ExpectSameAnswers(file, "MAIN", { "F1", "F12", "Filler1999", "F3" });
}
