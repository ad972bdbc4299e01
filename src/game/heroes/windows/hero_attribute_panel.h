// A compact panel of an owned hero: name, kind, stars, aptitudes, the radar of his attributes,
// loyalty out of 100 and his skills, with the ways to his skills and his loyalty.
#pragma once

#include "engine/scene/node.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class DimensionPropsPanel;
class Hero;
class HeroLoyalPanel;
class Image;
class Label;
class Slider;
class SkillUIItem;

class HeroAttributePanel : public Component {
public:
    Handle<Image> typeIcon;
    Handle<Label> HeroName;
    Handle<Label> qiang;
    Handle<Label> dao;
    Handle<Label> gong;
    Handle<Label> qi;
    Handle<Label> qixie;
    Handle<Label> zhongcheng;
    Handle<Slider> mSlider_zhongcheng;
    Handle<Node> starsParent;
    Handle<DimensionPropsPanel> dimensionPropsPanel;
    Handle<SkillUIItem> skillItem;
    Handle<Node> skillPoolParent;
    Handle<HeroLoyalPanel> heroLoyalPanel;

    Ref<Hero> currHero;

    void Set(const Ref<Hero>& hero);
    void OpenSkillOperationPanel();
    void OpenSkillCell(Handle<SkillUIItem> item);
    void OpenLoyalPanel();
    const List<Handle<SkillUIItem>>& skillUIItems() const { return skillUIItems_; }

protected:
    void Awake() override;

private:
    std::optional<GamePool<SkillUIItem>> skillPool;
    List<Handle<SkillUIItem>> skillUIItems_;
};

}  // namespace r47
