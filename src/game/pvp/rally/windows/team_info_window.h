// One team against a map boss: the boss with its figure, the three member slots with their heroes,
// the traits that those heroes raise together, and what the lord may do: create a team for a boss
// that has none, join, change his army or quit, and as captain kick, limit the power, cancel, start
// and share the team in chat.
#pragma once

#include "config/tables/heroes.h"
#include "config/tables/worldmap.h"
#include "net/wire/rally.h"
#include "net/wire/worldmap.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Button;
class Image;
class Label;
class RawImage;
class RenderTextureTool;
class UIGridCount;
class UISelectGroup;

class TeamInfoGroupHeadItem : public Component {
public:
    void ShowData(const Ref<HeroDefine>& hero, bool empty, Action<> click);
    void SetTeam();

    Handle<Image> head;
    Handle<Image> headBg;
    // 1 a hero, 2 an empty place.
    Handle<UISelectGroup> select;
    Action<> onClick;
};

class TeamInfoGroupItem : public UIGridItemBase {
public:
    using UIGridItemBase::ShowData;
    void ShowData(const Ref<wire::TeamListInfo>& base, const Ref<wire::TeamUnitInfo>& unit);
    Task<> Kick();
    void Detail();

    bool IsEmpty() const { return !baseInfo || !unitInfo; }
    bool IsSelf() const;
    bool IsCaptain() const;
    bool HasCaptainPower() const;

    Ref<wire::TeamListInfo> baseInfo;
    Ref<wire::TeamUnitInfo> unitInfo;
    // 1 filled, 2 empty.
    Handle<UISelectGroup> emptySelect;
    Handle<Node> captain;
    Handle<Image> headIcon;
    Handle<Node> disconnect;
    Handle<Label> name;
    Handle<Label> power;
    Handle<Label> stateTxt;
    Handle<Label> powerLimitTxt;
    List<Handle<TeamInfoGroupHeadItem>> heads;
    Handle<Button> kickBtn;
    Handle<Button> detailBtn;

protected:
    void OnEnable() override;
};

class TeamInfoBuffItem : public UIGridItemBase {
public:
    using UIGridItemBase::ShowData;
    void ShowData(const Ref<HeroTeXinDefine>& trait);
    void ShowHint();

    Handle<UISelectGroup> select;
    Handle<Label> hint;
    Ref<HeroTeXinDefine> define;
};

class TeamInfoWindow : public WindowBase {
public:
    // The strip of traits narrows for the captain's power button, by a sixth: the wide strip is
    // what this window's column has room for beside the strip's label and the details button.
    static constexpr float NarrowTraits = 458;
    static constexpr float WideTraits = 550;

    struct TransformData {
        Handle<Label> bossName;
        Handle<Label> bossLv;
        Handle<Label> bossCord;
        Handle<Label> power;
        Handle<UIGridCount> grid;
        Handle<UIGridCount> buffGrid;
        Handle<Button> powerBtn;
        Handle<Button> worldBtn;
        Handle<Button> gangBtn;
        Handle<Button> startBtn;
        Handle<Button> cancelBtn;
        Handle<Button> armyBtn;
        Handle<Button> joinBtn;
        Handle<Button> createBtn;
        Handle<Button> quitBtn;
        Handle<Button> effectDetailBtn;
        Handle<RenderTextureTool> rendererTool;
        Handle<RawImage> rawImage;
        // The boss's picture, behind its figure.
        Handle<Image> halfBody;
        Handle<Node> buffRect;
        Handle<Node> killedObj;
        Handle<Label> countDown;
        Handle<Node> countDownObj;
    };

    void ShowData(const Ref<wire::TeamInfoMsg>& team);
    void ShowCreateData(int newSceneType, int newSceneTypeSub, const Ref<wire::SC_BossInfo>& boss);
    // A record of the team shown redraws it; in create mode the lord's new team takes its place.
    void UpdateData(const Ref<wire::TeamInfoMsg>& team);
    void OnQuit(int oper);
    void CloseBtn() { FinishWindow(); }

    bool IsFirstCreate() const { return !teamData; }
    bool IsCaptain() const;
    bool HasTeam() const;
    bool IsArmyWorking() const;
    bool IsEnd() const;
    bool IsChatBtnCD() const;
    int MemberCount() const;

    void CreateTeam();
    void JoinTeam();
    void SetTeam();
    Task<> QuitTeam();
    Task<> CancelTeam();
    Task<> StartTeam();
    void SetPower();
    void ShareWorld();
    void ShareGang();
    void EffectDetail();

    TransformData data;
    Ref<wire::TeamInfoMsg> teamData;
    int sceneType = 0;
    int sceneTypeSub = 0;
    int x = 0;
    int y = 0;
    int modelId = 0;
    Ref<MonsterModelDefine> define;
    std::int64_t power = 0;
    std::int64_t targetId = 0;
    List<int> armys;
    List<Ref<HeroTeXinDefine>> texin;

protected:
    void DoEnable() override;

private:
    void InitData();
    void AnalysisArmys();
    void AnalysisTexin();
    void SetTeamCount();
    void SetBuffCount();
    Task<> SetModel();
    void SetButtons();
    void SetCountDown();
    // The lord's own member entry, or null.
    Ref<wire::TeamUnitInfo> SelfEntry() const;
    // Refused with the marching tip while the team's armies march.
    bool RefusedWhileMarching() const;
    Task<> Join(int armyId);
    Task<> ChangeArmy(int armyId);
    Task<> ApplyPower(std::int64_t value);
};

}  // namespace r47
