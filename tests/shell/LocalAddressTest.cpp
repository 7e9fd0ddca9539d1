// The workstation's identity: the adapter walk on chains of our own, the
// address setting, and the diagnostic notes.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <iphlpapi.h>

#include <cstring>
#include <deque>
#include <string>

#include "ScratchDir.h"
#include "stations/LocalAddress.h"

namespace {

// One adapter as a test describes it: its name, interface type, DHCP flag and its address strings
// in list order.
struct Adapter {
    const char* name;
    UINT type;
    bool dhcp;
    std::vector<const char*> addresses;
};

// A chain of adapter entries as the system lays them out, kept alive with
// their address lists.
class CAdapterChain {
public:
    // The first address goes into the entry's own IpAddressList, and each further one into a new
    // m_entries element linked by Next. Zeroing each structure leaves every Next null, and leaves
    // an adapter with no addresses holding an empty address string.
    explicit CAdapterChain(const std::vector<Adapter>& adapters)
    {
        for (const Adapter& a : adapters) {
            IP_ADAPTER_INFO& info = m_adapters.emplace_back();
            std::memset(&info, 0, sizeof info);
            std::strcpy(info.AdapterName, a.name);
            std::strcpy(info.Description, (std::string(a.name) + " desc").c_str());
            info.Type = a.type;
            info.DhcpEnabled = a.dhcp;
            IP_ADDR_STRING* pEntry = &info.IpAddressList;
            for (size_t i = 0; i < a.addresses.size(); ++i) {
                if (i > 0) {
                    pEntry->Next = &m_entries.emplace_back();
                    std::memset(pEntry->Next, 0, sizeof *pEntry->Next);
                    pEntry = pEntry->Next;
                }
                std::strcpy(pEntry->IpAddress.String, a.addresses[i]);
                std::strcpy(pEntry->IpMask.String, "255.255.255.0");
            }
        }
        // The adapters are linked once all are built; the last one keeps the null Next from its
        // memset.
        for (size_t i = 0; i + 1 < m_adapters.size(); ++i) m_adapters[i].Next = &m_adapters[i + 1];
    }
    // Null for an empty chain, which the "no adapter" case passes on.
    const IP_ADAPTER_INFO* First() const { return m_adapters.empty() ? nullptr : &m_adapters.front(); }

private:
    // These are deques because emplace_back never moves earlier elements, so the Next pointers
    // into both containers stay valid while the chain grows.
    std::deque<IP_ADAPTER_INFO> m_adapters;
    std::deque<IP_ADDR_STRING> m_entries;
};

// "(none)" is the default for a key missing from the [IPADRESS] section, so the expectations use
// it for notes that were never written.
std::string Note(const std::string& path, const char* pszKey)
{
    char szValue[256] = {};
    ::GetPrivateProfileStringA("IPADRESS", pszKey, "(none)", szValue, sizeof szValue, path.c_str());
    return szValue;
}

const UINT kEthernet = MIB_IF_TYPE_ETHERNET;
const UINT kWireless = IF_TYPE_IEEE80211;

}  // namespace

TEST(AdapterWalk, FirstEthernetAdapterWithAFixedAddressWins)
{
    struct Case {
        const char* what;
        std::vector<Adapter> adapters;
        const char* address;
        const char* lastName;  // the notes describe the last adapter looked at
        const char* dhcpNote;
        const char* addressNote;
    } cases[] = {
        { "all DHCP",
          { { "eth0", kEthernet, true, { "10.0.0.5" } }, { "eth1", kEthernet, true, { "10.0.1.5" } } },
          "", "eth1", "Enabled", "(none)" },
        { "wireless with a fixed address",
          { { "wlan0", kWireless, false, { "10.0.0.5" } } }, "", "wlan0", "(none)", "(none)" },
        { "unplugged, then a good one",
          { { "eth0", kEthernet, false, { "0.0.0.0" } }, { "eth1", kEthernet, false, { "10.0.1.5" } } },
          "10.0.1.5", "eth1", "(none)", "10.0.1.5" },
        { "two good ones",
          { { "eth0", kEthernet, false, { "10.0.0.5" } }, { "eth1", kEthernet, false, { "10.0.1.5" } } },
          "10.0.0.5", "eth0", "(none)", "10.0.0.5" },
        { "0.0.0.0 first in the list: the notes keep the first entry",
          { { "eth0", kEthernet, false, { "0.0.0.0", "10.0.0.9" } } }, "10.0.0.9", "eth0", "(none)", "0.0.0.0" },
        { "DHCP, then fixed",
          { { "eth0", kEthernet, true, { "10.0.0.5" } }, { "eth1", kEthernet, false, { "10.0.1.5" } } },
          "10.0.1.5", "eth1", "Enabled", "10.0.1.5" },
        { "no adapter", {}, "", "(none)", "(none)", "(none)" },
    };
    for (const Case& c : cases) {
        // A fresh folder per case, so keys written by one case cannot turn up as notes of the
        // next.
        CScratchDir dir;
        std::string notes = dir.File("ipconfig.ini");
        CAdapterChain chain(c.adapters);
        EXPECT_EQ(FindAdapterAddress(chain.First(), notes.c_str()).Str(), c.address) << c.what;
        EXPECT_EQ(Note(notes, "Adapter Name"), c.lastName) << c.what;
        // With no adapter the description reads "(none)", not lastName plus " desc", so it is
        // checked only when adapters exist.
        if (!c.adapters.empty()) {
            EXPECT_EQ(Note(notes, "Adapter Desc"), std::string(c.lastName) + " desc") << c.what;
        }
        EXPECT_EQ(Note(notes, "Adapter DHCP"), c.dhcpNote) << c.what;
        EXPECT_EQ(Note(notes, "Adapter IPAdress"), c.addressNote) << c.what;
    }
}

