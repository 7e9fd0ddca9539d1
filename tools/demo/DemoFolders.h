// Folder and file chores of the practice builder.
#pragma once
#include <string>

// Deletes a folder and everything in it; a missing folder is no failure.
bool RemoveTree(const std::string& strPath, std::string* pError);
// Deletes everything inside a folder and keeps (or creates) the folder.
bool EmptyFolder(const std::string& strPath, std::string* pError);
// Creates a folder and every missing parent.
bool CreateFolderPath(const std::string& strPath, std::string* pError);
// Copies a file, replacing the target.
bool CopyOneFile(const std::string& strFrom, const std::string& strTo, std::string* pError);
bool WriteTextFile(const std::string& strPath, const std::string& strText, std::string* pError);
// The whole content of a file; false when it cannot be read.
bool ReadTextFile(const std::string& strPath, std::string* pText);
// The path of something the folder holds, empty when it holds nothing (or
// does not exist). An empty subfolder named pszSpared counts as nothing.
std::string FirstEntryIn(const std::string& strFolder, const char* pszSpared = nullptr);
// Width and height from a PNG file's header; false when it is not a PNG.
bool ReadPngSize(const std::string& strPath, long* pnWidth, long* pnHeight);
bool PathExists(const std::string& strPath);
// Stores the reason of a failure (when asked for) and returns false.
bool Fail(std::string* pError, const std::string& strReason);
