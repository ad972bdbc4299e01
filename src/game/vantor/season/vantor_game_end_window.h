// The end of a match for the player's camp: victory or defeat, the camp's banner, and the seconds
// until the player is taken off the war map; when the server allows it he may stay and watch.
#pragma once

#include "core/bindable_property.h"
#include "net/wire/tripartite.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Label;
class SkeletonGraphic;

class VantorGameEndWindow : public WindowBase {
public:
    // The camps' words in the banner's animations, for camps 0, 1 and 2.
    static constexpr std::string_view CampWords[] = {"wei", "shu", "wu"};

    Handle<Node> exitBtn;
    Handle<Node> watchBtn;
    Handle<Label> exitTime;
    Handle<Node> win;
    Handle<Node> lose;
    Handle<SkeletonGraphic> banner;
    Ref<wire::KC_HeroesWarEndPanel> data;
    std::int64_t startOpenTime = 0;
    bool timming = false;
    std::optional<BindableProperty<int>> timeCountDown;

    static void OpenWindow(int kingdom, const Ref<wire::KC_HeroesWarEndPanel>& data);
    Task<> Open(int kingdom, Ref<wire::KC_HeroesWarEndPanel> data);
    // The banner's loop for the camp and the outcome in the player's language; its intro is the
    // same name after "pre_".
    static std::string BannerAnimation(int kingdom, bool isWin, int language);
    void OnExtiClick() { Exit(); }
    void OnWatchClick() { FinishWindow(); }
    void Exit();

private:
    void Update() override;
    void UpdateTime();
    void PlayBanner(int kingdom);

    bool countShown_ = false;
};

}  // namespace r47
