/*
 * Tests CKemFileIO::DeleteAllFiles in a scratch folder. Files matching the wildcard are removed, a
 * matching folder is skipped, and nothing matching, or a pattern in a missing folder, throws
 * nothing. A file that cannot be deleted stops the run with a CFExeption naming it. Matches lists
 * the files in FindFirstFile's own order, so the locked-file test can predict which files are
 * already gone and which remain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/ScratchDir.h"
#include "contracts/KemFile.h"
#include "framework/AfxHandle.h"

namespace {

// The names FindFirstFile gives for a pattern, in its order.
std::vector<std::string> Matches(const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA(pattern.c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE) return names;
    do {
        // Folders are left out, as the deletion leaves them.
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(data.cFileName);
    } while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
    return names;
}

}  // namespace

TEST(DeleteAllFiles, DeletesTheMatchingFilesOnly)
{
    CScratchDir dir;
    for (const char* name : { "a.tmp", "b.tmp", "c.txt" }) ASSERT_TRUE(WriteWholeFile(dir.File(name), "x"));
    // A folder whose name also matches "*.tmp".
    ASSERT_TRUE(::CreateDirectoryA(dir.File("sub.tmp").c_str(), nullptr));

    CKemFileIO io;
    io.DeleteAllFiles((dir.Path() + "\\*.tmp").c_str());

    EXPECT_FALSE(FileExists(dir.File("a.tmp")));
    EXPECT_FALSE(FileExists(dir.File("b.tmp")));
    EXPECT_TRUE(FileExists(dir.File("c.txt")));
    EXPECT_TRUE(FileExists(dir.File("sub.tmp")));  // folders are left alone
}

TEST(DeleteAllFiles, NothingToDeleteIsNoFault)
{
    CScratchDir dir;
    CKemFileIO io;
    EXPECT_NO_THROW(io.DeleteAllFiles((dir.Path() + "\\*.tmp").c_str()));
    // A pattern inside a folder that does not exist.
    EXPECT_NO_THROW(io.DeleteAllFiles((dir.Path() + "\\absent\\*.*").c_str()));
}

TEST(DeleteAllFiles, AFileInUseStopsTheDeletionAndIsNamed)
{
    CScratchDir dir;
    for (const char* name : { "1.tmp", "2.tmp", "3.tmp", "4.tmp" }) ASSERT_TRUE(WriteWholeFile(dir.File(name), "x"));
    std::string pattern = dir.Path() + "\\*.tmp";
    std::vector<std::string> order = Matches(pattern);
    ASSERT_EQ(4u, order.size());
    // Held open without delete sharing, as a running tool holds its output.
    const size_t nHeld = 1;
    // Read and write sharing without FILE_SHARE_DELETE, so the deletion of this file fails while
    // the handle is held.
    CAutoHandle held(::CreateFileA(dir.File(order[nHeld]).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held.IsValid());

    CKemFileIO io;
    std::string text;
    try {
        io.DeleteAllFiles(pattern.c_str());
    } catch (CFExeption* pError) {
        text = pError->GetErrorText().Str();
        // The exception is thrown as a pointer and must be deleted by its catcher.
        pError->Delete();
    }
    // Position 0 means the message begins with this sentence naming the held file.
    EXPECT_EQ(0u, text.find("Impossible de supprimer le fichier " + dir.File(order[nHeld]) + ".\n")) << text;
    EXPECT_FALSE(FileExists(dir.File(order[0])));
    // The held file and every file after it are still there.
    for (size_t i = nHeld; i < order.size(); ++i) EXPECT_TRUE(FileExists(dir.File(order[i]))) << order[i];
}
