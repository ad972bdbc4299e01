/*
 * Reads text files into lines that remember their place, so that a fault found much later can
 * still be reported with its file and line. It also finds the files to read, and writes a file
 * only when its bytes would change.
 */
#include "devtools/pack/source.h"

#include <algorithm>

namespace r47::pack {

namespace fs = std::filesystem;

std::string Place::ToString() const {
    return line > 0 ? Format("{0}:{1}", file.string(), line) : file.string();
}

ContentError::ContentError(const Place& place, std::string_view problem)
    : Error(Format("{0}: {1}", place, problem)) {}

int LineAt(std::string_view text, std::size_t offset) {
    return 1 + static_cast<int>(std::ranges::count(text.substr(0, offset), '\n'));
}

List<Line> ReadLines(const Path& file) {
    List<Line> lines;
    int number = 0;
    for (std::string& text : Split(Files::Read(file), '\n')) {
        // Counts every line, also those left out below, so that the numbers agree with an
        // editor's.
        const Place place{file, ++number};
        if (!Utf8::IsValid(text)) {
            throw ContentError(place, "this is not UTF-8");
        }
        // Otherwise a file with Windows line ends would carry the '\r' into the last word of each
        // line.
        if (text.ends_with('\r')) {
            text.pop_back();
        }
        if (!IsBlank(text) && !text.starts_with('#')) {
            lines.Add({text, place});
        }
    }
    return lines;
}

void WriteIfChanged(const Path& file, std::string_view bytes) {
    if (!fs::exists(file) || Files::Read(file) != bytes) {
        Files::Write(file, bytes);
    }
}

List<Path> FilesBelow(const Path& folder) {
    return Files::ListAll(folder).Where([](const Path& file) {
        const std::string name = file.filename();
        return !name.starts_with('.') && !name.ends_with('~');
    });
}

List<Path> FeatureFiles(const Path& content, std::string_view name) {
    List<Path> files;
    for (const fs::directory_entry& feature : fs::directory_iterator(content)) {
        if (feature.is_directory() && fs::exists(feature.path() / name)) {
            files.Add(feature.path() / name);
        }
    }
    // The directory iterator promises no order, and the sort makes each run see the same one.
    files.Sort();
    return files;
}

}  // namespace r47::pack
