// An owned hero's level, name, head and kind with all his attributes; for a hero not owned it
// hands over to the detail of the hero's table row.
#pragma once

#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class EquipAttrNameAndNum;
class Hero;
class Image;
class Label;

class HeroDetailWindow : public WindowBase {
public:
    Handle<Image> vIcon;
    Handle<Image> vHeroIconBg;
    Handle<Label> vLv;
    Handle<Label> vName;
    Handle<Label> vType;
    Handle<EquipAttrNameAndNum> HeroAttriMod1;
    Handle<EquipAttrNameAndNum> HeroAttriMod2;

    // With `isBaseHero` the row's detail is shown even for an owned hero.
    void ShowHeroDetails(int heroID, bool isBaseHero);
    void OnClose() { FinishWindow(); }

private:
    std::optional<GamePool<EquipAttrNameAndNum>> _pool1;
    std::optional<GamePool<EquipAttrNameAndNum>> _pool2;
    List<Handle<EquipAttrNameAndNum>> shown1_;
    List<Handle<EquipAttrNameAndNum>> shown2_;
};

class HeroLvAttribute;

// An owned hero's five base attributes now and before a change of level.
class HeroLvAttrsWindow : public WindowBase {
public:
    struct Row {
        int key = 0;
        std::string name;
        std::string cur;
        std::string add;
    };

    Handle<HeroLvAttribute> mod;

    void Show(const Ref<Hero>& hero, int thisLv, int startLv);
    void OnClose() { FinishWindow(); }
    // The five base attributes at a level, from the hero's row.
    static Dict<int, float> GetLvPropByLv(int lv, Hero& hero);
    // What the rows show.
    static List<Row> Rows(Hero& hero, int thisLv, int startLv);

protected:
    void DoEnable() override;

private:
    std::optional<GamePool<HeroLvAttribute>> pool;
    List<Handle<HeroLvAttribute>> shown_;
};

}  // namespace r47
