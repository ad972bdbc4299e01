// What keeps packing quick: the cache that all checkouts share, and threads.
#pragma once

#include "devtools/pack/source.h"
#include "engine/host/crypto.h"

namespace r47::pack {

// Results kept on disk under a digest of all that went into them.
class Cache {
public:
    // The folder r47/pack in the user's cache folder.
    static Path DefaultFolder();

    explicit Cache(Path folder) : folder_(std::move(folder)) {}

    // A cache that cannot be written only costs time.
    std::string GetOrMake(const std::string& key, FunctionRef<std::string()> make) const;

private:
    Path folder_;
};

// Calls `work` for 0 to count - 1 on several threads, then throws the error of the lowest index.
void ParallelFor(int count, FunctionRef<void(int)> work);

}  // namespace r47::pack
