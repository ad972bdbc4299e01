// Hands out one-byte stamps in a cycle: 1, 2, ..., max, 0, 1, ...
#pragma once

#include <cstdint>

namespace r47 {

class StampGenerator {
public:
    explicit StampGenerator(std::uint8_t max = 255) : max_(max) {}

    std::uint8_t GetStamp() { return index_ = index_ < max_ ? index_ + 1 : 0; }

private:
    std::uint8_t index_ = 0;
    std::uint8_t max_;
};

}  // namespace r47
