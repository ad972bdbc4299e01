// A save of an editor stopped between its two copies, as a kill or a failing disk leaves it.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/host/files.h"
#include "tests/support/test.h"

namespace r47 {

// Runs `save` while `copy` cannot be written, for a folder stands in its place: the save fails
// there, after the server copy where `copy` is the client copy. The copy is then missing, as it
// was before the first save, or, with `blocked`, the folder stays in its place.
inline void SaveStoppedAt(const std::filesystem::path& copy, const std::function<void()>& save,
                          bool blocked = false) {
    Files::Delete(copy);
    std::filesystem::create_directories(copy);
    EXPECT_THAT(save, Fails<FileError>(copy.filename().string()));
    if (!blocked) {
        std::filesystem::remove(copy);
    }
}

inline void SaveStoppedAtTheClientCopy(const std::filesystem::path& client,
                                       const std::function<void()>& save) {
    SaveStoppedAt(client, save);
}

}  // namespace r47
