#include <winsock2.h>
#include <iphlpapi.h>

#include "stations/LocalAddress.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "practice/PracticePlaces.h"

const char kAdapterNotesPath[] = "c:\\tmp\\ipconfig.ini";
const char kAdapterNotesSection[] = "IPADRESS";

namespace {

// Room for one entry of the adapter list; a longer list says how much it
// needs.
const ULONG kAdapterBufferSize = 648;

void Note(const char* pszNotesPath, const char* pszKey, const char* pszValue)
{
    // The notes are a courtesy: a workstation without c:\tmp still works.
    ::WritePrivateProfileStringA(kAdapterNotesSection, pszKey, pszValue, pszNotesPath);
}

// A fixed-size text of the adapter list, which the system ends with a NUL;
// one that fills its field is taken whole.
template <size_t N>
CString FieldText(const char (&field)[N])
{
    return CString(field, static_cast<int>(strnlen(field, N)));
}

class CTicks {
public:
    CTicks()
    {
        LARGE_INTEGER frequency;
        ::QueryPerformanceFrequency(&frequency);
        m_dTicksPerMs = static_cast<double>(frequency.QuadPart) / 1000.0;
        ::QueryPerformanceCounter(&m_start);
    }
    double ElapsedMs() const
    {
        LARGE_INTEGER now;
        ::QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart - m_start.QuadPart) / m_dTicksPerMs;
    }

private:
    double m_dTicksPerMs;
    LARGE_INTEGER m_start;
};

// The adapter list into a buffer of the first guess, or of the size the
// system asks for; empty when it cannot be read.
std::vector<BYTE> ReadAdapterList()
{
    std::vector<BYTE> buffer(kAdapterBufferSize);
    ULONG nSize = kAdapterBufferSize;
    DWORD dwResult = ::GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &nSize);
    if (dwResult == ERROR_BUFFER_OVERFLOW) {
        buffer.assign(nSize, 0);
        dwResult = ::GetAdaptersInfo(reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data()), &nSize);
    }
    if (dwResult != NO_ERROR) buffer.clear();
    return buffer;
}

}  // namespace

CString FindAdapterAddress(const IP_ADAPTER_INFO* pAdapters, const char* pszNotesPath)
{
    for (const IP_ADAPTER_INFO* pAdapter = pAdapters; pAdapter; pAdapter = pAdapter->Next) {
        Note(pszNotesPath, "Adapter Name", FieldText(pAdapter->AdapterName));
        Note(pszNotesPath, "Adapter Desc", FieldText(pAdapter->Description));
        if (pAdapter->DhcpEnabled) {
            Note(pszNotesPath, "Adapter DHCP", "Enabled");
            continue;
        }
        if (pAdapter->Type != MIB_IF_TYPE_ETHERNET) continue;
        CString strAddress;
        for (const IP_ADDR_STRING* pEntry = &pAdapter->IpAddressList; pEntry; pEntry = pEntry->Next) {
            if (FieldText(pEntry->IpAddress.String) == "0.0.0.0") continue;  // cable unplugged
            strAddress = FieldText(pEntry->IpAddress.String);
            // The notes keep the list's first entry, as support reads them.
            Note(pszNotesPath, "Adapter IPAdress", FieldText(pAdapter->IpAddressList.IpAddress.String));
            break;
        }
        if (!strAddress.IsEmpty()) return strAddress;
    }
    return CString();
}

bool IsDottedAddress(const char* pszText)
{
    const char* p = pszText;
    for (int nPart = 0; nPart < 4; ++nPart) {
        if (nPart > 0 && *p++ != '.') return false;
        int nValue = 0, nDigits = 0;
        for (; *p >= '0' && *p <= '9'; ++p) {
            if (++nDigits > 3) return false;
            nValue = nValue * 10 + (*p - '0');
        }
        if (nDigits == 0 || nValue > 255) return false;
    }
    return *p == '\0';
}

CString ReadStationIdentity(const char* pszConfigPath)
{
    char szAddress[64] = {};
    ::GetPrivateProfileStringA("STATION", "Address", "", szAddress, sizeof szAddress, pszConfigPath);
    return IsDottedAddress(szAddress) ? CString(szAddress) : CString();
}

CString GetLocalAddress()
{
    CTicks ticks;
    CString strAddress = ReadStationIdentity(kWorkstationConfigPath);
    if (!strAddress.IsEmpty()) {
        Note(kAdapterNotesPath, "Adapter IPAdress", strAddress);
    } else {
        std::vector<BYTE> adapters = ReadAdapterList();
        if (!adapters.empty())
            strAddress = FindAdapterAddress(reinterpret_cast<const IP_ADAPTER_INFO*>(adapters.data()),
                                            kAdapterNotesPath);
    }
    char szTime[32];
    std::snprintf(szTime, sizeof szTime, "%0.2f", ticks.ElapsedMs());
    Note(kAdapterNotesPath, "ADAPTERTIME", szTime);
    return strAddress;
}
