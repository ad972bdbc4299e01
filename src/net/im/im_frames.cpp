/*
 * Holds bytes in a chunked queue and turns them into length-prefixed frames and back. Received
 * bytes enter through CircularBuffer::Write; PacketParser::Parse takes first a length and then a
 * body from the queue, and GetPacket hands the body over and frees the parser for the next one.
 * WriteFrame does the reverse for sending. The parser keeps its state between calls, so a frame
 * may arrive in pieces of any size.
 */
#include "net/im/im_frames.h"

#include <algorithm>
#include <cstring>

namespace r47::im {

CircularBuffer::CircularBuffer() { AddLast(); }

std::int64_t CircularBuffer::Length() const {
    if (bufferQueue_.empty()) {
        return 0;
    }
    // Two chunks with LastIndex 100 and FirstIndex 8000 hold 1 * 8192 + 100 - 8000 = 292 bytes.
    // With no chunk the formula would go negative, hence the early return.
    return (static_cast<std::int64_t>(bufferQueue_.size()) - 1) * ChunkSize + LastIndex -
           FirstIndex;
}

void CircularBuffer::AddLast() {
    if (bufferCache_.empty()) {
        bufferQueue_.push_back(std::make_unique<Chunk>());
    } else {
        // A reused chunk still has its old bytes; the indexes keep them from being read before
        // they are overwritten.
        bufferQueue_.push_back(std::move(bufferCache_.front()));
        bufferCache_.pop_front();
    }
}

// Leaves FirstIndex alone: the caller must set it to 0 for the chunk that is now first.
void CircularBuffer::RemoveFirst() {
    if (!bufferQueue_.empty()) {
        bufferCache_.push_back(std::move(bufferQueue_.front()));
        bufferQueue_.pop_front();
    }
}

CircularBuffer::Chunk& CircularBuffer::First() {
    if (bufferQueue_.empty()) {
        AddLast();
    }
    return *bufferQueue_.front();
}

CircularBuffer::Chunk& CircularBuffer::Last() {
    if (bufferQueue_.empty()) {
        AddLast();
    }
    return *bufferQueue_.back();
}

void CircularBuffer::Write(std::string_view bytes) {
    std::size_t copied = 0;
    while (copied < bytes.size()) {
        // A full chunk gets a successor only when more bytes come. This also covers a queue that
        // Read has emptied at a chunk's end, where LastIndex is still ChunkSize. With LastIndex
        // 8190, five bytes go in as two and three, and LastIndex ends at 3.
        if (LastIndex == ChunkSize) {
            AddLast();
            LastIndex = 0;
        }
        const std::size_t room = ChunkSize - LastIndex;
        const std::size_t left = bytes.size() - copied;
        const std::size_t piece = room > left ? left : room;
        std::memcpy(Last().data() + LastIndex, bytes.data() + copied, piece);
        LastIndex += static_cast<int>(piece);
        copied += piece;
    }
}

int CircularBuffer::Read(std::span<char> into, int offset, int count) {
    // Negative values are ruled out first, as the cast would turn them into huge sizes.
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) + count > into.size()) {
        throw FrameError(Format("bufferList length < coutn, buffer length: {0} {1} {2}",
                                into.size(), offset, count));
    }
    // The loop below measures to the end of a chunk, not to the write place, so this limit is what
    // keeps it from reading bytes not yet written.
    count = static_cast<int>(std::min<std::int64_t>(count, Length()));
    int copied = 0;
    while (copied < count) {
        const int rest = ChunkSize - FirstIndex;
        const int left = count - copied;
        // When both are equal the chunk is used up and takes the other branch, so FirstIndex never
        // rests at ChunkSize.
        if (rest > left) {
            std::memcpy(into.data() + offset + copied, First().data() + FirstIndex, left);
            FirstIndex += left;
            copied += left;
        } else {
            std::memcpy(into.data() + offset + copied, First().data() + FirstIndex, rest);
            copied += rest;
            FirstIndex = 0;
            RemoveFirst();
        }
    }
    return count;
}

void CircularBuffer::Read(std::string& into, int count) {
    // Tested before the resize, so a failed call leaves both the string and the queue as they
    // were.
    if (Length() < count) {
        throw FrameError(Format("bufferList length < count, {0} {1}", Length(), count));
    }
    const std::size_t start = into.size();
    into.resize(start + count);
    Read(std::span<char>(into), static_cast<int>(start), count);
}

void CircularBuffer::Clear() {
    while (!bufferQueue_.empty()) {
        RemoveFirst();
    }
    AddLast();
    FirstIndex = 0;
    LastIndex = 0;
}

