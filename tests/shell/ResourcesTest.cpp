// The built Mivora.exe's own resources, seen as the system uses them: its
// keys translated into commands, its warning dialog made into a window, its
// pictures decoded, its manifest turned into an activation context; each
// against what the shell's code expects of them.
#include <gtest/gtest.h>

#include <windows.h>

#include <gdiplus.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "checks/SaveBase.h"
#include "contracts/KemFrame.h"
#include "practice/ShellCommands.h"
#include "view/CornerPicture.h"

namespace {

const char kProgram[] = MIVORA_BIN_DIR "\\Mivora.exe";

class ProgramResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hModule = ::LoadLibraryExA(kProgram, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_hModule, nullptr);
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&m_gdiplusToken, &input, nullptr), Gdiplus::Ok);
    }
    void TearDown() override
    {
        if (m_gdiplusToken) Gdiplus::GdiplusShutdown(m_gdiplusToken);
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
    ULONG_PTR m_gdiplusToken = 0;
};

// A window that keeps the last command it was sent.
class CCommandSink {
public:
    CCommandSink()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = &CCommandSink::Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "MivoraTestCommandSink";
        ::RegisterClassA(&wc);
        m_hWnd = ::CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                   wc.hInstance, nullptr);
    }
    ~CCommandSink() { ::DestroyWindow(m_hWnd); }
    CCommandSink(const CCommandSink&) = delete;
    CCommandSink& operator=(const CCommandSink&) = delete;

    // The command that the key, with Ctrl and Alt held as told, gives through
    // the table; 0 when none.
    UINT Translate(HACCEL hAccel, WORD key, bool bControl, bool bAlt)
    {
        BYTE state[256] = {};
        if (bControl) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
        if (bAlt) state[VK_MENU] = state[VK_LMENU] = 0x80;
        ::SetKeyboardState(state);
        // Alt makes a key a system key, with the context bit set.
        MSG msg = {};
        msg.hwnd = m_hWnd;
        msg.message = bAlt ? WM_SYSKEYDOWN : WM_KEYDOWN;
        msg.wParam = key;
        msg.lParam = bAlt ? 0x20000001 : 1;
        s_nLastCommand = 0;
        ::TranslateAcceleratorA(m_hWnd, hAccel, &msg);
        BYTE none[256] = {};
        ::SetKeyboardState(none);
        return s_nLastCommand;
    }

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_COMMAND) s_nLastCommand = LOWORD(wParam);
        return ::DefWindowProcA(hWnd, msg, wParam, lParam);
    }

    static UINT s_nLastCommand;
    HWND m_hWnd;
};
UINT CCommandSink::s_nLastCommand = 0;

INT_PTR CALLBACK QuietDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Width and height of a picture decoded by GDI+; 0 x 0 when it does not decode.
SIZE DecodedSize(const std::string& bytes, bool* pbAlpha)
{
    SIZE size = {};
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!hGlobal) return size;
    std::memcpy(::GlobalLock(hGlobal), bytes.data(), bytes.size());
    ::GlobalUnlock(hGlobal);
    IStream* pStream = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(hGlobal, TRUE, &pStream))) {
        ::GlobalFree(hGlobal);
        return size;
    }
    {
        Gdiplus::Bitmap bitmap(pStream);
        if (bitmap.GetLastStatus() == Gdiplus::Ok) {
            size.cx = static_cast<LONG>(bitmap.GetWidth());
            size.cy = static_cast<LONG>(bitmap.GetHeight());
            *pbAlpha = (bitmap.GetPixelFormat() & PixelFormatAlpha) != 0;
        }
    }
    pStream->Release();
    return size;
}

}  // namespace

