// Decodes the sound or the pictures of a media file in memory, frame by frame.
#pragma once

#include <memory>
#include <string_view>

struct AVFrame;

namespace r47 {

// A file that is damaged, or of a kind that we do not play, throws a FormatError.
class MediaStream {
public:
    enum class Kind { Sound, Pictures };

    // The bytes must outlive the stream.
    MediaStream(std::string_view bytes, Kind kind);
    ~MediaStream();

    // False when the file is in order but has no stream of this kind.
    bool Exists() const;
    // Of the whole file, in seconds.
    double Duration() const;

    // Null at the end; valid until the next call.
    const AVFrame* NextFrame();
    // When the frame last given is due, in seconds from the start.
    double FrameTime() const;

private:
    struct State;

    std::unique_ptr<State> state_;
};

}  // namespace r47
