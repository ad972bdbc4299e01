/*
 * Decodes a clip's pictures against the real-time clock and copies them into a texture, while a
 * voice plays its sound. Play creates a Playback that holds the state of one run, Update advances
 * it once a frame, and dropping it ends the run. Whether a Playback exists is the player's whole
 * notion of playing.
 */
#include "engine/video/video_player.h"

#include <cstring>

#include "engine/audio/media_library.h"
#include "engine/audio/media_stream.h"
#include "engine/audio/voice.h"
#include "engine/render/texture.h"
#include "engine/scene/time.h"

namespace r47 {

class VideoPlayer::Playback {
public:
    explicit Playback(const Ref<VideoClip>& clip)
        : picture(New<Texture>(clip->Size().x, clip->Size().y)),
          clip_(clip),
          stream_(clip->Bytes(), MediaStream::Kind::Pictures),
          next_(stream_.NextFrame()) {
        // Guarded apart from the pictures, so a clip whose sound cannot be decoded still plays,
        // silently.
        Guard(clip->name, [&] {
            const Ref<AudioClip> sound = AudioClip::Decode(clip->Bytes());
            sound_ = sound ? New<Voice>(sound, false, 1) : nullptr;
        });
        // Taken last, so that the time spent decoding the sound does not count as playing time.
        startedAt_ = Time::RealtimeSinceStartup();
    }

    ~Playback() {
        Media().av_frame_free(&due_);
        Media().av_frame_free(&converted_);
        Media().sws_freeContext(converter_);
    }

    // Shows the latest picture that is due, and tells whether the clip goes on.
    bool Advance() {
        const double now = Time::RealtimeSinceStartup() - startedAt_;
        // Pictures that are already late are skipped unconverted: with pictures at 0.00, 0.04 and
        // 0.08 seconds and `now` at 0.09, just the last is shown.
        for (; next_ && stream_.FrameTime() <= now; next_ = stream_.NextFrame()) {
            Media().av_frame_unref(due_);
            // A reference of its own keeps the picture's buffers alive when the stream moves on.
            Media().av_frame_ref(due_, next_);
        }
        if (due_->data[0]) {
            Show(*due_);
            Media().av_frame_unref(due_);
        }
        // The last picture stays up until the clip's length has passed, even though no further one
        // follows.
        return next_ || now < clip_->Length();
    }

    const std::string& ClipName() const { return clip_->name; }

    const Ref<Texture> picture;

private:
    void Show(const AVFrame& frame) {
        const int width = picture->Width();
        const int height = picture->Height();
        // Reuses the converter while sizes and format stay the same, and replaces it when a frame
        // differs.
        converter_ = Media().sws_getCachedContext(
            converter_, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), width,
            height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        // The converter writes past the ends of rows, so it gets a padded frame of its own.
        if (!converter_ || Media().sws_scale_frame(converter_, converted_, &frame) < 0) {
            throw FormatError("its pictures cannot be converted");
        }
        const std::size_t rowSize = width * sizeof(Rgba);
        std::uint8_t* row = picture->EditBytes().data();
        // The texture takes its bottom row first, so the rows are copied in reverse. The source
        // steps by `linesize`, which may be longer than a row of pixels.
        for (int y = height - 1; y >= 0; --y, row += rowSize) {
            std::memcpy(row, converted_->data[0] + y * converted_->linesize[0], rowSize);
        }
    }

    Ref<VideoClip> clip_;
    MediaStream stream_;
    const AVFrame* next_;
    AVFrame* due_ = Media().av_frame_alloc();
    AVFrame* converted_ = Media().av_frame_alloc();
    SwsContext* converter_ = nullptr;
    Ref<Voice> sound_;
    double startedAt_ = 0;
};

R47_COMPONENT(VideoPlayer, Component, Fields(clip, target, onEnded),
              Methods(Play, Stop, IsPlaying));

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Play() {
    if (playback_ || !clip || !IsActiveAndEnabled()) {
        return;
    }
    playback_ = New<Playback>(clip);
    if (target) {
        target->SetTexture(playback_->picture);
    }
    // Puts the first picture up at once instead of a frame later.
    Update();
}

void VideoPlayer::Stop() { playback_ = nullptr; }

bool VideoPlayer::IsPlaying() const { return playback_ != nullptr; }

void VideoPlayer::Update() {
    if (!playback_) {
        return;
    }
    // Stays false if Advance throws, so a damaged clip ends like a finished one.
    bool goesOn = false;
    Guard(playback_->ClipName(), [&] { goesOn = playback_->Advance(); });
    if (!goesOn) {
        // Stopping comes before the event, so that a handler can call Play again; Play does
        // nothing while a playback exists.
        Stop();
        onEnded.Invoke();
    }
}

}  // namespace r47