// Each key a user presses gives the command that the shell and the frame
// library handle; the same key with another modifier gives nothing.
TEST_F(ProgramResources, KeysGiveTheCommandsTheShellHandles)
{
    HACCEL hAccel = ::LoadAcceleratorsA(m_hModule, MAKEINTRESOURCEA(128));
    ASSERT_NE(hAccel, nullptr);
    struct Key {
        WORD key;
        bool bControl;
        bool bAlt;
        UINT command;
    };
    std::vector<Key> keys = { { VK_ESCAPE, false, false, ID_CMD_ESCAPE },
                              { 'Z', true, false, ID_CMD_MAIN_MENU },
                              { 'M', true, false, ID_CMD_GLOBAL_MEMO } };
    for (UINT i = 0; i < 9; ++i)
        keys.push_back({ static_cast<WORD>('1' + i), false, true, CKemFrame::FIRST_ALT_KEY_ID + i });
    ASSERT_EQ(CKemFrame::LAST_ALT_KEY_ID, keys.back().command);
    for (UINT i = 0; i < CKemFrame::BUTTON_COUNT; ++i)
        keys.push_back({ static_cast<WORD>(VK_F1 + i), false, false, CKemFrame::FIRST_BUTTON_ID + i });
    ASSERT_EQ(static_cast<UINT>(CKemFrame::LAST_BUTTON_ID), keys.back().command);
    ASSERT_EQ(static_cast<UINT>(ID_CMD_F12), keys.back().command);

    CCommandSink sink;
    for (const Key& k : keys) {
        EXPECT_EQ(sink.Translate(hAccel, k.key, k.bControl, k.bAlt), k.command) << "key " << k.key;
        // Only the modifiers of the table: another combination is no command.
        EXPECT_EQ(sink.Translate(hAccel, k.key, !k.bControl, k.bAlt), 0u) << "key " << k.key;
        EXPECT_EQ(sink.Translate(hAccel, k.key, k.bControl, !k.bAlt), 0u) << "key " << k.key;
    }
    // Every entry of the table is one of these keys.
    EXPECT_EQ(::CopyAcceleratorTableA(hAccel, nullptr, 0), static_cast<int>(keys.size()));
    ::DestroyAcceleratorTable(hAccel);
}

