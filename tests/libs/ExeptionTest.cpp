#include <gtest/gtest.h>

#include <string>

#include "contracts/KemExeption.h"

namespace {

// The system's words for a code, as the user's Windows gives them.
std::string SystemWords(DWORD dwCode)
{
    char sz[512] = {};
    DWORD n = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, dwCode, 0, sz,
                               sizeof sz, nullptr);
    std::string words(sz, n);
    while (!words.empty() && (words.back() == '\r' || words.back() == '\n' || words.back() == ' ')) words.pop_back();
    return words;
}

}  // namespace

// What a box built from the exception reads, whole: a text alone as it is; a
// code gives the system's words and the code, after the text on a line of
// its own.
TEST(CFExeption, TextThenTheSystemsWordsAndTheCode)
{
    const std::string notFound = SystemWords(ERROR_FILE_NOT_FOUND);
    const std::string denied = SystemWords(ERROR_ACCESS_DENIED);
    ASSERT_FALSE(notFound.empty());
    ASSERT_FALSE(denied.empty());
    // Not one of the system's codes: it has no words for it.
    const DWORD dwOwnCode = 0x20001234;
    ASSERT_TRUE(SystemWords(dwOwnCode).empty());
    const struct {
        bool bCode;
        DWORD dwCode;
        const char* pszText;
        std::string expected;
    } cases[] = {
        { false, 0, "Erreur de lecture des donn\xE9" "es - datacheck.dat", "Erreur de lecture des donn\xE9" "es - datacheck.dat" },
        { true, ERROR_FILE_NOT_FOUND, "Impossible d'ouvrir le fichier x.",
          "Impossible d'ouvrir le fichier x.\n" + notFound + " (code 2)" },
        { true, ERROR_ACCESS_DENIED, nullptr, denied + " (code 5)" },
        { true, ERROR_ACCESS_DENIED, "", denied + " (code 5)" },
        { true, dwOwnCode, "Erreur", "Erreur\nErreur syst\xE8me inconnue (code 536875572)" },
    };
    for (const auto& c : cases) {
        CFExeption* pError = c.bCode ? new CFExeption(c.dwCode, c.pszText) : new CFExeption(c.pszText);
        EXPECT_EQ(c.expected, pError->GetErrorText().Str()) << c.dwCode;
        EXPECT_EQ(c.dwCode, pError->GetErrorCode());
        pError->Delete();
    }
}

TEST(CFExeption, IsThrownAsAPointer)
{
    try {
        throw new CFExeption(ERROR_FILE_NOT_FOUND, "Impossible d'ouvrir le fichier x.");
    } catch (CFExeption* pError) {
        EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), pError->GetErrorCode());
        pError->Delete();
    }
}
