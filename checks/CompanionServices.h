// The companion services of the workstation: the teleservice companion and
// the agenda synchronisation services.
#pragma once
#include "practice/PracticePlaces.h"

// Starts those that the workstation's kemconfig.ini enables and whose window
// is not open yet; each failure has its box and the next one is tried.
void StartCompanionServices(const CPracticePlaces& places);
