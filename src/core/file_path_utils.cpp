#include "core/file_path_utils.h"

#include <fnmatch.h>

#include "engine/host/files.h"

namespace r47::FilePathUtils {
namespace {

constexpr std::string_view ResourcesFolder = "Resources";

std::string WithSlashes(std::string_view path) { return Replace(path, "\\", "/"); }

std::string WorkingDirectory() { return WithSlashes(std::filesystem::current_path().string()); }

List<std::string> FoldersOf(std::string_view path) {
    List<std::string> elements = Split(WithSlashes(path), '/');
    elements.RemoveLast();
    return elements;
}

bool Fits(const std::filesystem::path& file, std::string_view pattern) {
    // Only "*" and "?" are wild.
    const std::string escaped = Replace(pattern, "[", "[[]");
    return fnmatch(escaped.c_str(), file.filename().c_str(), FNM_NOESCAPE) == 0;
}

}  // namespace

std::string ToEngineResPath(std::string_view path) {
    if (const std::size_t at = path.find(ResourcesFolder); at != std::string_view::npos) {
        path.remove_prefix(std::min(at + ResourcesFolder.size() + 1, path.size()));
    }
    return WithSlashes(path.substr(0, path.find('.')));
}

std::string ToEngineAssetsPath(std::string_view path) {
    return WithSlashes(path.substr(std::min(path.find("Assets"), path.size())));
}

std::string GetRelativePath(std::string_view filePath, const std::string& folder,
                            std::string_view separator) {
    const std::string prefix =
        folder.ends_with(separator) ? folder : folder + std::string(separator);
    if (!filePath.starts_with(prefix)) {
        throw Error(Format("{0} not contain {1}", filePath, folder));
    }
    return std::string(filePath.substr(prefix.size()));
}

std::string ToEngineProjRelativePath(std::string_view filePath) {
    return GetRelativePath(filePath, WorkingDirectory());
}

std::string ToAbsolutePath(std::string_view path) {
    return path.empty() ? "" : WorkingDirectory() + "/" + std::string(path);
}

std::string GetParentFolderName(std::string_view path) {
    const List<std::string> folders = FoldersOf(path);
    return folders.GetOr(folders.Count() - 1);
}

std::string GetParentFolderPath(std::string_view path, std::string_view separator) {
    return Join(separator, FoldersOf(path));
}

List<std::string> GetAllParentFolderPath(std::string_view path, std::string_view separator) {
    List<std::string> parents;
    for (List<std::string> folders = FoldersOf(path);; folders.RemoveLast()) {
        std::string parent = Join(separator, folders);
        if (parent.empty()) {
            return parents;
        }
        parents.Add(std::move(parent));
    }
}

List<std::string> SearchFiles(const std::string& path, std::string_view searchPattern,
                              SearchOption searchOption) {
    if (std::error_code ignored; !std::filesystem::is_directory(path, ignored)) {
        throw FileError("there is no folder " + path);
    }
    const List<std::string> patterns = Split(searchPattern, '|');
    List<std::string> found;
    for (const std::filesystem::path& file : Files::ListAll(path)) {
        if (searchOption == SearchOption::TopDirectoryOnly &&
            file.lexically_relative(path).has_parent_path()) {
            continue;
        }
        const int fits = patterns.Count([&](const std::string& one) { return Fits(file, one); });
        found.AddRange(List<std::string>::Repeat(file.string(), fits));
    }
    found.Sort();
    return found;
}

}  // namespace r47::FilePathUtils
