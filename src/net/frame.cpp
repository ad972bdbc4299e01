/*
 * Builds outgoing frames and cuts received bytes back into frames. The receiver puts bytes into
 * Available, then reports their number to OnBufferChanged, which hands on each whole frame and
 * keeps the remainder. The length in a header counts the header itself, on both sides.
 */
#include "net/frame.h"

#include <cstring>

#include "net/codec.h"
#include "net/net_buffer_extension.h"
#include "net/protobuf_message_extension.h"

namespace r47 {

std::string MakeFrame(MsgId msgId, MessageView message) {
    const int size = CalculateSize(message);
    std::string frame(MinFrameSize + size, 0);
    int offset = 0;
    NetBufferExtension::WriteInt32(frame, offset, MinFrameSize + size);
    NetBufferExtension::WriteInt16(frame, offset, msgId);
    ProtobufMessageExtension::WriteMessage(frame, offset, message, size);
    return frame;
}

void TCPSocketBuffer::OnBufferChanged(int dataCopied, FunctionRef<void(std::string_view)> consume) {
    std::string_view rest = std::string_view(buffer_).substr(0, held_ + dataCopied);
    while (rest.size() >= HeaderBytesCount) {
        int offset = 0;
        const int length = NetBufferExtension::ReadInt32(rest, offset);
        // Checked before waiting for the rest: a frame longer than the buffer could never become
        // whole.
        CheckLength(length);
        if (length > std::ssize(rest)) {
            break;
        }
        consume(rest.substr(offset, length - offset));
        rest.remove_prefix(length);
    }
    // An unfinished frame moves to the front, where the next bytes join it; the ranges may
    // overlap, hence memmove.
    std::memmove(buffer_.data(), rest.data(), rest.size());
    held_ = static_cast<int>(rest.size());
}

void TCPSocketBuffer::CheckLength(int length) const {
    if (length > MaxBufferSize) {
        throw BadFrameLength(
            Format("One packet overflow, tag:{0}, size: {1} / {2}", tag_, length, MaxBufferSize));
    }
    if (length < MinFrameSize) {
        throw BadFrameLength(Format("One packet too short, tag:{0}, size: {1}", tag_, length));
    }
}

}  // namespace r47
