/*
 * Table-driven checks of three lookups behind the home view's commands: the batch tool row a
 * command text names, whether IsLaunchLocking holds for a command text, and which protected code
 * kind a menu command asks for. Each row pairs inputs with the expected result, and each loop
 * prints the inputs when a check fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "view/HomeCommands.h"

namespace {

TEST(ViewCommands, BatchToolRowForTheCommandText)
{
    const struct {
        const char* pszText;
        const char* pszCaption;  // null: no row
    } cases[] = {
        { "BATCHFORMAT.EXE", "BatchFormat" },
        { "FILEFORMAT.EXE", "FileFormat" },
        { "C:\\KEM\\FILEFORMAT.EXE /AUTO", "FileFormat" },
        { "ACKVIEWER.EXE", "AckViewer" },
        { "DRECANCEL.EXE X", "DreCancel" },
        { "FileFormat.exe", nullptr },
        { "fileformat.exe", nullptr },
        { "MENU=CMPTNORMAL", nullptr },
        { "", nullptr },
        // Rows are tried in order: the first found wins.
        { "DRECANCEL.EXE BATCHFORMAT.EXE", "BatchFormat" },
        { "ACKVIEWER.EXE FILEFORMAT.EXE", "FileFormat" },
    };
    // Matching is case sensitive and works on substrings: the upper-case module name may have a
    // path before it or arguments after it.
    for (const auto& c : cases) {
        const CBatchTool* pTool = FindBatchTool(c.pszText);
        if (!c.pszCaption) {
            EXPECT_EQ(nullptr, pTool) << c.pszText;
            continue;
        }
        ASSERT_NE(nullptr, pTool) << c.pszText;
        EXPECT_STREQ(c.pszCaption, pTool->pszCaption) << c.pszText;
        // The row's module is its caption plus .exe in mixed case, even though the searched text
        // is upper case.
        EXPECT_EQ(std::string(c.pszCaption) + ".exe", pTool->pszModule) << c.pszText;
    }
}

TEST(ViewCommands, LockAfterAnExecutableStart)
{
    // APPTREMIND.EXE and CORRESPONDENTS.EXE lock only with something more in the text, even one
    // leading space; any text holding RUN_ONLY does not lock, and lower case never matches.
    const struct {
        const char* pszText;
        bool bLocks;
    } cases[] = {
        { "AGENDA.EXE", true },
        { "APPTREMIND.EXE", false },
        { "APPTREMIND.EXE /SILENT", true },
        { " APPTREMIND.EXE", true },
        { "CORRESPONDENTS.EXE", false },
        { "CORRESPONDENTS.EXE 2", true },
        { "STATS.EXE RUN_ONLY", false },
        { "RUN_ONLY", false },
        { "agenda.exe", false },
        { "MENU=STATISTIQUE", false },
        { "", false },
    };
    for (const auto& c : cases) EXPECT_EQ(c.bLocks, IsLaunchLocking(c.pszText)) << "\"" << c.pszText << "\"";
}

TEST(ViewCommands, ProtectedMenusAskForTheirCodeOnlyWhenSet)
{
    // Kind 2 comes from id 1073 with an accounts code and kind 3 from id 1075 with a statistics
    // code, only in menu MAIN written in capitals and only when that code is non-empty; every
    // other row gives 0.
    const struct {
        UINT nId;
        const char* pszMenu;
        const char* pszAccounts;
        const char* pszStats;
        int nKind;
    } cases[] = {
        { 1073, "MAIN", "ABC", "", 2 },
        { 1073, "MAIN", "", "XYZ", 0 },
        { 1075, "MAIN", "", "XYZ", 3 },
        { 1075, "MAIN", "ABC", "", 0 },
        { 1073, "CMPTNORMAL", "ABC", "XYZ", 0 },
        { 1075, "IMPDOC", "ABC", "XYZ", 0 },
        { 1074, "MAIN", "ABC", "XYZ", 0 },
        { 1073, "main", "ABC", "XYZ", 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.nKind, ProtectedCodeKind(c.nId, c.pszMenu, c.pszAccounts, c.pszStats))
            << c.nId << " in " << c.pszMenu << " codes '" << c.pszAccounts << "' '" << c.pszStats << "'";
    }
}

}  // namespace
