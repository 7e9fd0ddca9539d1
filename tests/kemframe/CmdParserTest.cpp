// The command line's tokens, in any order, as the frame's parser reads them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contracts/KemFrame.h"

namespace {

struct Token {
    const char* pszText;
    bool bFlag;  // it began with '/' or '-', already taken off
};

// One command line and what the parser must leave in the menu text, the patient number and the
// caller's handle, the last compared as an integer.
struct ParserCase {
    std::vector<Token> tokens;
    const char* pszMenu;
    long lPatient;
    UINT_PTR nCaller;
};

// Keys match in any case while values keep theirs ("menu=statistique"). A bare word becomes the
// menu, even after PAT=. An unknown key, an empty value, a non-numeric PAT or a negative HWND
// leaves the default. A later MENU= replaces an earlier one.
const ParserCase kCases[] = {
    { {}, "", 0, 0 },
    { { { "KEMUSER", false } }, "KEMUSER", 0, 0 },
    { { { "IMPDOC", false } }, "IMPDOC", 0, 0 },
    { { { "MENU=DOSSIER", false }, { "PAT=1234", false }, { "HWND=655402", false } }, "DOSSIER", 1234, 655402 },
    { { { "HWND=42", false }, { "PAT=7", false }, { "MENU=MAIN", false } }, "MAIN", 7, 42 },
    { { { "PAT=12", false }, { "CMPTNORMAL", false } }, "CMPTNORMAL", 12, 0 },
    { { { "menu=statistique", false }, { "pat=3", false } }, "statistique", 3, 0 },
    { { { "MENU=", false } }, "", 0, 0 },
    { { { "COLOR=RED", false }, { "PAT=5", false } }, "", 5, 0 },
    { { { "PAT=abc", false } }, "", 0, 0 },
    { { { "HWND=-1", false } }, "", 0, 0 },
    { { { "KEMUSER", true } }, "KEMUSER", 0, 0 },
    { { { "MENU=A", false }, { "MENU=B", false } }, "B", 0, 0 },
};

TEST(CmdParserTest, TokensInAnyOrderGiveMenuPatientAndCaller)
{
    for (const ParserCase& c : kCases) {
        CCmdParser parser;
        for (size_t i = 0; i < c.tokens.size(); ++i)
            parser.ParseParam(c.tokens[i].pszText, c.tokens[i].bFlag, i + 1 == c.tokens.size());
        std::string line;
        for (const Token& t : c.tokens) line += std::string(t.pszText) + " ";
        EXPECT_EQ(std::string(parser.m_strMenuValue), c.pszMenu) << line;
        EXPECT_EQ(parser.m_lPatientNumber, c.lPatient) << line;
        // The handle's bits are compared as a number, e.g. HWND=655402 must give 655402.
        EXPECT_EQ(reinterpret_cast<UINT_PTR>(parser.m_hCallerWnd), c.nCaller) << line;
    }
}

}  // namespace
