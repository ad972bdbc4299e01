// One cell of the HUD's army column: the army of one slot with its head hero, its troop bar and
// what it does, the buttons that fit (halt and speed up on the march, the formation in the camp's
// home, forming an army in an empty slot), and the choice of the army that the map's orders go to.
// It sends its orders through the season's manager and shows only what the next army push says.
#pragma once

#include "engine/scene/node.h"
#include "net/wire/tripartite.h"

namespace r47 {

class Image;
class Label;
class MsgWindow;
class Timer;

class VnQueue : public Component {
public:
    // The states of an army; 0 is an empty slot.
    static constexpr int Stationed = 1;
    static constexpr int Gathering = 2;
    static constexpr int Marching = 3;
    static constexpr int Transporting = 4;
    static constexpr int Resupplying = 5;

    // The slot, from 1; set in the template.
    int armyId = 1;
    Handle<Node> obj_eff;
    Handle<Node> obj_hero;
    Handle<Node> obj_progress;
    Handle<Node> obj_paush;
    Handle<Node> obj_addspeed;
    Handle<Image> img_add;
    Handle<Label> text_add;
    Handle<Node> obj_buzhen;
    Handle<Node> obj_addteam;
    Handle<Image> img_haedbg;
    Handle<Image> img_haed;
    Handle<Image> img_progress;
    Handle<Image> img_state;
    Handle<Node> obj_info;
    Handle<Label> text_info;

    Ref<wire::HeroesWarArmyInfo> armyInfo;
    // The army shown last was gathering, and its city shows the mark.
    bool PrveCaiji = false;
    Handle<MsgWindow> msgWin;

    // Takes the HUD's choice, and closes a speed-up question still open.
    void Init(Action<int> selectCall);
    void SetData(const Ref<wire::HeroesWarArmyInfo>& info, std::int64_t speedStartTime);
    void SetState_AddTeam();
    bool Selected() const { return selected_; }
    void SetSelected(bool selected);
    int ArmyState() const { return armyInfo ? armyInfo->state : 0; }
    void OnUpdateProgress();

    void OnClickSelf();
    void OnClickHead();
    void OnPaush();
    Task<> OnAddSpeed();
    void OnBuzhen();
    void OnAddTeam();

    // The share of its soldiers that the army still has, 0 for none led.
    static float TroopShare(const List<Ref<wire::HeroesWarHeroInfo>>& heroes);
    // What a transport from the city carries, by the last science and a blessing on the city.
    static int CarriedAmount(int cityId, int amount);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetState_Full(int state);
    void SetState_Buzhen(bool showstate);
    void ShowSpeedUp(std::int64_t speedStartTime);
    // The cell's army is asked of the HUD's rule first when the cell is not chosen.
    bool TakeTap();

    bool selected_ = false;
    Action<int> selectCall_;
    Handle<Timer> timer_;
};

}  // namespace r47
