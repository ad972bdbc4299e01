// Plays a video clip, with its sound, onto a raw image. It follows real time, not game time.
#pragma once

#include "engine/canvas/image.h"
#include "engine/video/video_clip.h"

namespace r47 {

class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // Starts `clip` from its beginning, unless one is playing. Does nothing without a clip, or
    // unless the player is active and enabled.
    void Play();
    // The last picture stays on the target.
    void Stop();
    bool IsPlaying() const;

    Ref<VideoClip> clip;
    Handle<RawImage> target;
    // Raised when the clip has run out, or turns out to be damaged; not by Stop.
    Event<> onEnded;

protected:
    void OnDisable() override { Stop(); }

private:
    class Playback;

    void Update() override;

    Ref<Playback> playback_;
};

}  // namespace r47
