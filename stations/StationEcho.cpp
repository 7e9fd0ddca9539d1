/*
 * Sends one ICMP echo through the caller's handle and reports whether any reply arrived within 200
 * ms.
 */
#include "stations/StationEcho.h"

namespace {

const char kEchoData[] = "Data Buffer";
const WORD kEchoDataSize = 4;  // "Data"
const DWORD kReplySize = 33;
const DWORD kEchoTimeoutMs = 200;

}  // namespace

bool StationAnswers(HANDLE hIcmp, IPAddr address)
{
    BYTE reply[kReplySize] = {};
    return ::IcmpSendEcho(hIcmp, address, const_cast<char*>(kEchoData), kEchoDataSize, nullptr, reply, kReplySize,
                          kEchoTimeoutMs) != 0;
}
