// Big-endian values in a byte buffer. Each advances `offset`, and throws a RangeError at the end.
#pragma once

#include "base/base.h"

namespace r47::NetBufferExtension {

void WriteByte(std::string& buffer, int& offset, std::uint8_t value);
void WriteInt16(std::string& buffer, int& offset, std::int16_t value);
void WriteInt32(std::string& buffer, int& offset, std::int32_t value);
void WriteBytes(std::string& buffer, int& offset, std::string_view data);

std::uint8_t ReadByte(std::string_view buffer, int& offset);
std::int16_t ReadInt16(std::string_view buffer, int& offset);
std::int32_t ReadInt32(std::string_view buffer, int& offset);
std::string_view ReadBytes(std::string_view buffer, int& offset, int length);
// In hexadecimal, as "0A-FF".
std::string ReadString(std::string_view buffer, int& offset, int length);

}  // namespace r47::NetBufferExtension
