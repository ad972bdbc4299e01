/*
 * Checks a message's slice of the buffer before encoding into it or decoding from it, and moves
 * the caller's offset only once that has succeeded.
 */
#include "net/protobuf_message_extension.h"

#include "base/format.h"
#include "net/codec.h"
#include "net/message_hub.h"

namespace r47::ProtobufMessageExtension {
namespace {

void CheckRange(std::size_t size, int offset, int length) {
    // The signs come first, since a negative offset would turn huge as a size_t. Offset 4 with
    // length 8 fits 12 bytes, not 11.
    if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) + length > size) {
        throw RangeError(
            Format("{0} bytes from offset {1} are outside a buffer of {2}", length, offset, size));
    }
}

}  // namespace

void WriteMessage(std::span<char> buffer, int& offset, MessageView message, int msgLength) {
    CheckRange(buffer.size(), offset, msgLength);
    WriteTo(message, buffer.subspan(offset, msgLength));
    offset += msgLength;
}

AnyMessage ReadMessage(std::string_view buffer, MsgId msgId, int& offset, int msgLength) {
    CheckRange(buffer.size(), offset, msgLength);
    AnyMessage message = MessageHub::CreateMessage(msgId);
    if (message) {
        MergeFrom(message.Type(), message.Data(), buffer.substr(offset, msgLength));
        offset += msgLength;
    }
    return message;
}

}  // namespace r47::ProtobufMessageExtension
