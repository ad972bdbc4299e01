// Flip-book animations: of a sprite renderer in the world, and of an image in a canvas.
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/node.h"

namespace r47 {

class SpriteAnimation : public Component {
public:
    int FrameCount() const { return SpriteFrames.Count(); }
    // Orders the frames by name.
    void Sort();

    // These go on from the present frame.
    void Play();
    void PlayReverse();
    void Pause() { IsPlaying = false; }
    void Resume() { IsPlaying = true; }
    // These go back to the first.
    void Stop();
    void Rewind();

    virtual void SetSprite(int /*index*/) {}

    float FPS = 5;
    List<Ref<Sprite>> SpriteFrames;
    bool IsPlaying = false;
    bool Foward = true;
    // Decides, when the component starts, whether it plays.
    bool AutoPlay = false;
    bool Loop = false;
    // Keeps copies out of step: when it is not 0, FrameOffset is drawn from below it.
    int RandomFrameOffset = 0;
    int FrameOffset = 0;
    float FrameTime = 0;

protected:
    void Start() override;

private:
    void Update() override;

    int curFrame_ = 0;
    float delta_ = 0;
};

class Sprite2DAnimation : public SpriteAnimation {
public:
    void SetSprite(int index) override;
};

class ImageSpriteAnimation : public SpriteAnimation {
public:
    void SetSprite(int index) override;

    // Gives the image each frame's own size.
    bool nativeSize = false;
};

}  // namespace r47
