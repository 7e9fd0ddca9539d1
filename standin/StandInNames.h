// What a stand-in is called in the suite, from the name it was copied under.
#pragma once
#include <string>

// The window caption of the suite's program whose executable base name
// (no folder, no extension) is given, compared without case; an unknown
// name is its own caption.
std::string StandInCaption(const std::string& strBaseName);
// The window class of that program: "GlobalMemo" and "AutoChkKem" are
// searched for by class, every other stand-in uses "MivoraStandIn".
std::string StandInWindowClass(const std::string& strBaseName);
