// What the first god star would give a hero in trials: each attribute now and after it.
#pragma once

#include "game/heroes/windows/hero_awaken_view.h"
#include "ui/framework/window_base.h"

namespace r47 {

class HeroAwakenAddWindow : public WindowBase {
public:
    Handle<HeroAwakenAttrItem> item;

    void ShowUI(const Ref<Hero>& hero);
    void OnClose() { FinishWindow(); }
    static List<AwakenAddData> Changes(Hero& hero);

private:
    std::optional<GamePool<HeroAwakenAttrItem>> pool_;
    List<Handle<HeroAwakenAttrItem>> shown_;
};

}  // namespace r47
