// A sound, decoded whole into the one format that is played.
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
    explicit AudioClip(std::vector<std::int16_t> samples) : samples(std::move(samples)) {}

    // The sound of any media file; null when it has none. Throws a FormatError.
    static Ref<AudioClip> Decode(std::string_view bytes);

    // In seconds.
    float Length() const { return static_cast<float>(samples.size()) / (SampleRate * Channels); }

    const std::vector<std::int16_t> samples;
};

}  // namespace r47
