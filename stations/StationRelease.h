// The station release at exit: this workstation's record is marked as no
// longer running, with the time of the release.
#pragma once
#include "contracts/KemFile.h"
#include "practice/PracticePlaces.h"

// Releases this workstation's record in the station file of the install
// drive; a workstation without an address releases nothing. Failures are
// reported in a box and end the release only.
void ReleaseStation(CKemFileIO& fileIO, const CPracticePlaces& places);
