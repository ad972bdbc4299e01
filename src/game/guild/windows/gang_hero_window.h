// A guild quest's call for a hero: the lord picks one of his idle heroes and sends him to help.
#pragma once

#include "game/common/heroes/hero.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Button;
class HeroShowView;
class Label;
class Toggle;
class ToggleGroup;

class EnemyHeroItem : public UIGridItemBase {
public:
    using UIGridItemBase::ShowData;
    void ShowData(const Ref<Hero>& shown, Action<Ref<Hero>> onSelect);
    void Select(bool b);

    Handle<HeroShowView> show;
    Handle<Toggle> toggle;
    Ref<Hero> hero;
    Action<Ref<Hero>> OnSelect;

protected:
    void OnEnable() override;
};

class GangHeroWindow : public WindowBase {
public:
    struct TransformData {
        Handle<Button> submitBtn;
        Handle<Label> title;
        Handle<Label> content;
        Handle<Node> noObj;
        Handle<UIGridCount> count;
        Handle<ToggleGroup> group;
    };

    void DynamicCall(const List<std::string>& param) override;
    void SetItems(const List<Ref<Hero>>& datas);
    void OnHeroChange(const Ref<Hero>& chosen);
    void OnHeroInfoChange(const Ref<Hero>& changed);
    void SubmitBtn();
    // True from the server finishes the window.
    Task<> Submit(int heroId);
    void CloseBtn() { FinishWindow(); }

    TransformData data;
    int questId = 0;
    Ref<Hero> hero;

protected:
    void DoEnable() override;
};

}  // namespace r47
