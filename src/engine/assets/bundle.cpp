#include "engine/assets/bundle.h"

#include "engine/host/files.h"

namespace r47 {

Bundle::Bundle(const std::filesystem::path& path) : file_(path) {
    try {
        SetFiles(file_.EntryNames());
    } catch (const FormatError& error) {
        throw FileError(
            Format("cannot read the bundle {0}: {1}: {2}", path.string(), IndexFile, error.what()));
    }
}

}  // namespace r47
