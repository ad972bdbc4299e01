/*
 * Plays a list of sprites as a flip-book. Start sets the frame time and whether it plays, Update
 * moves curFrame_ on by one when enough time has passed, and the subclasses decide in SetSprite
 * where the picture goes. FrameOffset is added only for display, so curFrame_ alone decides when a
 * run without Loop ends.
 */
#include "core/components/sprite_animation.h"

#include "engine/canvas/image.h"
#include "engine/math/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

// The second remainder brings negative frames into range: of 5 frames, -1 gives 4 and 5 gives 0.
// The count must not be 0.
int Wrap(int frame, int count) { return (frame % count + count) % count; }

}  // namespace

R47_COMPONENT(SpriteAnimation, Component,
              Fields(FPS, SpriteFrames, IsPlaying, Foward, AutoPlay, Loop, RandomFrameOffset,
                     FrameOffset),
              Methods(Sort, Play, PlayReverse, Pause, Resume, Stop, Rewind));
R47_COMPONENT(Sprite2DAnimation, SpriteAnimation);
R47_COMPONENT(ImageSpriteAnimation, SpriteAnimation, Fields(nativeSize));

void SpriteAnimation::Sort() {
    SpriteFrames.SortBy([](const Ref<Sprite>& sprite) { return sprite->name; });
}

void SpriteAnimation::Play() { IsPlaying = Foward = true; }

void SpriteAnimation::PlayReverse() {
    IsPlaying = true;
    Foward = false;
}

void SpriteAnimation::Stop() {
    curFrame_ = 0;
    SetSprite(0);
    Pause();
}

void SpriteAnimation::Rewind() {
    Stop();
    Play();
}

void SpriteAnimation::Start() {
    // Worked out once, so a later change of FPS alone does not alter the speed.
    FrameTime = 1 / FPS;
    if (RandomFrameOffset != 0) {
        FrameOffset = Random::Range(0, RandomFrameOffset);
    }
    AutoPlay ? Play() : Pause();
}

void SpriteAnimation::Update() {
    if (!IsPlaying || FrameCount() == 0) {
        return;
    }
    delta_ += Time::DeltaTime();
    if (delta_ <= FrameTime) {
        return;
    }
    // Time beyond FrameTime is dropped and one update moves at most one frame, so a low frame rate
    // slows the animation instead of skipping sprites.
    delta_ = 0;
    // The clamp allows one place past either end, where a run without Loop pauses with its last
    // sprite still shown. Play from past the last frame pauses again at the next step, while
    // Rewind starts over.
    curFrame_ = Clamp(curFrame_ + (Foward ? 1 : -1), -1, FrameCount());
    if (!Loop && !SpriteFrames.HasIndex(curFrame_)) {
        Pause();
        return;
    }
    curFrame_ = Wrap(curFrame_, FrameCount());
    SetSprite(Wrap(FrameOffset + curFrame_, FrameCount()));
}

void Sprite2DAnimation::SetSprite(int index) {
    node()->GetComponent<SpriteRenderer>()->sprite = SpriteFrames[index];
}

void ImageSpriteAnimation::SetSprite(int index) {
    const Handle<Image> image = node()->GetComponent<Image>();
    image->SetSprite(SpriteFrames[index]);
    if (nativeSize) {
        image->SetNativeSize();
    }
}

}  // namespace r47
