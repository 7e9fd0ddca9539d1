// The database version check's record decisions, on real parameter files.
#include <gtest/gtest.h>

#include <cstring>

#include "ScratchDir.h"
#include "contracts/KemFile.h"
#include "framework/AfxHandle.h"
#include "stations/DatabaseVersion.h"

namespace {

// Builds a record of blanks everywhere except the nBytes copied at offset 4, where the ten version
// bytes begin, so only the given text can decide the check. With 11 bytes, the last one lands at
// offset 14, outside the compared bytes.
tagStructSuperAdmin RecordWithVersion(const char* pszBytes, size_t nBytes)
{
    tagStructSuperAdmin record;
    std::memset(&record, ' ', sizeof record);
    std::memcpy(reinterpret_cast<char*>(&record) + 4, pszBytes, nBytes);
    return record;
}

}  // namespace

TEST(DatabaseVersion, ComparesTheTenVersionBytesOnly)
{
    // The NUL case copies ten bytes, so offset 13 holds zero instead of the final '0' and the
    // check fails.
    struct Case {
        const char* bytes;
        size_t length;
        bool expected;
    } cases[] = {
        { "KEM V15.00", 10, true },
        { "KEM V15.00b", 11, true },       // further characters are not looked at
        { "KEM V15.0\0", 10, false },      // a NUL in byte 13
        { "KEM V14.00", 10, false },
        { "kem v15.00", 10, false },
        { "          ", 10, false },       // nothing read: blanks
    };
    for (const Case& c : cases) {
        // Streaming c.bytes stops at its first NUL, so a failure message shows only the text
        // before it.
        EXPECT_EQ(IsExpectedDatabaseVersion(RecordWithVersion(c.bytes, c.length)), c.expected) << c.bytes;
    }
}

TEST(DatabaseVersion, CopiesThePractitionerNumberUpToANul)
{
    // The literals holding a NUL are split after \0 so that the following digit is not read into
    // the same octal escape.
    struct Case {
        const char* field;  // 9 bytes at offset 154
        const char expected[9];
    } cases[] = {
        { "123456789", { '1', '2', '3', '4', '5', '6', '7', '8', '9' } },
        { "         ", { ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ' } },
        { "1234\0" "6789", { '1', '2', '3', '4', 0, 0, 0, 0, 0 } },
        { "\0" "23456789", { 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        unsigned char record[CKemFileIO::PARCPAM_RECORD_SIZE];
        // The 'x' fill around the field and the '?' fill of the output show any byte read past the
        // nine at offset 154 or written past nine in szPsNumber.
        std::memset(record, 'x', sizeof record);
        std::memcpy(record + 154, c.field, 9);
        char szPsNumber[10];
        std::memset(szPsNumber, '?', sizeof szPsNumber);
        CopyPsNumber(record, szPsNumber);
        EXPECT_EQ(std::memcmp(szPsNumber, c.expected, 9), 0) << c.field;
        EXPECT_EQ(szPsNumber[9], '?');  // only nine bytes are written
    }
}

TEST(DatabaseVersion, ReadsCodesWithoutTheirLeadingBlanks)
{
    CScratchDir dir;
    CKemFileIO fileIO;
    CAutoHandle param(fileIO.CreateAnyFile(dir.File("param").c_str(), true));
    ASSERT_TRUE(param.IsValid());
    fileIO.SetParam(param, 22, "  AB1 ");
    // A tab counts as a leading blank as well.
    fileIO.SetParam(param, 23, "\tXYZ");
    fileIO.SetParam(param, 24, "");
    EXPECT_EQ(ReadCode(fileIO, param, 22), "AB1 ");  // the trailing blank stays
    EXPECT_EQ(ReadCode(fileIO, param, 23), "XYZ");
    EXPECT_EQ(ReadCode(fileIO, param, 24), "");
}
