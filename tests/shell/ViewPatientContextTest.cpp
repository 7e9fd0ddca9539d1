/*
 * Tests WritePatientContextFile, which is given a folder and two directories and writes
 * Kemiphone.ini in that folder. In [PATIENTDATA] it sets numpat and numfact to "0" and UserDir and
 * PatientDir to the directories, and it leaves other keys and sections as they were. Each test
 * works in its own CScratchDir and reads values back with ReadIniValue.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "ScratchDir.h"
#include "view/PatientContext.h"

namespace {

TEST(ViewPatientContext, WritesTheFourKeysAndKeepsTheRest)
{
    CScratchDir dir;
    const std::string path = dir.File("Kemiphone.ini");
    // The seed uses CRLF lines with an old UserDir, an extra key and a second section, so the
    // checks below can tell overwritten keys from kept ones.
    ASSERT_TRUE(WriteWholeFile(path,
                               "[PATIENTDATA]\r\nnumpat=1234\r\nnumfact=77\r\nOther=kept\r\n"
                               "UserDir=old\r\n[TOOLS]\r\nLast=BatchFormat\r\n"));

    WritePatientContextFile(dir.Path().c_str(), "K:\\kem\\user1", "K:\\kem\\patients");

    EXPECT_EQ("0", ReadIniValue(path, "PATIENTDATA", "numpat"));
    EXPECT_EQ("0", ReadIniValue(path, "PATIENTDATA", "numfact"));
    EXPECT_EQ("K:\\kem\\user1", ReadIniValue(path, "PATIENTDATA", "UserDir"));
    EXPECT_EQ("K:\\kem\\patients", ReadIniValue(path, "PATIENTDATA", "PatientDir"));
    EXPECT_EQ("kept", ReadIniValue(path, "PATIENTDATA", "Other"));
    EXPECT_EQ("BatchFormat", ReadIniValue(path, "TOOLS", "Last"));
}

TEST(ViewPatientContext, CreatesTheFileWhenMissingAndFollowsDirectoryChanges)
{
    CScratchDir dir;
    const std::string path = dir.File("Kemiphone.ini");

    // No file exists yet, so this call creates it; the call after it replaces both directories.
    WritePatientContextFile(dir.Path().c_str(), "C:\\kem\\user1", "C:\\kem\\pat");
    EXPECT_EQ("C:\\kem\\user1", ReadIniValue(path, "PATIENTDATA", "UserDir"));

    WritePatientContextFile(dir.Path().c_str(), "D:\\kem\\user2", "D:\\kem\\pat2");
    EXPECT_EQ("D:\\kem\\user2", ReadIniValue(path, "PATIENTDATA", "UserDir"));
    EXPECT_EQ("D:\\kem\\pat2", ReadIniValue(path, "PATIENTDATA", "PatientDir"));
    EXPECT_EQ("0", ReadIniValue(path, "PATIENTDATA", "numpat"));
}

}  // namespace
