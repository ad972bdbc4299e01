// A frame animation of the world map: the frames are sprites of the map's container named after a
// prefix, the animation's number and a two-digit frame number ("Monster_10001", "Monster_10002"…),
// shown one after another on a sprite of the map, a new one every `waitFPS` + 1 frames, in a loop.
#pragma once

#include "engine/render/sprite.h"

namespace r47 {

struct CellSprite;

// The map's own, apart from the flip-books of the common library.
namespace world {

class SpriteAnimation {
public:
    enum class AnimationType { Monster = 0, SceneEffect = 1 };
    static constexpr int MostFrames = 20;

    // "Monster_", "Effect_", or nothing for another type.
    static std::string_view Prefix(AnimationType type);

    explicit SpriteAnimation(CellSprite* target = nullptr,
                             AnimationType type = AnimationType::Monster)
        : tartgetImage(target), playType(type) {}
    SpriteAnimation(const SpriteAnimation&) = delete;
    SpriteAnimation& operator=(const SpriteAnimation&) = delete;

    // The frames of animation `index`: 01 up to the first that the container lacks.
    void Init(int index);
    void SetIndex() { Init(index); }
    // Shows frame 0 unless it plays already, and plays.
    void Play();
    // The frame shown stays.
    void Stop() { isPlaying = false; }
    void SetImage(int frame);
    void NextImage();
    // Whether there are frames; without, it stops and says so.
    bool CheckSpritesCount();
    // Once a frame while it is shown.
    void Update();

    // The frame shown, or null before the first.
    const Ref<Sprite>& Shown() const { return shown_; }
    int CurrentIndex() const { return currentIndex_; }

    // Where the frames are shown; none keeps them in `Shown` alone.
    CellSprite* tartgetImage = nullptr;
    List<Ref<Sprite>> sprites;
    int waitFPS = 7;
    // Not read: the animation always loops, whatever the count.
    int animationCount = 8;
    AnimationType playType = AnimationType::Monster;
    bool isPlaying = false;
    bool loop = true;
    int index = 0;

private:
    Ref<Sprite> shown_;
    bool started_ = false;
    int countDown_ = 0;
    int currentIndex_ = 0;
};

// The fight at a march's end carries it; it has nothing of its own.
class ArmyEffect {};

}  // namespace world
}  // namespace r47
