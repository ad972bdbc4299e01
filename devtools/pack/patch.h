// Lays a patch out as an update server serves it; see docs/updates.md.
#pragma once

#include <filesystem>

#include "base/base.h"

namespace r47::pack {

struct PatchOrder {
    // Two packed folders: the one that players have installed, and the one that they are to get.
    std::filesystem::path installed;
    std::filesystem::path current;
    // "1.0.1.0": the installed version's first two numbers, and the patch's two.
    std::string version;
    // The edition's folder on the server.
    std::filesystem::path output;
    // "pending_version.txt" offers the patch only to testers.
    std::string versionFile = "version.txt";
};

// The patch holds every bundle that differs from the installed one, so it needs no earlier patch.
// Gives their file names.
List<std::string> MakePatch(const PatchOrder& order);

}  // namespace r47::pack