// From the cases: the value is trimmed of blanks and must be four decimal parts from 0 to 255
// separated by single dots; anything else gives an empty identity.
TEST(StationIdentity, OnlyADottedAddressCounts)
{
    struct Case {
        const char* value;  // null: no key
        const char* identity;
    } cases[] = {
        { nullptr, "" },        { "", "" },          { "192.168.1.20", "192.168.1.20" },
        { " 10.0.0.1 ", "10.0.0.1" },                { "10.0.0", "" },   { "10.0.0.256", "" },
        { "10.0.0.1.2", "" },   { "poste1", "" },    { "0x7f.0.0.1", "" }, { "1000.0.0.1", "" },
        { "10..0.1", "" },      { "127.0.0.21", "127.0.0.21" },
    };
    for (const Case& c : cases) {
        CScratchDir dir;
        std::string config = dir.File("kemconfig.ini");
        // The file already holds another section, so the no-key case reads an existing file that
        // lacks the key.
        WriteWholeFile(config, "[FSEAPP]\r\nAutoStart=0\r\n");
        if (c.value) ::WritePrivateProfileStringA("STATION", "Address", c.value, config.c_str());
        EXPECT_EQ(ReadStationIdentity(config.c_str()).Str(), c.identity) << (c.value ? c.value : "(no key)");
    }
}

// GetLocalAddress reads its setting from kConfig and writes its notes to kNotes, so the test saves
// the configuration first and restores or deletes it at the end.
TEST(LocalAddress, SettingStandsForTheAdaptersAndTheNotesSayWhatWasUsed)
{
    const char kConfig[] = "C:\\kprofile\\kemconfig.ini";
    const char kNotes[] = "c:\\tmp\\ipconfig.ini";
    ::CreateDirectoryA("C:\\kprofile", nullptr);
    ::CreateDirectoryA("c:\\tmp", nullptr);
    bool bHadConfig = FileExists(kConfig);
    std::string savedConfig = ReadWholeFile(kConfig);
    struct Case {
        const char* setting;
        const char* address;  // Wine reports every adapter as using DHCP
    } cases[] = { { "10.1.2.3", "10.1.2.3" }, { "", "" }, { "pc-accueil", "" } };
    // Each case deletes the notes first, so the ADAPTERTIME check reads what this call wrote.
    for (const Case& c : cases) {
        ::DeleteFileA(kNotes);
        ::WritePrivateProfileStringA("STATION", "Address", c.setting, kConfig);
        EXPECT_EQ(GetLocalAddress().Str(), c.address) << c.setting;
        if (*c.address) {
            EXPECT_EQ(Note(kNotes, "Adapter IPAdress"), c.address);
        }
        std::string time = Note(kNotes, "ADAPTERTIME");
        size_t dot = time.find('.');
        // ADAPTERTIME must have at least one character before a dot and exactly two after it:
        // "1.25" has the dot at 1 and size 4 = 1 + 3.
        EXPECT_TRUE(dot != std::string::npos && dot > 0 && time.size() == dot + 3) << time;
    }
    if (bHadConfig)
        WriteWholeFile(kConfig, savedConfig);
    else
        ::DeleteFileA(kConfig);
    ::DeleteFileA(kNotes);
}
