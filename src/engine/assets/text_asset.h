// The bytes of a file as they are: a table, a map, a JSON document.
#pragma once

#include "engine/assets/asset.h"

namespace r47 {

class TextAsset : public Asset {
public:
    explicit TextAsset(std::string bytes) : bytes(std::move(bytes)) {}

    // The bytes without a byte order mark.
    std::string Text() const;

    const std::string bytes;
};

}  // namespace r47
