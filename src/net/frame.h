// The frames of the game-server protocol, the same in both directions: a 4-byte length that counts
// the whole frame, a 2-byte message id, and the encoded message. Numbers are big-endian.
#pragma once

#include "base/base.h"
#include "net/record.h"

namespace r47 {

constexpr int HeaderBytesCount = 4;
constexpr int MinFrameSize = HeaderBytesCount + sizeof(MsgId);
constexpr int MaxBufferSize = 102400;

std::string MakeFrame(MsgId msgId, MessageView message);

// A frame declares a length that cannot be; nothing after it in the stream can be trusted.
class BadFrameLength : public FormatError {
public:
    using FormatError::FormatError;
};

// Cuts a stream back into frames.
class TCPSocketBuffer {
public:
    explicit TCPSocketBuffer(std::string tag) : tag_(std::move(tag)) {}

    // Where the next bytes are to be received; never empty.
    std::span<char> Available() { return std::span(buffer_).subspan(held_); }

    // Hands on the id and body of each frame that is now whole. Throws a BadFrameLength.
    void OnBufferChanged(int dataCopied, FunctionRef<void(std::string_view)> consume);

private:
    void CheckLength(int length) const;

    std::string tag_;
    std::string buffer_ = std::string(MaxBufferSize, 0);
    int held_ = 0;
};

}  // namespace r47
