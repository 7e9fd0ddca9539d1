// The echo request that tells whether a workstation answers on the network:
// 4 bytes of data, 200 ms at most.
#pragma once
#include <winsock2.h>
#include <iphlpapi.h>
#include <icmpapi.h>

// An ICMP echo handle, closed with IcmpCloseHandle.
class CIcmpHandle {
public:
    CIcmpHandle() : m_h(::IcmpCreateFile()) {}
    ~CIcmpHandle()
    {
        if (IsValid()) ::IcmpCloseHandle(m_h);
    }
    CIcmpHandle(const CIcmpHandle&) = delete;
    CIcmpHandle& operator=(const CIcmpHandle&) = delete;
    bool IsValid() const { return m_h != INVALID_HANDLE_VALUE; }
    operator HANDLE() const { return m_h; }

private:
    HANDLE m_h;
};

// True when the address answered one echo within 200 ms.
bool StationAnswers(HANDLE hIcmp, IPAddr address);
