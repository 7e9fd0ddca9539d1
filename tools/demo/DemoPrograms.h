// The practice's program folders: Mivora and its resource module, a stand-in
// under the name of every program the practice may start, and the pictures.
#pragma once
#include <string>

// Fills <drive>\mivora (and the agenda services' folders) from binDir.
bool InstallDemoPrograms(const std::string& strDrive, const std::string& strBinDir, std::string* pError);
