// The bonds tab of the hero window: a toggle for each bond in which the hero stands on his own
// side, and for the chosen one the other heroes' cards joined by a bracket, its description and
// what it adds.
#pragma once

#include "config/table_lists.h"
#include "ui/lists/game_pool.h"
#include "ui/widgets/choice_widgets.h"

namespace r47 {

class Hero;
class HeroRelation;
class HeroShowView;
class HeroStarAtrrAddView;
class Image;
class Label;

class Hero2JibanView : public Component {
public:
    // A bond's toggle, named after it; choosing it draws the bond.
    class ToggleData : public IToggleListData {
    public:
        Ref<HeroRelation> heroRelation;
        Handle<Hero2JibanView> view;

        std::string Name() override;
        bool Selected() override;
    };

    Handle<HeroShowView> ThisHero;
    Handle<HeroShowView> OtherHeroMod;
    Handle<Node> ThisHeroLable;
    Handle<Node> EnemyHeroLable;
    Handle<ToggleList> Toggles;
    Handle<Node> NoJibanObg;
    Handle<Node> HaveJibanObg;
    Handle<Label> DexTxt;
    // As many as the largest bond has bonuses.
    List<Handle<HeroStarAtrrAddView>> AtrrAddViews;
    Handle<Node> TopLayOut;
    Handle<Node> midPoint;
    // The first is the model of the others, which are made as they are needed.
    List<Handle<Image>> _lines;
    int lineW = 4;
    int shortLineLenth = 24;
    Color ThisColor{0.85F, 0.7F, 0.37F, 1};
    Color EnemyColor{0.76F, 0.21F, 0.18F, 1};
    // World units for each unit of the canvas.
    float uiScale = 0.025F;
    // The canvas scales with the screen, so that uiScale is taken from it at each drawing.
    bool uiScaleFromCanvas = true;

    void Show(const Ref<Hero>& hero);
    void ShowJiban();
    Task<> ShowLines(List<Handle<Node>> cards, bool isEnemy);
    void ShowLine(Vector3 position, float width, float height);

    const Ref<HeroRelation>& selectedJiban() const { return _selectedJiban; }
    int linesShown() const { return _lineIndexTemp; }
    // The bonus rows' texts, as "name value", of those shown.
    List<std::string> BonusTexts() const;
    // The value of a bonus as the tab writes it: flat as it stands, a percentage of hundredths.
    static std::string FlatText(float value);
    static std::string PercentText(float value);

private:
    Ref<HeroDefine> _h;
    Ref<HeroRelation> _selectedJiban;
    int _lineIndexTemp = 0;
    std::optional<GamePool<HeroShowView>> _pool;
    List<Handle<HeroShowView>> _cards;
};

}  // namespace r47
