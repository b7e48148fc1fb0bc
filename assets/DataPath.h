#pragma once
// Where the program finds its data files. The names are written as on Windows ("data\Rect.dat",
// "data/data.dll"); either slash separates, so the same names work on Linux.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quop {

// The relative name as a native relative path: '\' and '/' both separate.
std::filesystem::path NativeDataPath(std::string_view relativeName);

// The places FindDataFile looks, in its order: the current directory's file, then each directory's.
std::vector<std::filesystem::path> DataFileCandidates(std::string_view relativeName,
                                                      const std::vector<std::filesystem::path>& directories);

// Where FindDataFile looked and what it found at each place, up to the file it took, for a message:
// "tried /a/data/data.dll (missing), /b/data/data.dll (empty)". Paths are absolute; the file that
// was taken but turned out unusable is said to be `takenButUnusable` when nothing else is wrong
// with it.
std::string DescribeDataFileSearch(std::string_view relativeName,
                                   const std::vector<std::filesystem::path>& directories,
                                   std::string_view takenButUnusable);

// The file in the current directory when it is there, else the one in the first of the directories
// that has it, else the current directory's (which then fails to open, as a missing file does).
std::filesystem::path FindDataFile(std::string_view relativeName,
                                   const std::vector<std::filesystem::path>& directories);

// Every place FindDataFile looks, in its order, as full paths and each once: what a message about a
// missing file names.
std::vector<std::filesystem::path> DataFilePlaces(std::string_view relativeName,
                                                  const std::vector<std::filesystem::path>& directories);

} // namespace quop
