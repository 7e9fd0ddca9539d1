// The card-software update offer: the reference table present on the
// install drive against the supply the workstation remembers installing.
#pragma once
#include "practice/PracticePlaces.h"

// Offers the update and starts its installer when asked. True when the
// check ran to its end.
bool CheckReferenceUpdate(const CPracticePlaces& places);
