// Plays a video over the whole screen, with a button to skip it and a fade to black.
#pragma once

#include "engine/scene/node.h"

namespace r47 {

class RawImage;
class VideoClip;
class VideoPlayer;

class CGPlayer : public Component {
public:
    Handle<RawImage> Img;
    Handle<VideoPlayer> Player;
    Handle<Node> Skip;
    float fadingTime = 1;
    float SkipShowTime = 2;

    // Ends after the fade, with the player hidden.
    Task<> StartPlay(Ref<VideoClip> clip, bool unload);
    // `res` is a built-in resource.
    Task<> StartPlay(std::string res, bool unload);

    void OnClickSkip();

private:
    void ShowSkip();

    bool isOver_ = false;
};

}  // namespace r47