// The warning made into a window as the shell makes it: a pop-up without a
// caption of the designed size, in its font, with one default button
// "Fermer" that ends it as OK, and room for the warning sign.
TEST_F(ProgramResources, WarningDialogAsCreated)
{
    HWND hDialog = ::CreateDialogParamA(m_hModule, MAKEINTRESOURCEA(IDD_SAVEBASE), nullptr, QuietDialogProc, 0);
    ASSERT_NE(hDialog, nullptr);
    std::unique_ptr<HWND__, decltype(&::DestroyWindow)> dialog(hDialog, &::DestroyWindow);

    const LONG style = ::GetWindowLongA(hDialog, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME));
    EXPECT_EQ(::GetWindowLongA(hDialog, GWL_EXSTYLE) & ~WS_EX_CONTROLPARENT, 0);
    EXPECT_EQ(::GetWindowTextLengthA(hDialog), 0);

    HFONT hFont = reinterpret_cast<HFONT>(::SendMessageA(hDialog, WM_GETFONT, 0, 0));
    ASSERT_NE(hFont, nullptr);
    LOGFONTA font = {};
    ASSERT_GT(::GetObjectA(hFont, sizeof font, &font), 0);
    EXPECT_STREQ(font.lfFaceName, "Microsoft Sans Serif");
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_FALSE(font.lfItalic);

    RECT designed = { 0, 0, 372, 129 };
    ASSERT_TRUE(::MapDialogRect(hDialog, &designed));
    RECT client = {};
    ::GetClientRect(hDialog, &client);
    EXPECT_EQ(client.right, designed.right);
    EXPECT_EQ(client.bottom, designed.bottom);

    HWND hButton = ::GetWindow(hDialog, GW_CHILD);
    ASSERT_NE(hButton, nullptr);
    EXPECT_EQ(::GetWindow(hButton, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(::GetDlgCtrlID(hButton), IDOK);
    char szClass[16] = {};
    ::GetClassNameA(hButton, szClass, sizeof szClass);
    EXPECT_STREQ(szClass, "Button");
    char szText[16] = {};
    ::GetWindowTextA(hButton, szText, sizeof szText);
    EXPECT_STREQ(szText, "Fermer");
    const LONG buttonStyle = ::GetWindowLongA(hButton, GWL_STYLE);
    EXPECT_EQ(buttonStyle & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_TRUE(buttonStyle & WS_VISIBLE);
    EXPECT_TRUE(buttonStyle & WS_TABSTOP);
    RECT button = { 300, 104, 300 + 65, 104 + 18 };
    ASSERT_TRUE(::MapDialogRect(hDialog, &button));
    RECT placed = {};
    ::GetWindowRect(hButton, &placed);
    ::MapWindowPoints(nullptr, hDialog, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_TRUE(::EqualRect(&placed, &button));

    // The sign, 150 high, is drawn centred in the client area.
    bool bAlpha = false;
    const SIZE sign = DecodedSize(Bytes(MAKEINTRESOURCEA(IDR_PNG_WARNING), "PNG"), &bAlpha);
    EXPECT_GE(client.bottom, sign.cy);
    EXPECT_GT(sign.cy, 0);
}

// The pictures decode, at the sizes their places are made for; the warning
// sign keeps its transparency; the program is named "Mivora".
TEST_F(ProgramResources, PicturesAndProgramName)
{
    bool bAlpha = false;
    SIZE key = DecodedSize(Bytes(MAKEINTRESOURCEA(IDR_PNG_KEY), "PNG"), &bAlpha);
    EXPECT_EQ(key.cx, 111);
    EXPECT_EQ(key.cy, 66);
    bAlpha = false;
    SIZE sign = DecodedSize(Bytes(MAKEINTRESOURCEA(IDR_PNG_WARNING), "PNG"), &bAlpha);
    EXPECT_EQ(sign.cx, 150);
    EXPECT_EQ(sign.cy, 150);
    EXPECT_TRUE(bAlpha);

    char szName[32] = {};
    ASSERT_GT(::LoadStringA(m_hModule, 128, szName, sizeof szName), 0);
    EXPECT_STREQ(szName, "Mivora");
}

// The manifest as the loader takes it: an activation context that brings the
// common controls 6, runs the program as its invoker and marks it DPI aware.
TEST(ProgramManifest, ActivationContextOfTheProgram)
{
    ACTCTXA request = {};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = kProgram;
    request.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE hContext = ::CreateActCtxA(&request);
    ASSERT_NE(hContext, INVALID_HANDLE_VALUE);
    std::unique_ptr<void, decltype(&::ReleaseActCtx)> context(hContext, &::ReleaseActCtx);

    ACTIVATION_CONTEXT_RUN_LEVEL_INFORMATION runLevel = {};
    ASSERT_TRUE(::QueryActCtxW(0, hContext, nullptr, RunlevelInformationInActivationContext, &runLevel,
                               sizeof runLevel, nullptr));
    EXPECT_EQ(runLevel.RunLevel, ACTCTX_RUN_LEVEL_AS_INVOKER);
    EXPECT_EQ(runLevel.UiAccess, 0u);

    // The common controls 6: the context sends the loader's comctl32.dll to
    // that assembly.
    ULONG_PTR cookie = 0;
    ASSERT_TRUE(::ActivateActCtx(hContext, &cookie));
    ACTCTX_SECTION_KEYED_DATA found = {};
    found.cbSize = sizeof found;
    const BOOL bRedirected = ::FindActCtxSectionStringW(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                                        L"comctl32.dll", &found);
    ::DeactivateActCtx(0, cookie);
    ASSERT_TRUE(bRedirected);
    std::vector<char> buffer(4096);
    DWORD dwIndex = found.ulAssemblyRosterIndex;
    ASSERT_TRUE(::QueryActCtxW(0, hContext, &dwIndex, AssemblyDetailedInformationInActivationContext, buffer.data(),
                               buffer.size(), nullptr));
    const auto* pAssembly = reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data());
    const std::wstring identity = pAssembly->lpAssemblyEncodedAssemblyIdentity;
    EXPECT_EQ(identity.rfind(L"Microsoft.Windows.Common-Controls,", 0), 0u) << std::string(identity.begin(), identity.end());
    EXPECT_NE(identity.find(L"version=\"6."), std::wstring::npos) << std::string(identity.begin(), identity.end());

    using QuerySettingsFn = BOOL(WINAPI*)(DWORD, HANDLE, const WCHAR*, const WCHAR*, WCHAR*, SIZE_T, SIZE_T*);
    auto pQuerySettings =
        reinterpret_cast<QuerySettingsFn>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "QueryActCtxSettingsW")));
    ASSERT_NE(pQuerySettings, nullptr);
    WCHAR szDpiAware[16] = {};
    ASSERT_TRUE(pQuerySettings(0, hContext, nullptr, L"dpiAware", szDpiAware, 16, nullptr));
    EXPECT_STREQ(szDpiAware, L"true");
}
