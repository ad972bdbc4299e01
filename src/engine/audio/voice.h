// One playing of a clip. It keeps its time by the real clock, so it runs and ends in the same way
// whether or not there is a device to hear it on. On the manual clock no device is opened.
#pragma once

#include "engine/audio/audio_clip.h"

namespace r47 {

class Voice final : public Object {
public:
    // Starts at once, and is cut off when it is freed. A streamed voice reads its clip's file a
    // part at a time rather than decode it whole, as music does; of those, only the one started
    // last sounds. A clip without a file, or one whose file cannot be streamed, plays decoded.
    Voice(const Ref<AudioClip>& clip, bool loop, float volume, bool streamed = false);
    ~Voice() override;

    // Seconds into the clip.
    float Position() const;
    bool HasEnded() const { return !loop_ && Elapsed() >= length_; }
    // A looping voice never ends by itself.
    bool Loops() const { return loop_; }
    bool IsPaused() const { return pausedAt_.has_value(); }

    void Pause();
    void Resume();
    // From 0 to 1.
    void SetVolume(float volume);

private:
    double Elapsed() const;

    float length_ = 0;
    bool loop_;
    double startedAt_ = 0;
    std::optional<double> pausedAt_;
};

}  // namespace r47
