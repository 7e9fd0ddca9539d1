#include "StationPing.h"

#include <winsock2.h>
#include <iphlpapi.h>
#include <icmpapi.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "stations/LocalAddress.h"

namespace {

// The shell's own echo: 4 bytes of data, 200 ms at most.
const char kEchoData[] = "Data";
const WORD kEchoDataSize = 4;
const DWORD kEchoTimeoutMs = 200;
const DWORD kReplySize = sizeof(ICMP_ECHO_REPLY) + kEchoDataSize + 8;
// Enough threads that a practice's workstations are pinged at once, few
// enough that a file of thousands of records costs no thousand threads.
const size_t kMostThreads = 32;

class CIcmpHandle {
public:
    CIcmpHandle() : m_h(::IcmpCreateFile()) {}
    ~CIcmpHandle() { if (IsValid()) ::IcmpCloseHandle(m_h); }
    CIcmpHandle(const CIcmpHandle&) = delete;
    CIcmpHandle& operator=(const CIcmpHandle&) = delete;
    bool IsValid() const { return m_h != INVALID_HANDLE_VALUE; }
    operator HANDLE() const { return m_h; }

private:
    HANDLE m_h;
};

PingAnswer Ping(HANDLE hIcmp, const CString& strAddress)
{
    BYTE reply[kReplySize] = {};
    DWORD nReplies = ::IcmpSendEcho(hIcmp, ::inet_addr(strAddress), const_cast<char*>(kEchoData), kEchoDataSize,
                                    nullptr, reply, sizeof reply, kEchoTimeoutMs);
    return nReplies != 0 ? PING_ANSWERED : PING_SILENT;
}

}  // namespace

std::vector<PingAnswer> PingStations(const std::vector<CString>& addresses)
{
    std::vector<PingAnswer> answers(addresses.size(), PING_NOT_SENT);
    std::atomic<size_t> next(0);
    auto work = [&]() {
        CIcmpHandle icmp;
        for (size_t i = next++; i < addresses.size(); i = next++) {
            if (!IsDottedAddress(addresses[i])) continue;
            answers[i] = icmp.IsValid() ? Ping(icmp, addresses[i]) : PING_SILENT;
        }
    };
    std::vector<std::thread> threads;
    size_t nThreads = std::min(kMostThreads, addresses.size());
    for (size_t i = 0; i < nThreads; ++i) threads.emplace_back(work);
    for (std::thread& thread : threads) thread.join();
    return answers;
}
