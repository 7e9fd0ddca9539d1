/*
 * Tests the CXml wrapper against a small backup record that is written fresh into a scratch folder
 * before each test. Each test opens the file, selects a node with a "//" path expression and reads
 * its text or an attribute. The tests cover a match, a miss and a file that cannot be opened. The
 * caller owns the returned node, hence the unique_ptr, and the node is not null even when nothing
 * matched: IsNull on it reports the miss.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/ScratchDir.h"
#include "contracts/KemXml2.h"

using KemXml2::CXml;
using KemXml2::CXmlNode;

namespace {

// Backup record as the backup tool writes it, in UTF-8 with a non-ASCII name.
const char kBackupRecord[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<Sauvegarde version=\"3\"><Poste nom=\"Accueil\xC3\xA9\">"
    "<LastBackupTime>2024-03-15 18:30:00</LastBackupTime></Poste></Sauvegarde>";

// Every test gets its own scratch folder and a fresh CXml, and SetUp stops the test before its
// body when the record cannot be written.
class XmlTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WriteWholeFile(m_dir.File("backup.xml"), kBackupRecord)); }
    CScratchDir m_dir;
    CXml m_xml;
};

}  // namespace

TEST_F(XmlTest, SelectsAnElementAnywhereAndGivesItsText)
{
    ASSERT_TRUE(m_xml.Open(m_dir.File("backup.xml").c_str()));
    std::unique_ptr<CXmlNode> pNode(m_xml.SelectSingleNode("//LastBackupTime"));
    // ASSERT rather than EXPECT, so that a missing node ends the test before GetValue is called on
    // it.
    ASSERT_FALSE(pNode->IsNull());
    EXPECT_EQ(std::string("2024-03-15 18:30:00"), pNode->GetValue().Str());
    m_xml.Close();
}

TEST_F(XmlTest, GivesAttributesInTheAnsiCodePage)
{
    ASSERT_TRUE(m_xml.Open(m_dir.File("backup.xml").c_str()));
    std::unique_ptr<CXmlNode> pNode(m_xml.SelectSingleNode("//Poste"));
    ASSERT_FALSE(pNode->IsNull());
    // The attribute's two UTF-8 bytes in the record are expected back as a single byte, and an
    // attribute the element lacks gives an empty string rather than a failure.
    EXPECT_EQ(std::string("Accueil\xE9"), pNode->GetValue("nom").Str());
    EXPECT_EQ(std::string(), pNode->GetValue("absent").Str());
}

TEST_F(XmlTest, ASelectionThatFindsNothingIsNull)
{
    ASSERT_TRUE(m_xml.Open(m_dir.File("backup.xml").c_str()));
    std::unique_ptr<CXmlNode> pNode(m_xml.SelectSingleNode("//LastRestoreTime"));
    EXPECT_TRUE(pNode->IsNull());
    // A null node still answers GetValue, with an empty string, so a caller need not check IsNull
    // first.
    EXPECT_EQ(std::string(), pNode->GetValue().Str());
}

TEST_F(XmlTest, ABrokenOrMissingFileDoesNotOpen)
{
    ASSERT_TRUE(WriteWholeFile(m_dir.File("broken.xml"), "<Sauvegarde><LastBackupTime>2024"));
    EXPECT_FALSE(m_xml.Open(m_dir.File("broken.xml").c_str()));
    EXPECT_FALSE(m_xml.Open(m_dir.File("absent.xml").c_str()));
    // Selecting on a CXml whose every Open failed still yields a null node.
    std::unique_ptr<CXmlNode> pNode(m_xml.SelectSingleNode("//LastBackupTime"));
    EXPECT_TRUE(pNode->IsNull());
}
