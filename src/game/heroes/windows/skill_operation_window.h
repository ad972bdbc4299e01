// The skill book window: teaching a hero the skill of a book from the bag, and merging two books
// into a new one; with the skill cell that every skill list of the hero screens uses.
#pragma once

#include "game/common/heroes/hero.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"
#include "ui/lists/list_view.h"

namespace r47 {

class Image;
class ItemBase;
class Label;
class ParticleSystem;
class UIToggleGroup;

class SkillUIItem : public Component {
public:
    Handle<Image> skillIcon;
    Handle<Image> IconBgImg;
    Handle<Label> skillName;
    Handle<Label> lockTxt;
    Handle<Label> num;
    Handle<Node> selectimg;
    Handle<Node> go_lock;
    Handle<Node> go_Unlock;
    Handle<Node> go_select;
    Handle<Node> go_info;
    Handle<Node> equipedState;
    Ref<ItemBase> itemBase;
    int currSkillId = 0;
    int HeroId = 0;
    // Where a tap on the cell goes.
    Action<Handle<SkillUIItem>> onClicked;

    void ResetUI();
    void ToggleIsOn(bool val);
    void ShowEmptySkill();
    void ShowEquipedSkillState();
    void Lock(const std::string& txt);
    void ShowSkill(int skillId);
    void ShowHeroSkill(const Hero::Skill& skilldata, int heroId, bool showInfo);
    void ShowItem(const Ref<ItemBase>& book, bool isShowSkillIcon);
    void ItemLongPress();
    void SkillLongPress();
    void OnClicked();

private:
    static void SetShown(const Handle<Node>& part, bool shown);
};

class SkillScrollRectUIItem : public BaseListViewItem {
public:
    Handle<SkillUIItem> skillUIItem;

    void SetData(const Any& data, Handle<ListView> listView) override;
};

// The hero's passive slots in a row.
class HeroSkillScrollPanel : public Component {
public:
    List<Handle<SkillUIItem>> skillUIItems;
    Ref<Hero> currHero;

    void Set(const Ref<Hero>& hero, bool showActiveSkill);
};

// The skill book learn panel.
class EquipSkillPanel : public Component {
public:
    Handle<SkillUIItem> equipSkillItem;
    Handle<Node> equipSkillItemPoolParent;
    Handle<SkillUIItem> skillUI;
    Handle<HeroSkillScrollPanel> heroSkillScrollPanel;
    Handle<Node> EmptyObj;
    Ref<Hero> currHero;
    // The chosen book's cell; compared by its book's table id.
    Handle<SkillUIItem> selectedItem;
    List<Handle<SkillUIItem>> skillUIItemList;

    void Show(int heroId);
    void Refresh();
    void ToggleSelected(Handle<SkillUIItem> cell);
    Task<> ChangeSkill();
    void OnLearnClicked() { ChangeSkill(); }

private:
    std::optional<GamePool<SkillUIItem>> pool_;
    int selectedModelId_ = 0;
};

// Two skill books into one, with the chances that their qualities give.
class HeChengSkillPanel : public Component {
public:
    Handle<SkillUIItem> heChengSkillItem;
    Handle<Node> HeChengSkillPoolParent;
    List<Handle<SkillUIItem>> selectSkillUI;
    Handle<SkillUIItem> selectSkillUI_result;
    Handle<ParticleSystem> SucEffct;
    Handle<Node> EmptyObj;
    Handle<Label> Rate1;
    Handle<Label> Rate2;
    Handle<Label> Rate3;
    Ref<Hero> currHero;
    List<Handle<SkillUIItem>> selectedItemList;

    void Show(int heroId);
    void ShowWithNoHero();
    void Clear();
    void Refresh();
    void OnSelected(Handle<SkillUIItem> cell);
    void SelectedItemClick(Handle<SkillUIItem> cell);
    void SetSkillPanel();
    void ShowRate();
    Task<> HeCheng();
    void OnMergeClicked() { HeCheng(); }

private:
    // The books of the chosen cells, which a rebuilt list keeps.
    List<Ref<ItemBase>> chosenBooks_;
    std::optional<GamePool<SkillUIItem>> pool_;
    List<Handle<SkillUIItem>> cells_;
};

class SkillOperationWindow : public WindowBase {
public:
    Handle<EquipSkillPanel> mEquipSkillPanel;
    Handle<HeChengSkillPanel> mHeChengSkillPanel;
    Handle<UIToggleGroup> group;
    Handle<Node> leftToggles;
    int heroId = 0;

    void Show(int heroId);
    void OnToggleValChane(const std::string& indexTab);
    // Merging alone, without a hero: the toggles go and the panel narrows.
    void ShowCompose();

protected:
    void DoEnable() override;
    void DoDisable() override;
};

class SkillInfoWindow : public WindowBase {
public:
    Handle<Image> icon;
    Handle<Label> skillName;
    Handle<Label> skillType;
    Handle<Label> desc;

    void Show(int skillId, int heroId);
};

}  // namespace r47
