// Fetches single files from an FTP server.
#pragma once

#include <filesystem>
#include <string>

namespace r47::FTPUtils {

// Blocks until the file has come, and throws on any failure. Gives the bytes, or with a `savePath`
// writes them there and gives nothing. Without a name and a password it logs in anonymously.
std::string Download(const std::string& ftpUrl, const std::filesystem::path& savePath = {},
                     const std::string& userName = "", const std::string& password = "");

}  // namespace r47::FTPUtils
