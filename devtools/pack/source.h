// Reading and writing the packer's files, and saying where in them something is wrong.
#pragma once

#include <filesystem>

#include "base/base.h"
#include "engine/host/files.h"

namespace r47::pack {

using Path = std::filesystem::path;

struct Place {
    Path file;
    // 0 stands for the file as a whole.
    int line = 0;

    std::string ToString() const;
};

// A fault in the content; its message begins with "file:line: ".
class ContentError : public Error {
public:
    ContentError(const Place& place, std::string_view problem);
};

struct Line {
    std::string text;
    Place place;
};

// The line, from 1, in which a byte of a text stands.
int LineAt(std::string_view text, std::size_t offset);

// Leaves out blank lines and those that begin with '#'.
List<Line> ReadLines(const Path& file);

// Keeps the file's time when it already holds these bytes, so that nothing is rebuilt for it.
void WriteIfChanged(const Path& file, std::string_view bytes);

// Every file below a folder, sorted; hidden files and editors' backups are left out.
List<Path> FilesBelow(const Path& folder);

// The files `<content>/<feature>/<name>` that exist, sorted.
List<Path> FeatureFiles(const Path& content, std::string_view name);

}  // namespace r47::pack
