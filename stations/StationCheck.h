// The station check at start: did every workstation, this one included,
// leave the program cleanly? Then this workstation signs in.
#pragma once
#include "contracts/KemFile.h"
#include "practice/PracticePlaces.h"

// Reads the station file of the install drive (creating it on a first
// start) under the station lock. With bFullCheck, scans the records, pings
// the workstations marked as running and signs this one in, or resets them
// all when one left uncleanly; then offers the integrity tool. Every
// failure is reported in a box; the start goes on.
void CheckStations(CKemFileIO& fileIO, const CPracticePlaces& places, bool bFullCheck);
