/*
 * Tests the start helpers of the framework: the French failure text must end with the program's
 * path; FitsStartPaths must accept a program path of up to 259 characters and a working directory
 * of up to 258, and must accept a null directory; ShellStartProgram must refuse a working
 * directory that is too long without starting anything, and must return SE_ERR_PNF.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <string>

#include "framework/ProgramStart.h"

namespace {

TEST(ProgramStart, FailureTextNamesTheProgram)
{
    EXPECT_EQ("Impossible de d\xE9marrer le module - C:\\mivora\\Net6.0\\KemTask.exe",
              std::string(ModuleStartFailureText("C:\\mivora\\Net6.0\\KemTask.exe")));
}

TEST(ProgramStart, PathLimits)
{
    const std::string program = "C:\\mivora\\kemedit.exe";
    struct Case {
        size_t nProgram, nDirectory;
        bool bFits;
    } const cases[] = {
        { program.size(), 258, true },   // room left for the closing backslash
        { program.size(), 259, false },
        { program.size(), 300, false },
        { 259, 12, true },
        { 260, 12, false },
    };
    for (const Case& c : cases) {
        // The base path is 21 characters, so padding with 'p' gives exactly nProgram; 259 adds
        // 238.
        std::string strProgram = program + std::string(c.nProgram - program.size(), 'p');
        // "C:\" is 3 characters, so 258 adds 255 'd' and the directory is exactly nDirectory long.
        std::string strDirectory = "C:\\" + std::string(c.nDirectory - 3, 'd');
        EXPECT_EQ(c.bFits, FitsStartPaths(strProgram.c_str(), strDirectory.c_str()))
            << c.nProgram << " " << c.nDirectory;
    }
    EXPECT_TRUE(FitsStartPaths(program.c_str(), nullptr));
}

TEST(ProgramStart, TooLongWorkingDirectoryFailsWithoutStarting)
{
    // Wine would abort this very process if the start were tried.
    std::string strDirectory = "C:\\kem\\" + std::string(293, 'u');
    // "C:\kem\" plus 293 characters makes a 300-character directory, well over the 258 that fits.
    HINSTANCE hResult =
        ShellStartProgram(nullptr, "open", "C:\\windows\\system32\\cmd.exe", "/c exit", strDirectory.c_str(), SW_HIDE);
    EXPECT_FALSE(IsShellStartSuccess(hResult));
    EXPECT_EQ(SE_ERR_PNF, static_cast<int>(reinterpret_cast<INT_PTR>(hResult)));
}

}  // namespace
