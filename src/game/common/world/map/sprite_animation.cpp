/*
 * Loads the numbered frames of an animation and steps through them on a target sprite, counting
 * calls of Update rather than time. Init has to come before Play, since without frames there is
 * nothing to show and an error is logged.
 */
#include "game/common/world/map/sprite_animation.h"

#include "game/common/world/map/world_map_item.h"
#include "game/common/world/map_sprites.h"

namespace r47::world {

std::string_view SpriteAnimation::Prefix(AnimationType type) {
    switch (type) {
    case AnimationType::Monster:
        return "Monster_";
    case AnimationType::SceneEffect:
        return "Effect_";
    }
    return "";
}

void SpriteAnimation::Init(int animation) {
    index = animation;
    sprites.Clear();
    // The first missing number ends the list: animation 100 with sprites 10001, 10002 and 10004
    // gets two frames.
    for (int frame = 1; frame <= MostFrames; ++frame) {
        const Ref<Sprite> sprite =
            GetSpriteInAtlas::Named(Format("{0}{1}{2:00}", Prefix(playType), animation, frame));
        if (!sprite) {
            break;
        }
        sprites.Add(sprite);
    }
}

void SpriteAnimation::Play() {
    if (!isPlaying) {
        SetImage(0);
    }
    isPlaying = true;
}

bool SpriteAnimation::CheckSpritesCount() {
    if (!sprites.IsEmpty()) {
        return true;
    }
    isPlaying = false;
    Log::Error("Data Error 待播放库为空");
    return false;
}

void SpriteAnimation::SetImage(int frame) {
    if (!CheckSpritesCount() || frame < 0 || frame >= sprites.Count()) {
        return;
    }
    shown_ = sprites[frame];
    if (tartgetImage) {
        tartgetImage->sprite = shown_;
    }
}

void SpriteAnimation::NextImage() {
    if (!CheckSpritesCount()) {
        return;
    }
    // The remainder closes the loop and keeps the index in range after Init loads a shorter set: 5
    // with 4 frames goes to 2.
    currentIndex_ = (currentIndex_ + 1) % sprites.Count();
    SetImage(currentIndex_);
}

void SpriteAnimation::Update() {
    if (!started_) {
        started_ = true;
        countDown_ = waitFPS;
        currentIndex_ = 0;
    }
    if (!isPlaying) {
        return;
    }
    // With waitFPS at 7, seven calls count down and the eighth changes the frame. A stop freezes
    // the count, so the rest of the wait follows on resuming.
    if (countDown_ != 0) {
        --countDown_;
        return;
    }
    countDown_ = waitFPS;
    NextImage();
}

}  // namespace r47::world
