// A world boss as the server tells of it: its name, level and place, its figure, power and
// health, the time until it leaves, the rewards of the kill and of taking part, and the team
// formed against it, which the lord may launch, open or create.
#pragma once

#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

namespace wire {
struct SC_BossInfo;
struct TeamUnitInfo;
}  // namespace wire

inline namespace tables {
struct MonsterModelDefine;
}  // namespace tables

class Image;
class ItemShowView;
class Label;
class RenderTextureTool;
class SliderPro;

// A member of the boss's team.
class BossgardPlayerItem : public UIGridItemBase {
public:
    Handle<Image> icon;
    Handle<Label> name;

    void ShowData(const Any& value) override;
    void RefreshUI();

    Ref<wire::TeamUnitInfo> data;
};

// A reward: an item, its count, and whether it is sure.
class BossgardRewardItem : public UIGridItemBase {
public:
    struct Reward {
        int itemId = 0;
        int count = 0;
        bool fixed = false;
    };

    Handle<ItemShowView> item;
    Handle<Node> tag1;
    Handle<Node> tag2;

    void ShowData(const Any& value) override;
    void RefreshUI();

    Reward data;
};

class BossgardInfoWindow : public WindowBase {
public:
    struct UI {
        Handle<Label> name;
        Handle<Label> levle;
        Handle<Label> postion;
        Handle<RenderTextureTool> modleTool;
        Handle<Label> fightPower;
        Handle<SliderPro> slider;
        Handle<Label> showHp;
        Handle<UIGridCount> killRewardGrid;
        Handle<UIGridCount> atkRewardGrid;
        Handle<UIGridCount> teamGrid;
        Handle<Node> detailsObj;
        Handle<Node> atkObj;
        Handle<Node> createObj;
        Handle<Label> countdown;
    };

    // Opens over what is shown for a boss that the server told of.
    static Handle<BossgardInfoWindow> Open(const Ref<wire::SC_BossInfo>& data, int type1,
                                           int type2);

    void Init(const Ref<wire::SC_BossInfo>& answer, int sceneType, int sceneTypeSub);
    // The boss's health in percent; none without a maximum.
    static float HealthPercent(int currHp, int maxHp);
    int MemberCount() const;

    void OnClick_Attack() { Attack(); }
    void OnClick_OpenTeam() { OpenTeamUI(); }
    void OnClick_CreateTeam() { OpenTeamUI(); }
    void OnClick_OpenDetails() { OpenDetails(); }
    // Filled by the hot-update scripts alone.
    void OpenDetails() {}
    void OnClick_Close() { Close(); }
    void Close() { FinishWindow(); }

    UI ui;
    Ref<wire::SC_BossInfo> data;
    Ref<MonsterModelDefine> define;
    int type1 = 0;
    int type2 = 0;

private:
    Task<> Attack();
    void OpenTeamUI();
    // F1 to F4 show the four beasts' models in place of the boss's.
    void Update() override;
};

}  // namespace r47
