// The program's own resources, read back from the built Mivora.exe.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class ProgramResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hModule = ::LoadLibraryExA(MIVORA_BIN_DIR "\\Mivora.exe", nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_hModule, nullptr);
    }
    void TearDown() override
    {
        if (m_hModule) ::FreeLibrary(m_hModule);
    }

    std::string Bytes(LPCSTR pszName, LPCSTR pszType) const
    {
        HRSRC hResource = ::FindResourceA(m_hModule, pszName, pszType);
        if (!hResource) return std::string();
        const void* pData = ::LockResource(::LoadResource(m_hModule, hResource));
        return std::string(static_cast<const char*>(pData), ::SizeofResource(m_hModule, hResource));
    }

    HMODULE m_hModule = nullptr;
};

// Width and height from a PNG's header.
void PngSize(const std::string& png, unsigned* pWidth, unsigned* pHeight)
{
    ASSERT_GE(png.size(), 24u);
    ASSERT_EQ(png.compare(1, 3, "PNG"), 0);
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24) |
               (static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16) |
               (static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8) |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
    };
    *pWidth = be32(16);
    *pHeight = be32(20);
}

}  // namespace

TEST_F(ProgramResources, AcceleratorTableMapsEveryKey)
{
    HACCEL hAccel = ::LoadAcceleratorsA(m_hModule, MAKEINTRESOURCEA(128));
    ASSERT_NE(hAccel, nullptr);
    std::vector<ACCEL> table(static_cast<size_t>(::CopyAcceleratorTableA(hAccel, nullptr, 0)));
    ::CopyAcceleratorTableA(hAccel, table.data(), static_cast<int>(table.size()));

    struct Expected {
        WORD key;
        BYTE modifiers;
        WORD command;
    };
    std::vector<Expected> expected = { { VK_ESCAPE, 0, 1004 }, { 'Z', FCONTROL, 1300 }, { 'M', FCONTROL, 32880 } };
    for (WORD i = 0; i < 9; ++i) expected.push_back({ static_cast<WORD>('1' + i), FALT, static_cast<WORD>(32771 + i) });
    for (WORD i = 0; i < 12; ++i) expected.push_back({ static_cast<WORD>(VK_F1 + i), 0, static_cast<WORD>(1071 + i) });

    ASSERT_EQ(table.size(), expected.size());
    for (const Expected& e : expected) {
        bool bFound = false;
        for (const ACCEL& a : table) {
            if (a.key == e.key && (a.fVirt & (FCONTROL | FALT | FSHIFT)) == e.modifiers) {
                bFound = true;
                EXPECT_EQ(a.cmd, e.command) << "key " << e.key;
                EXPECT_TRUE(a.fVirt & FVIRTKEY);
                EXPECT_TRUE(a.fVirt & FNOINVERT);
            }
        }
        EXPECT_TRUE(bFound) << "key " << e.key;
    }
}

