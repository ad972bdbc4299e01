/*
 * Reads and writes big-endian numbers of one, two or four bytes at a running offset. Reads and
 * writes alike pass through the range check in ReadBytes, so a buffer must have its full size
 * beforehand, as writing does not extend it. A failed check leaves both the buffer and the offset
 * as they were.
 */
#include "net/net_buffer_extension.h"

namespace r47::NetBufferExtension {
namespace {

void WriteNumber(std::string& buffer, int& offset, std::uint32_t value, int size) {
    std::string bytes;
    // The highest byte goes first: 0x1234 in two bytes takes the shifts 8 and 0 and gives 12 34.
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) {
        bytes += static_cast<char>(value >> shift);
    }
    WriteBytes(buffer, offset, bytes);
}

std::uint32_t ReadNumber(std::string_view buffer, int& offset, int size) {
    std::uint32_t value = 0;
    // Unsigned, so that a byte above 0x7F does not spread its sign over the higher bits. FF FE
    // gives 65534, which ReadInt16 then turns into -2.
    for (const unsigned char byte : ReadBytes(buffer, offset, size)) {
        value = value << 8 | byte;
    }
    return value;
}

}  // namespace

void WriteByte(std::string& buffer, int& offset, std::uint8_t value) {
    WriteNumber(buffer, offset, value, 1);
}

void WriteInt16(std::string& buffer, int& offset, std::int16_t value) {
    WriteNumber(buffer, offset, value, 2);
}

void WriteInt32(std::string& buffer, int& offset, std::int32_t value) {
    WriteNumber(buffer, offset, value, 4);
}

void WriteBytes(std::string& buffer, int& offset, std::string_view data) {
    const int start = offset;
    // Called for its range check and to advance the offset; the bytes it returns are not needed.
    ReadBytes(buffer, offset, static_cast<int>(data.size()));
    buffer.replace(start, data.size(), data);
}

std::uint8_t ReadByte(std::string_view buffer, int& offset) {
    return static_cast<std::uint8_t>(ReadNumber(buffer, offset, 1));
}

std::int16_t ReadInt16(std::string_view buffer, int& offset) {
    return static_cast<std::int16_t>(ReadNumber(buffer, offset, 2));
}

std::int32_t ReadInt32(std::string_view buffer, int& offset) {
    return static_cast<std::int32_t>(ReadNumber(buffer, offset, 4));
}

std::string_view ReadBytes(std::string_view buffer, int& offset, int length) {
    // Subtracting avoids an overflow of offset + length. From offset 8 in a buffer of 10, two
    // bytes fit and three throw.
    if (offset < 0 || length < 0 || length > std::ssize(buffer) - offset) {
        throw RangeError(Format("{0} bytes from offset {1} are outside a buffer of {2}", length,
                                offset, buffer.size()));
    }
    // The result points into the buffer and is valid only as long as that is.
    return buffer.substr(std::exchange(offset, offset + length), length);
}

std::string ReadString(std::string_view buffer, int& offset, int length) {
    List<std::string> pairs;
    for (const unsigned char byte : ReadBytes(buffer, offset, length)) {
        pairs.Add(ToString(byte, "X2"));
    }
    return Join("-", pairs);
}

}  // namespace r47::NetBufferExtension
