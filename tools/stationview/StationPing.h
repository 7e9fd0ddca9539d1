// Whether the workstations answer now: one echo per address, as the shell's
// check at start sends it, the addresses in parallel.
#pragma once
#include <vector>

#include "framework/AfxString.h"

enum PingAnswer {
    PING_NOT_SENT,  // not a dotted address: nothing to send to
    PING_ANSWERED,
    PING_SILENT,    // no answer within the shell's time
};

// One answer per address, in the same order.
std::vector<PingAnswer> PingStations(const std::vector<CString>& addresses);