TEST_F(ProgramResources, CountdownDialogTemplate)
{
    std::string dialog = Bytes(MAKEINTRESOURCEA(136), reinterpret_cast<LPCSTR>(RT_DIALOG));
    ASSERT_GE(dialog.size(), 26u);
    WORD version, signature;
    DWORD exStyle, style;
    std::memcpy(&version, &dialog[0], 2);
    std::memcpy(&signature, &dialog[2], 2);
    std::memcpy(&exStyle, &dialog[8], 4);
    std::memcpy(&style, &dialog[12], 4);
    EXPECT_EQ(version, 1);  // an extended template
    EXPECT_EQ(signature, 0xFFFF);
    EXPECT_EQ(exStyle, 0u);
    EXPECT_EQ(style & ~static_cast<DWORD>(DS_SETFONT), static_cast<DWORD>(WS_POPUP | WS_SYSMENU));
    EXPECT_TRUE(style & DS_SETFONT);
    WORD items, x, y, cx, cy;
    std::memcpy(&items, &dialog[16], 2);
    std::memcpy(&x, &dialog[18], 2);
    std::memcpy(&y, &dialog[20], 2);
    std::memcpy(&cx, &dialog[22], 2);
    std::memcpy(&cy, &dialog[24], 2);
    EXPECT_EQ(items, 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(cx, 372);
    EXPECT_EQ(cy, 129);
    // The font name, in UTF-16, follows menu, class, caption and the sizes.
    const std::wstring font = L"Microsoft Sans Serif";
    std::string fontBytes(reinterpret_cast<const char*>(font.c_str()), font.size() * 2);
    EXPECT_NE(dialog.find(fontBytes), std::string::npos);
}

// The dialog's font and its one control, read field by field from the
// extended template.
TEST_F(ProgramResources, CountdownDialogFontAndCloseButton)
{
    std::string dialog = Bytes(MAKEINTRESOURCEA(136), reinterpret_cast<LPCSTR>(RT_DIALOG));
    size_t at = 26;
    auto word = [&](size_t pos) {
        WORD w = 0;
        if (pos + 2 <= dialog.size()) std::memcpy(&w, &dialog[pos], 2);
        return w;
    };
    auto dword = [&](size_t pos) {
        DWORD d = 0;
        if (pos + 4 <= dialog.size()) std::memcpy(&d, &dialog[pos], 4);
        return d;
    };
    // A name or an ordinal: 0xFFFF and a number, or a zero-ended UTF-16 text.
    auto skipNameOrOrdinal = [&](size_t pos) {
        if (word(pos) == 0xFFFF) return pos + 4;
        while (pos + 2 <= dialog.size() && word(pos) != 0) pos += 2;
        return pos + 2;
    };
    auto text = [&](size_t pos) {
        std::wstring value;
        for (; pos + 2 <= dialog.size() && word(pos) != 0; pos += 2) value += static_cast<wchar_t>(word(pos));
        return value;
    };
    at = skipNameOrOrdinal(at);  // menu
    at = skipNameOrOrdinal(at);  // class
    at = skipNameOrOrdinal(at);  // caption
    EXPECT_EQ(word(at), 10);     // points
    EXPECT_EQ(word(at + 2), 400);
    ASSERT_LT(at + 5, dialog.size());
    EXPECT_EQ(dialog[at + 4], 0);  // not italic
    EXPECT_EQ(dialog[at + 5], 0);  // character set
    EXPECT_EQ(text(at + 6), L"Microsoft Sans Serif");
    at = skipNameOrOrdinal(at + 6);

    at = (at + 3) & ~static_cast<size_t>(3);  // items start on a DWORD
    EXPECT_EQ(dword(at + 4), 0u);             // extended style
    EXPECT_EQ(dword(at + 8), static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON));
    EXPECT_EQ(word(at + 12), 300);
    EXPECT_EQ(word(at + 14), 104);
    EXPECT_EQ(word(at + 16), 65);
    EXPECT_EQ(word(at + 18), 18);
    EXPECT_EQ(dword(at + 20), static_cast<DWORD>(IDOK));
    // The system's button class, by its ordinal.
    EXPECT_EQ(word(at + 24), 0xFFFF);
    EXPECT_EQ(word(at + 26), 0x0080);
    EXPECT_EQ(text(skipNameOrOrdinal(at + 24)), L"Fermer");
}

TEST_F(ProgramResources, PicturesAndProgramName)
{
    unsigned width = 0, height = 0;
    PngSize(Bytes(MAKEINTRESOURCEA(130), "PNG"), &width, &height);
    EXPECT_EQ(width, 111u);
    EXPECT_EQ(height, 66u);
    PngSize(Bytes(MAKEINTRESOURCEA(137), "PNG"), &width, &height);
    EXPECT_EQ(width, 150u);
    EXPECT_EQ(height, 150u);

    char szName[32] = {};
    ASSERT_GT(::LoadStringA(m_hModule, 128, szName, sizeof szName), 0);
    EXPECT_STREQ(szName, "Mivora");
    EXPECT_NE(Bytes(MAKEINTRESOURCEA(1), reinterpret_cast<LPCSTR>(RT_MANIFEST)).find("asInvoker"), std::string::npos);
}
