// One hero of the handbook, owned or not: his figure, his trait icons, his power and, for an owned
// hero, his state with the time it has left; the attributes on the right, and his biography.
#pragma once

#include "game/common/heroes/hero_handbook_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class AnimatableText;
class HeroBaseAttributHaveHeroView;
class HeroBaseAttributView;
class HeroStateAndObjectsToShowProfile;
class Image;
class Label;
class HeroPage;
class RenderTextureTool;
class UIToggleGroup;

class HeroHandbookDetail : public WindowBase {
public:
    Handle<r47::RenderTextureTool> RenderTextureTool;
    Handle<Node> RighyViewsParentTran;
    Handle<UIToggleGroup> toggleGroup;
    Handle<Image> TraitImgMod;
    Handle<HeroBaseAttributView> property_base;
    Handle<HeroBaseAttributHaveHeroView> property_have;
    Handle<AnimatableText> text_power;
    Handle<Node> obj_state;
    Handle<Label> text_state;
    Ref<HeroStateAndObjectsToShowProfile> HeroStateAndStateNameProfile;
    Handle<Node> tipMsgPanel;
    Handle<Label> tipMsgPanelText;
    Handle<Label> tipMsgPanelTitleText;

    Ref<HeroHandbookClientData> currentHero;
    int toShowheroModelHeroId = 0;
    bool isTimeShow = false;

    void ShowUI(const Ref<HeroHandbookClientData>& hero);
    void OnToggleChange(int index);
    void ShowProperty();
    void ShowMagical();
    void ShowTraitHeros(int id);
    void OnHeroDesBtn();
    void TipMsgShow(int msgId);
    void HideTip();
    void ShowState(const Ref<Hero>& hero);
    void UpdateTime();
    void UpdateLoadHeroModel();
    Task<> LoadHeroByName(std::string model);
    const List<HeroStateAndStateName>& HeroStateAndStateNames() const;

    const std::string& stateLine() const { return stateLine_; }
    // The forge's page of the hero's treasure.
    const Handle<HeroPage>& magicalView() const { return magicalView_; }
    std::optional<int> InShowModelHeroId() const { return _inShowModelHeroId; }

protected:
    void DoEnable() override;
    void DoDisable() override;
    void Update() override;

private:
    std::optional<GamePool<Image>> _traitPool;
    List<Handle<Image>> traitsShown_;
    Handle<HeroPage> magicalView_;
    std::optional<int> _inShowModelHeroId;
    bool _inLoading = false;
    BindableProperty<int> _waidiTineCountDown;
    std::string stateLine_;
};

}  // namespace r47
