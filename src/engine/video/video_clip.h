// A video file. It stays encoded; a VideoPlayer decodes it as it plays.
#pragma once

#include "engine/assets/asset.h"
#include "engine/math/math.h"

namespace r47 {

class VideoClip : public Asset {
public:
    // Throws a FormatError unless the file has a first picture.
    explicit VideoClip(std::string bytes);

    const std::string& Bytes() const { return bytes_; }
    // In pixels.
    Vector2Int Size() const { return size_; }
    // In seconds.
    float Length() const { return length_; }

private:
    std::string bytes_;
    Vector2Int size_;
    float length_ = 0;
};

}  // namespace r47
