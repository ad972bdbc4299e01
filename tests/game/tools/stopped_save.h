// A save of an editor stopped between its two copies, as a kill or a failing disk leaves it.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/host/files.h"
#include "tests/support/test.h"

namespace r47 {

// Runs `save` while the client copy cannot be written, for a folder stands in its place: the save
// fails after the server copy. The client copy is then missing, as it was before the first save.
inline void SaveStoppedAtTheClientCopy(const std::filesystem::path& client,
                                       const std::function<void()>& save) {
    Files::Delete(client);
    std::filesystem::create_directories(client);
    EXPECT_THAT(save, Fails<FileError>(client.filename().string()));
    std::filesystem::remove(client);
}

}  // namespace r47
