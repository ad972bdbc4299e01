// The frames of the chat-report connection: a big-endian length that does not count itself, then a
// 2-byte opcode, a 4-byte serial and the message. Bytes wait in chunked queues on either side.
#pragma once

#include <array>
#include <deque>
#include <memory>

#include "base/base.h"

namespace r47::im {

// Places within a frame after its length field, and the widths that the length field may have.
namespace Packet {
constexpr int OpcodeIndex = 0;
constexpr int SerialIndex = 2;
constexpr int MessageIndex = 6;
constexpr int PacketSizeLength2 = 2;
constexpr int PacketSizeLength4 = 4;
constexpr int MinPacketSize = 2;
// The largest length value that each width carries, both ways.
constexpr int MaxPacketSize4 = 0xFFFF0;
constexpr int MaxPacketSize2 = 0xFFFF;
}  // namespace Packet

class FrameError : public Error {
public:
    using Error::Error;
};

// A queue of bytes in chunks of ChunkSize. Chunks that have been read to their end are kept for
// the next writes, so a queue holds as much memory as its largest backlog.
class CircularBuffer {
public:
    static constexpr int ChunkSize = 8192;
    using Chunk = std::array<char, ChunkSize>;

    CircularBuffer();

    std::int64_t Length() const;

    void AddLast();
    void RemoveFirst();
    // The oldest chunk and the newest; either adds one first when none is in use.
    Chunk& First();
    Chunk& Last();

    void Write(std::string_view bytes);
    // Takes up to `count` bytes into `into` at `offset`; gives how many it took.
    int Read(std::span<char> into, int offset, int count);
    // Takes exactly `count` bytes onto the end of `into`.
    void Read(std::string& into, int count);
    // Forgets what it holds.
    void Clear();

    // The write place in the newest chunk, and the read place in the oldest.
    int LastIndex = 0;
    int FirstIndex = 0;

private:
    std::deque<std::unique_ptr<Chunk>> bufferQueue_;
    std::deque<std::unique_ptr<Chunk>> bufferCache_;
};

enum class ParserState { PacketSize = 0, PacketBody = 1 };

// Cuts the bytes of a receive queue into frames, one at a time, into a stream that it reuses.
class PacketParser {
public:
    PacketParser(int packetSizeLength, CircularBuffer& buffer);

    // True while a whole frame waits to be taken; reads nothing more until it is. Throws a
    // FrameError for a length that no frame may have, once its field has been read.
    bool Parse();
    // The frame without its length field. It stays valid until the next Parse that reads one.
    std::string_view GetPacket();
    // Back to waiting for a length field, as on a new connection.
    void Reset();

private:
    CircularBuffer& buffer_;
    std::string memoryStream_;
    int packetSize_ = 0;
    ParserState state_ = ParserState::PacketSize;
    bool isOK_ = false;
    int packetSizeLength_;
};

// Puts a frame's length field, in the given width, and then the frame, at the end of `into`.
// Throws a FrameError, and queues nothing, for a frame too long for the width.
void WriteFrame(int packetSizeLength, std::string_view frame, CircularBuffer& into);

namespace ByteHelper {

// Stores the value's bytes at `offset`, the least significant first.
void WriteTo(std::span<char> bytes, int offset, std::uint32_t value);
void WriteTo(std::span<char> bytes, int offset, std::uint16_t value);
// Two upper-case hexadecimal digits a byte.
std::string ToHex(std::string_view bytes);

}  // namespace ByteHelper

// Big-endian numbers in a frame's header.
std::uint32_t ReadBigEndian(std::string_view bytes, int offset, int width);
void WriteBigEndian(std::span<char> bytes, int offset, int width, std::uint32_t value);

}  // namespace r47::im
