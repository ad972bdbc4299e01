/*
 * Gives streams over bytes held in memory, each with a copy of its own.
 */
#include "engine/assets/file_reader.h"

#include <cstring>

namespace r47 {

std::unique_ptr<FileStream> FileReader::Open() const {
    return std::make_unique<MemoryStream>(Read());
}

std::unique_ptr<FileStream> HeldFile::Open() const {
    return std::make_unique<MemoryStream>(bytes_);
}

std::size_t MemoryStream::Read(std::span<char> room) {
    // With 10 bytes, position 8 and room for 4 this is 2; at the end it is 0.
    const std::size_t count = std::min<std::uint64_t>(room.size(), Size() - position_);
    std::memcpy(room.data(), bytes_.data() + position_, count);
    position_ += count;
    return count;
}

}  // namespace r47
