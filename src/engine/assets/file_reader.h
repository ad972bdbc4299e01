// Reads an asset's file again after its bytes have been let go: the pixels of a picture that must
// go to a new GL context, or music that is played a part at a time from its file.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/base.h"

namespace r47 {

// Reads a file in order from its start. One thread at a time may use a stream, but that may be
// another than the one that opened it. Failures are FileErrors.
class FileStream {
public:
    virtual ~FileStream() = default;

    // Fills `room` and tells how much it wrote, which is less only at the end of the file.
    virtual std::size_t Read(std::span<char> room) = 0;
    // Goes to that many bytes from the start; past the end it stays at the end.
    virtual void Seek(std::uint64_t position) = 0;
    virtual std::uint64_t Position() const = 0;
    virtual std::uint64_t Size() const = 0;
};

// It outlives the store that made it, and keeps what it reads from open for as long as it lives,
// so that it gives the same bytes whatever happens to the store.
class FileReader : public Object {
public:
    // The whole file.
    virtual std::string Read() const = 0;
    // By default, over the whole file read into memory.
    virtual std::unique_ptr<FileStream> Open() const;
};

// A file that lies in memory only, and the stream over bytes that it gives.
class HeldFile final : public FileReader {
public:
    explicit HeldFile(std::string bytes) : bytes_(std::move(bytes)) {}

    std::string Read() const override { return bytes_; }
    std::unique_ptr<FileStream> Open() const override;

private:
    std::string bytes_;
};

// Over the bytes that it holds.
class MemoryStream final : public FileStream {
public:
    explicit MemoryStream(std::string bytes) : bytes_(std::move(bytes)) {}

    std::size_t Read(std::span<char> room) override;
    void Seek(std::uint64_t position) override { position_ = std::min(position, Size()); }
    std::uint64_t Position() const override { return position_; }
    std::uint64_t Size() const override { return bytes_.size(); }

private:
    std::string bytes_;
    std::uint64_t position_ = 0;
};

}  // namespace r47
