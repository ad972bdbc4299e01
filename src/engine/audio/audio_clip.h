// A sound in the one format that is played. One of a file is decoded whole when it is first played
// so, and kept; music may instead be streamed from the file, which is then never decoded here.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/asset.h"

namespace r47 {

class AudioClip : public Asset {
public:
    static constexpr int SampleRate = 44100;
    static constexpr int Channels = 2;

    // Left and right samples in turn.
    explicit AudioClip(std::vector<std::int16_t> samples) : samples_(std::move(samples)) {}
    // For Open.
    AudioClip(Ref<FileReader> file, float length) : file_(std::move(file)), length_(length) {}

    // The sound of any media file, decoded whole; null when it has none. Throws a FormatError.
    static Ref<AudioClip> Decode(std::string_view bytes);
    // The same, but it only checks the file and keeps `file` to read it again when it is played.
    static Ref<AudioClip> Open(std::string_view bytes, Ref<FileReader> file);

    // In seconds.
    float Length() const;
    // Decoded on the first call. A file that can no longer be read or decoded gives none, and is
    // logged once.
    const std::vector<std::int16_t>& Samples() const;
    bool HoldsSamples() const { return samples_.has_value(); }
    // What reads the file again; null for a clip made of samples.
    const Ref<FileReader>& File() const { return file_; }

private:
    Ref<FileReader> file_;
    float length_ = 0;
    mutable std::optional<std::vector<std::int16_t>> samples_;
};

}  // namespace r47
