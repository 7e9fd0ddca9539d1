// This workstation's identity in the station file: its IPv4 address, from
// the adapter list or from the workstation's own setting. What was seen goes
// to c:\tmp\ipconfig.ini for the support staff.
#pragma once
#include "framework/AfxString.h"

struct _IP_ADAPTER_INFO;  // <iphlpapi.h>

// The support staff's diagnostic file, written only.
extern const char kAdapterNotesPath[];  // "c:\tmp\ipconfig.ini"
extern const char kAdapterNotesSection[];  // "IPADRESS"

// The address text of the first Ethernet adapter with a fixed address, or
// empty. A dotted address in [STATION] Address of C:\kprofile\kemconfig.ini
// stands for the adapters (on networks where every adapter uses DHCP).
CString GetLocalAddress();

// The adapter walk: DHCP adapters and non-Ethernet adapters supply nothing,
// "0.0.0.0" is skipped, the first qualifying address wins. Each adapter
// looked at is noted in the section of the diagnostic file at pszNotesPath.
CString FindAdapterAddress(const _IP_ADAPTER_INFO* pAdapters, const char* pszNotesPath);

// The workstation's own address setting when it is a dotted IPv4 address
// ("192.168.1.20"), else empty.
CString ReadStationIdentity(const char* pszConfigPath);
// Four decimal numbers of 0 to 255 joined by dots, nothing else.
bool IsDottedAddress(const char* pszText);
