// Moves a message into and out of a frame. A range outside the buffer throws a RangeError.
#pragma once

#include "net/record.h"

namespace r47::ProtobufMessageExtension {

// `msgLength` is the message's CalculateSize; `offset` advances by it.
void WriteMessage(std::span<char> buffer, int& offset, MessageView message, int msgLength);

// Decodes into a new object and advances `offset`. For an id that gives no object it gives none and
// leaves `offset` alone. Throws a DecodeError for a malformed body.
AnyMessage ReadMessage(std::string_view buffer, MsgId msgId, int& offset, int msgLength);

}  // namespace r47::ProtobufMessageExtension
