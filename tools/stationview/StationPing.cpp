#include "StationPing.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "stations/LocalAddress.h"
#include "stations/StationEcho.h"

namespace {

// Enough threads that a practice's workstations are pinged at once, few
// enough that a file of thousands of records costs no thousand threads.
const size_t kMostThreads = 32;

}  // namespace

std::vector<PingAnswer> PingStations(const std::vector<CString>& addresses)
{
    std::vector<PingAnswer> answers(addresses.size(), PING_NOT_SENT);
    std::atomic<size_t> next(0);
    auto work = [&]() {
        CIcmpHandle icmp;
        for (size_t i = next++; i < addresses.size(); i = next++) {
            if (!IsDottedAddress(addresses[i])) continue;
            const bool bAnswered = icmp.IsValid() && StationAnswers(icmp, ::inet_addr(addresses[i]));
            answers[i] = bAnswered ? PING_ANSWERED : PING_SILENT;
        }
    };
    std::vector<std::thread> threads;
    size_t nThreads = std::min(kMostThreads, addresses.size());
    for (size_t i = 0; i < nThreads; ++i) threads.emplace_back(work);
    for (std::thread& thread : threads) thread.join();
    return answers;
}
