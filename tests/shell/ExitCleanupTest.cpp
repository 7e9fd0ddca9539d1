// The end of the day: the exit command's text and the temporary files.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "ScratchDir.h"
#include "contracts/KemFile.h"
#include "framework/AfxHandle.h"
#include "frame/ExitCleanup.h"

// From the cases: blanks and tabs before "MENU=EXIT" are skipped. The text after them must be
// exactly that, in upper case, with nothing after it, and empty text is not the command.
TEST(ExitCleanup, RecognisesTheExitCommandAfterLeadingBlanksOnly)
{
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        { "MENU=EXIT", true },   { "   MENU=EXIT", true }, { "\t MENU=EXIT", true },
        { "MENU=EXIT ", false }, { "menu=exit", false },   { "MENU=EXITS", false },
        { "", false },           { "MENU=MAIN", false },
    };
    // The text is quoted in the failure message so leading or trailing blanks can be seen.
    for (const Case& c : cases) EXPECT_EQ(IsExitCommandText(c.text), c.expected) << '"' << c.text << '"';
}

namespace {

// The temporary folders on drive C, with one file for each pattern.
class TemporaryFiles : public ::testing::Test {
protected:
    // The folders may already exist, so the results of CreateDirectoryA are not checked; a file
    // that cannot be written stops the test in SetUp.
    void SetUp() override
    {
        ::CreateDirectoryA("c:\\tmp", nullptr);
        ::CreateDirectoryA("c:\\reports", nullptr);
        ::CreateDirectoryA("c:\\reports\\metafiles", nullptr);
        for (const char* name : kFiles) ASSERT_TRUE(WriteWholeFile(name, "x"));
    }
    void TearDown() override
    {
        // Deletion failures are ignored, as the test may already have removed the files; keep.doc
        // is written only by one test.
        for (const char* name : kFiles) ::DeleteFileA(name);
        ::DeleteFileA("c:\\tmp\\keep.doc");
    }

    // One file per deleted pattern, in the order the failure test relies on: every file listed
    // after the pdf must still exist when the pdf cannot be deleted.
    static constexpr const char* kFiles[] = {
        "c:\\tmp\\a.txt",       "c:\\tmp\\b.pdf",        "c:\\tmp\\c.xml",
        "c:\\tmp\\d.json",      "c:\\reports\\e.rpt",    "c:\\reports\\metafiles\\f.emf",
    };
};

}  // namespace

TEST_F(TemporaryFiles, AreDeletedMetafilesIncludedOtherFilesKept)
{
    ASSERT_TRUE(WriteWholeFile("c:\\tmp\\keep.doc", "x"));
    CKemFileIO fileIO;
    DeleteTemporaryFiles(fileIO);
    for (const char* name : kFiles) EXPECT_FALSE(FileExists(name)) << name;
    EXPECT_TRUE(FileExists("c:\\tmp\\keep.doc"));
    EXPECT_TRUE(FileExists("c:\\reports\\metafiles"));  // folders stay
}

TEST_F(TemporaryFiles, FirstFailureLeavesTheLaterPatternsAlone)
{
    // Held open without delete sharing, the pdf cannot go.
    CAutoHandle held(::CreateFileA("c:\\tmp\\b.pdf", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held.IsValid());
    CKemFileIO fileIO;
    DeleteTemporaryFiles(fileIO);  // no exception escapes
    // a.txt comes before the pdf and is gone; the patterns after the pdf are not tried, though
    // nothing holds those files.
    EXPECT_FALSE(FileExists("c:\\tmp\\a.txt"));
    EXPECT_TRUE(FileExists("c:\\tmp\\b.pdf"));
    EXPECT_TRUE(FileExists("c:\\tmp\\c.xml"));
    EXPECT_TRUE(FileExists("c:\\tmp\\d.json"));
    EXPECT_TRUE(FileExists("c:\\reports\\e.rpt"));
    EXPECT_TRUE(FileExists("c:\\reports\\metafiles\\f.emf"));
}
