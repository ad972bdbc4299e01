/*
 * Runs one clip as a single task: show, play, wait, fade, hide. The wait watches only isOver_,
 * which the video's end and the skip button both set, so either way out goes through the same stop
 * and fade.
 */
#include "app/cg_player.h"

#include "core/timer.h"
#include "engine/animation/tween.h"
#include "engine/assets/resources.h"
#include "engine/scene/wait.h"
#include "engine/video/video_player.h"

namespace r47 {

R47_COMPONENT(CGPlayer, Component, Fields(Img, Player, Skip, fadingTime, SkipShowTime),
              Methods(OnClickSkip));

Task<> CGPlayer::StartPlay(Ref<VideoClip> clip, bool unload) {
    Log::Info("CG Play Start");
    SetActive(true);
    // Without a clip no end event can be counted on, so the flag starts as true and the wait below
    // passes straight to the fade.
    isOver_ = !clip;
    Player->clip = clip;
    Player->onEnded.Add(WhileEnabled(), [this] { isOver_ = true; });
    Player->Play();
    Timer::DelayAction(SkipShowTime, {WhileEnabled(), [this] { ShowSkip(); }});
    co_await Wait::Until({this, [this] { return isOver_; }});

    Log::Info("CG Play End");
    Player->Stop();
    co_await Tweens::Tint(Img, Colors::Black, fadingTime);
    Log::Info("CG Fade End");
    SetActive(false);
    // The player drops its reference before the clip is unloaded, so it is not left pointing at a
    // released resource.
    if (unload && clip) {
        Player->clip = nullptr;
        Resources::Unload(clip);
    }
}

Task<> CGPlayer::StartPlay(std::string res, bool unload) {
    co_await StartPlay(Resources::Load<VideoClip>(res), unload);
}

void CGPlayer::OnClickSkip() {
    Skip->SetActive(false);
    isOver_ = true;
}

void CGPlayer::ShowSkip() {
    // A clip shorter than the delay would start over in the middle of its fade.
    if (isOver_) {
        return;
    }
    Skip->SetActive(true);
    // If playback is not running by the time the button appears, it is started once more.
    if (!Player->IsPlaying()) {
        Log::Warning("!Player.isPlaying");
        Player->Play();
    }
}

}  // namespace r47