// The bytes 01 2C at width 2 give 1 * 256 + 44 = 300. The caller makes sure that all `width` bytes
// exist.
std::uint32_t ReadBigEndian(std::string_view bytes, int offset, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
        // Without the cast, a byte from 0x80 up could be negative and set all the higher bits.
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

// Fills from the last place back. Bits beyond the width are dropped, so WriteFrame checks the size
// first.
void WriteBigEndian(std::span<char> bytes, int offset, int width, std::uint32_t value) {
    for (int i = width - 1; i >= 0; --i) {
        bytes[offset + i] = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
}

PacketParser::PacketParser(int packetSizeLength, CircularBuffer& buffer)
    : buffer_(buffer), packetSizeLength_(packetSizeLength) {
    // Frames up to this size are read without a new allocation.
    memoryStream_.reserve(Packet::MaxPacketSize2);
}

bool PacketParser::Parse() {
    if (isOK_) {
        return true;
    }
    if (state_ == ParserState::PacketSize) {
        if (packetSizeLength_ != Packet::PacketSizeLength4 &&
            packetSizeLength_ != Packet::PacketSizeLength2) {
            throw FrameError("packet size byte count must be 2 or 4!");
        }
        // Nothing is taken until the whole length field is there, so a later call can simply try
        // again.
        if (buffer_.Length() < packetSizeLength_) {
            return false;
        }
        memoryStream_.clear();
        buffer_.Read(memoryStream_, packetSizeLength_);
        if (packetSizeLength_ == Packet::PacketSizeLength4) {
            // A length with its top bit set becomes negative here and fails the lower limit.
            const auto value =
                static_cast<std::int32_t>(ReadBigEndian(memoryStream_, 0, packetSizeLength_));
            if (value < Packet::MinPacketSize || value > Packet::MaxPacketSize4) {
                throw FrameError(Format("recv packet size error, 可能是外网探测端口: {0}", value));
            }
            packetSize_ = value;
        } else {
            // No upper limit is needed: two bytes cannot exceed MaxPacketSize2.
            const auto value = static_cast<int>(ReadBigEndian(memoryStream_, 0, 2));
            if (value < Packet::MinPacketSize) {
                throw FrameError(Format("recv packet size error:, 可能是外网探测端口: {0}", value));
            }
            packetSize_ = value;
        }
        state_ = ParserState::PacketBody;
    }
    // The state is now PacketBody, so a call that ends here leaves packetSize_ for the next one,
    // which does not read a length again.
    if (buffer_.Length() < packetSize_) {
        return false;
    }
    memoryStream_.clear();
    buffer_.Read(memoryStream_, packetSize_);
    isOK_ = true;
    state_ = ParserState::PacketSize;
    return true;
}

std::string_view PacketParser::GetPacket() {
    // Lets the next Parse go on; until this call, Parse keeps reporting the same frame.
    isOK_ = false;
    return memoryStream_;
}

// The queue keeps its bytes. For a new connection it must be cleared too, or leftovers would be
// read as a length.
void PacketParser::Reset() {
    state_ = ParserState::PacketSize;
    isOK_ = false;
    packetSize_ = 0;
    memoryStream_.clear();
}

void WriteFrame(int packetSizeLength, std::string_view frame, CircularBuffer& into) {
    std::array<char, Packet::PacketSizeLength4> length{};
    if (packetSizeLength == Packet::PacketSizeLength4) {
        if (frame.size() > static_cast<std::size_t>(Packet::MaxPacketSize4)) {
            throw FrameError(Format("send packet too large: {0}", frame.size()));
        }
    } else if (packetSizeLength == Packet::PacketSizeLength2) {
        if (frame.size() > static_cast<std::size_t>(Packet::MaxPacketSize2)) {
            throw FrameError(Format("send packet too large: {0}", frame.size()));
        }
    } else {
        throw FrameError("packet size must be 2 or 4!");
    }
    // The size is checked by now, so a refused frame leaves no lone length in the queue. A
    // 300-byte frame at width 2 adds 302 bytes.
    WriteBigEndian(length, 0, packetSizeLength, static_cast<std::uint32_t>(frame.size()));
    into.Write(std::string_view(length.data(), packetSizeLength));
    into.Write(frame);
}

namespace ByteHelper {

// The reverse order of WriteBigEndian: 0x01020304 is stored as 04 03 02 01.
void WriteTo(std::span<char> bytes, int offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>(value >> (8 * i) & 0xFF);
    }
}

void WriteTo(std::span<char> bytes, int offset, std::uint16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8 & 0xFF);
}

std::string ToHex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    // The unsigned type keeps both indexes within 0 to 15; 0xAF gives Digits[10] and Digits[15].
    for (const unsigned char byte : bytes) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0xF];
    }
    return text;
}

}  // namespace ByteHelper
}  // namespace r47::im
