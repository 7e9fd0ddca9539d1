#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "ScratchDir.h"
#include "view/PatientContext.h"

namespace {

std::string ReadKey(const std::string& path, const char* pszSection, const char* pszKey)
{
    char szValue[512] = {};
    ::GetPrivateProfileStringA(pszSection, pszKey, "<none>", szValue, sizeof szValue, path.c_str());
    return szValue;
}

TEST(ViewPatientContext, WritesTheFourKeysAndKeepsTheRest)
{
    CScratchDir dir;
    const std::string path = dir.File("Kemiphone.ini");
    ASSERT_TRUE(WriteWholeFile(path,
                               "[PATIENTDATA]\r\nnumpat=1234\r\nnumfact=77\r\nOther=kept\r\n"
                               "UserDir=old\r\n[TOOLS]\r\nLast=BatchFormat\r\n"));

    WritePatientContextFile(dir.Path().c_str(), "K:\\kem\\user1", "K:\\kem\\patients");

    EXPECT_EQ("0", ReadKey(path, "PATIENTDATA", "numpat"));
    EXPECT_EQ("0", ReadKey(path, "PATIENTDATA", "numfact"));
    EXPECT_EQ("K:\\kem\\user1", ReadKey(path, "PATIENTDATA", "UserDir"));
    EXPECT_EQ("K:\\kem\\patients", ReadKey(path, "PATIENTDATA", "PatientDir"));
    EXPECT_EQ("kept", ReadKey(path, "PATIENTDATA", "Other"));
    EXPECT_EQ("BatchFormat", ReadKey(path, "TOOLS", "Last"));
}

TEST(ViewPatientContext, CreatesTheFileWhenMissingAndFollowsDirectoryChanges)
{
    CScratchDir dir;
    const std::string path = dir.File("Kemiphone.ini");

    WritePatientContextFile(dir.Path().c_str(), "C:\\kem\\user1", "C:\\kem\\pat");
    EXPECT_EQ("C:\\kem\\user1", ReadKey(path, "PATIENTDATA", "UserDir"));

    WritePatientContextFile(dir.Path().c_str(), "D:\\kem\\user2", "D:\\kem\\pat2");
    EXPECT_EQ("D:\\kem\\user2", ReadKey(path, "PATIENTDATA", "UserDir"));
    EXPECT_EQ("D:\\kem\\pat2", ReadKey(path, "PATIENTDATA", "PatientDir"));
    EXPECT_EQ("0", ReadKey(path, "PATIENTDATA", "numpat"));
}

}  // namespace
