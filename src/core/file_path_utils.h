// Paths as texts. Both kinds of slash separate folders, and a path without an answer gives "".
#pragma once

#include "base/base.h"

namespace r47::FilePathUtils {

// "Assets/Resources/ui/icon.png" gives "ui/icon": the name that a built-in resource is loaded by.
std::string ToEngineResPath(std::string_view path);
// From the first "Assets" on.
std::string ToEngineAssetsPath(std::string_view path);

// Throws when the file's path does not begin with the folder.
std::string GetRelativePath(std::string_view filePath, const std::string& folder,
                            std::string_view separator = "/");
// These two go by the working directory.
std::string ToEngineProjRelativePath(std::string_view filePath);
std::string ToAbsolutePath(std::string_view path);

std::string GetParentFolderName(std::string_view path);
std::string GetParentFolderPath(std::string_view path, std::string_view separator = "/");
// The nearest first.
List<std::string> GetAllParentFolderPath(std::string_view path, std::string_view separator = "/");

enum class SearchOption { TopDirectoryOnly, AllDirectories };

// The files whose names fit a pattern of "*.ab|*.manifest", sorted, and once for each that they
// fit. Throws a FileError for a missing folder.
List<std::string> SearchFiles(const std::string& path, std::string_view searchPattern,
                              SearchOption searchOption = SearchOption::AllDirectories);

}  // namespace r47::FilePathUtils
