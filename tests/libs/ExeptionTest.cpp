#include <gtest/gtest.h>

#include <string>

#include "contracts/KemExeption.h"

namespace {

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

TEST(CFExeption, KeepsItsTextAsGiven)
{
    CFExeption* pError = new CFExeption("Erreur de lecture des données - datacheck.dat");
    EXPECT_EQ(std::string("Erreur de lecture des données - datacheck.dat"), pError->GetErrorText().Str());
    EXPECT_EQ(0u, pError->GetErrorCode());
    pError->Delete();
}

TEST(CFExeption, PutsTheTextBeforeTheSystemMessage)
{
    CFExeption error(ERROR_FILE_NOT_FOUND, "Impossible d'ouvrir le fichier x.");
    std::string text = error.GetErrorText().Str();
    ASSERT_EQ(0u, text.find("Impossible d'ouvrir le fichier x.\n"));
    std::string system = text.substr(text.find('\n') + 1);
    EXPECT_TRUE(EndsWith(system, " (code 2)")) << text;
    // The system's own words, trimmed: no blank line or space before the code.
    EXPECT_GT(system.size(), std::string(" (code 2)").size());
    EXPECT_EQ(std::string::npos, system.find_first_of("\r\n"));
    EXPECT_NE(' ', system[system.size() - 10]);
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), error.GetErrorCode());
}

TEST(CFExeption, WithoutTextGivesOnlyTheSystemMessage)
{
    for (const char* pszText : { static_cast<const char*>(nullptr), "" }) {
        CFExeption error(ERROR_ACCESS_DENIED, pszText);
        std::string text = error.GetErrorText().Str();
        EXPECT_TRUE(EndsWith(text, " (code 5)")) << text;
        EXPECT_EQ(std::string::npos, text.find('\n')) << text;
        EXPECT_NE(' ', text[0]);
    }
}

TEST(CFExeption, IsThrownAsAPointer)
{
    try {
        throw new CFExeption("Erreur");
    } catch (CFExeption* pError) {
        EXPECT_EQ(std::string("Erreur"), pError->GetErrorText().Str());
        pError->Delete();
    }
}
