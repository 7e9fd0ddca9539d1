// A French message box of another program, found, read back byte for byte
// in Windows-1252 and answered, as the shell's tests do with Mivora's boxes.
#include <windows.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"

namespace {

class MessageBoxTest : public e2e::CEndToEndTest {};

TEST_F(MessageBoxTest, FrenchQuestionReadsBackIntactAndTakesTheAnswer)
{
    e2e::BuildPractice();
    const std::string mivoraDir = e2e::PracticeDrive() + "\\mivora";
    const std::string log = mivoraDir + "\\PATIENTFILE.log";

    e2e::CProgram standIn;
    ASSERT_TRUE(standIn.Start(mivoraDir + "\\PATIENTFILE.EXE", "--ask", mivoraDir));
    HWND hwndBox = standIn.WaitForMessageBox("PatientFile", 20000);
    ASSERT_NE(hwndBox, nullptr);
    // Another program's searches do not see it.
    e2e::CProgram other;
    ASSERT_TRUE(other.Start(mivoraDir + "\\ESTIMATES.EXE", "", mivoraDir));
    ASSERT_NE(other.WaitForWindow(nullptr, "Estimates", 20000), nullptr);
    EXPECT_EQ(other.WaitForMessageBox("PatientFile", 0), nullptr);
    EXPECT_EQ(other.WaitForMessageBox(nullptr, 0), nullptr);
    // Its own main window is no message box.
    EXPECT_EQ(other.WaitForMessageBox("Estimates", 0), nullptr);

    // « and » are single bytes 0xAB and 0xBB in Windows-1252.
    EXPECT_EQ(e2e::MessageBoxText(hwndBox), "Voulez-vous vraiment fermer le module \xAB PatientFile \xBB ?");
    // A button the box does not have is a failure of the test, not a no-op.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(e2e::AnswerMessageBox(hwndBox, IDOK)), "no button 1");
    EXPECT_TRUE(e2e::AnswerMessageBox(hwndBox, IDNO));

    EXPECT_TRUE(e2e::WaitForLogLine(log, "ANSWER NO", 10000));
    HWND hwndModule = e2e::WaitForWindow("MivoraStandIn", "PatientFile", 10000);
    ASSERT_NE(hwndModule, nullptr);
    ::PostMessageA(hwndModule, WM_CLOSE, 0, 0);
    EXPECT_TRUE(standIn.WaitForExit(10000));
    std::vector<std::string> lines = e2e::ReadLog(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("START ", 0), 0u) << lines.front();
    EXPECT_EQ(lines.back(), "EXIT");
}

}  // namespace
