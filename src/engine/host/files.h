// Whole files, and the two folders that the client lives in. Bytes travel in std::string.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/error.h"
#include "base/list.h"

namespace r47 {

// A file is missing, damaged or cannot be written. The message names it.
class FileError : public Error {
public:
    using Error::Error;
};

namespace Files {

enum class Access { Everyone, OwnerOnly };

bool Exists(const std::filesystem::path& file);
std::string Read(const std::filesystem::path& file);

// Makes missing folders. Whatever happens meanwhile, even a kill, the file holds its old bytes or
// the new ones; what a killed write leaves beside it goes at the next write into that folder.
void Write(const std::filesystem::path& file, std::string_view bytes,
           Access access = Access::Everyone);

// A missing file is no error.
void Delete(const std::filesystem::path& file);

// Keeps a damaged file beside its place, as NAME.damaged, and logs an error that says why.
void SetAside(const std::filesystem::path& file, std::string_view reason);

// The files in a folder and all its subfolders, sorted; none for a missing folder.
List<std::filesystem::path> ListAll(const std::filesystem::path& folder);

// For names that come from outside: whether, put after a folder, the path stays inside it...
bool StaysInside(std::string_view relativePath);
// ...and whether it is a name without any folder part.
bool IsPlainName(std::string_view name);

}  // namespace Files

namespace Folders {

// Where the client writes: settings, local documents and patches. Unless set, it is r47/ in
// $XDG_DATA_HOME or ~/.local/share. It need not exist yet.
std::filesystem::path Data();
// Comes before the first use of settings and credentials.
void SetData(std::filesystem::path folder);

// The packed content that ships with the client (docs/content.md). Unless set, it is content/
// beside the folder that holds the program.
std::filesystem::path Content();
void SetContent(std::filesystem::path folder);

}  // namespace Folders
}  // namespace r47
