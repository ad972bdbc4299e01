// The bonuses of a team, its formation's and those of the traits that enough of its heroes share,
// as the drill ground and the battle's sides show them.
#pragma once

#include "config/table_lists.h"
#include "engine/scene/component.h"

namespace r47 {

class Image;
class Label;

// One bonus of a team: its formation, or a trait that enough of its heroes share.
class FormationBuffData : public Object {
public:
    enum class BuffType { HeroType = 0, Formation = 1 };

    BuffType type = BuffType::HeroType;
    std::string icon;
    std::string name;
    std::string effect;
    // Which of the four frames shows the icon.
    int iconType = 0;
};

namespace FormationBuffUtils {

Ref<FormationBuffData> ToFormationBuffData(const Ref<FomationDefine>& define);
// One entry for each trait row that the heroes, by table id, bring to life.
List<Ref<FormationBuffData>> CreateBuffDataListByHeroes(const List<int>& heroes);

}  // namespace FormationBuffUtils

class FormationBuffItem : public Component {
public:
    struct UI {
        Handle<Image> icon;
        Handle<Image> icon1;
        Handle<Image> icon2;
        Handle<Image> icon3;
        Handle<Label> hint;
    };

    UI ui;
    // Where the hint stands over the cell.
    Vector2 hintPos{-20, 27.5F};

    void Init(const Ref<FormationBuffData>& data);
    // A second tap puts the hint away.
    void OnClick_ShowHint();
    void HideHint() {}

    Ref<FormationBuffData> data;

private:
    void UpdateUI();
    void ShowHint();
};

class FormationBuffList : public Component {
public:
    Handle<Node> item;
    Handle<Node> grid;

    void SetData(const List<Ref<FormationBuffData>>& datas);
    void Recycle();

    const List<Handle<FormationBuffItem>>& Items() const { return itemList; }

protected:
    void OnDisable() override;

private:
    List<Handle<FormationBuffItem>> itemList;
};

}  // namespace r47
