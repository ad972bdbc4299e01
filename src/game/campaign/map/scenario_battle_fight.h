// The battle for one city as the server resolves it: the lord's side and the enemy's, each with
// the army that fights now (a card whose bar follows the server's timeline of its soldiers) and
// the armies waiting behind it, how many stand on each side, and whether the lord attacks or
// defends; the lord's armies below, to summon idle ones and send waiting ones to a duel. Its
// buttons watch the battle from where it stands, pull the lord's armies back or push them on, and
// borrow an army. In a duel it shows the one pair.
#pragma once

#include "engine/widgets/recycling_list.h"
#include "net/wire/scenario.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;
class SB_MainTeamItem;
class Timer;

class SB_FightItem : public Component {
public:
    Handle<Label> text_num;
    Handle<Image> img_headback;
    Handle<Image> img_head;
    Handle<Image> img_type;
    Handle<Label> text_level;
    Handle<Label> text_name;
    Handle<Label> text_state;
    Handle<Image> img_progress;
    Ref<wire::PlotFightArmyInfo> info;
    int index = 0;

    void SetData(const Ref<wire::PlotFightArmyInfo>& _info, int _index, bool _self);
    void UpdateProgress(float _value);
};

class ScenarioBattleFight : public WindowBase {
public:
    struct UI {
        Handle<Label> text_title;
        List<Handle<SB_MainTeamItem>> items;
        Handle<Label> text_my_attack;
        Handle<Label> text_my_score;
        Handle<Label> text_enemy_attack;
        Handle<Label> text_enemy_score;
        Handle<SB_FightItem> FItem_my;
        Handle<SB_FightItem> FItem_enemy;
        Handle<RecyclingList> list_my;
        Handle<RecyclingList> list_enemy;
        Handle<Node> obj_gold;
        Handle<Label> text_gold;
    };

    UI ui;
    bool isInitMy = false;
    bool isInitEnemy = false;
    int currentCityId = 0;
    bool OneByOne = false;
    int armyIndex = 0;
    Ref<wire::PlotFightArmyInfo> fight_my;
    Ref<wire::PlotFightArmyInfo> fight_enemy;
    List<Ref<wire::PlotFightArmyInfo>> fightInfos_my;
    List<Ref<wire::PlotFightArmyInfo>> fightInfos_enemy;
    // Whether the lord attacks the city, as the last refresh found.
    bool attacking = true;
    // Whether an army of the city's camp stands in it, as the last refresh found. A city that no
    // one holds, or whose holder has no army left there, has no defenders to count.
    bool defended = true;

    void ShowUI(int cityId, bool oneByOne, int armyindex);
    void UpdateUI_Right();
    void OnArmyInfoToWait(const Ref<wire::PlotFightArmyInfo>& _info);
    void OnFightUpdate(const Ref<wire::SC_PlotFightCityBattleEnd>& request);
    void OnZhaohuan(const Ref<wire::PlotFightArmyInfo>& _info);
    void ShowFightAnimation();
    void StopFightAnimation();
    void ShowList_My();
    void ShowList_Enemy();
    void ShowTimes_Jiebing();
    void OnClick_Play();
    void OnClick_Chetui();
    void OnClick_Tujin();
    void OnClick_Jiebing();
    void OnClose();

    // The bar's share at `elapsed` milliseconds into a fight: the first sample at or after it, of
    // the samples sorted by time; with none, the army's soldiers now. Never below 0 or above 1,
    // and 0 for a maximum of 0.
    static float BloodAt(const wire::PlotFightArmyInfo& army, std::int64_t elapsed);

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    // The enemy's armies in the city, its fighter and its queue; none where no one defends it.
    int EnemyArmies() const;
    // The lord's armies of the own side that fight and are not borrowed.
    List<Ref<wire::PlotFightArmyInfo>> Candidates() const;
    Task<> Borrow();
    // The bar of a card, following the fight's timeline frame by frame; with no timeline it shows
    // the army's soldiers now.
    Handle<Timer> IE_ShowFightAnimation(float maxBlood, Ref<wire::PlotFightArmyInfo> army,
                                        Handle<SB_FightItem> item);
    // The queues' cell providers: a cell of the list's template filled with that army.
    Handle<ListRow> OnGetItemByIndex_My(Handle<RecyclingList> list, int index);
    Handle<ListRow> OnGetItemByIndex_Enemy(Handle<RecyclingList> list, int index);

    Handle<Timer> Coro_My;
    Handle<Timer> Coro_eneMy;
};

}  // namespace r47
