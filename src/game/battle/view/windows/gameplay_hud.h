// The window over a battle: the time left, a panel for each side with its hit points, the rising
// numbers of damage and heals, the damage tally of both sides, the withdraw banner and the exit.
#pragma once

#include "game/battle/data/battle_types.h"
#include "game/battle/view/windows/battle_raise_view_obj.h"
#include "game/common/player/player_manager.h"
#include "ui/framework/window_base.h"
#include "ui/widgets/progressive_updater.h"

namespace r47 {
class EffectChangeAnimation;
class FormationBuffData;
class FormationBuffList;
class Image;
class Label;
class Timer;
class ProgressBar;
class UIGridCount;
}  // namespace r47

namespace r47 {

namespace battle {
class GameEntity;
}
using battle::BattleMode;
using battle::GameEntity;

class HudPlayerInfo : public Component {
public:
    Handle<Label> PlayerName;
    Handle<Label> PlayerPower;
    Handle<Image> PlayerHeadImg;
    Handle<ProgressBar> HpBar;
    Handle<Label> HpText;
    List<Handle<Image>> TeamPlayersHead;
    List<Handle<Label>> TeamPlayersInfo;
    // The side's formation and hero bonuses; a panel may have none.
    Handle<FormationBuffList> BuffList;
    // "+3" after the bonuses that fit beside the power, when the side has more.
    Handle<Label> MoreBuffs;
    std::int64_t MaxHp = 0;

    // The bonuses that the panel has room for; the rest it counts.
    static constexpr int PanelBuffs = 6;

    void Init(const wire::GroupData& groupData, std::int64_t maxHp,
              const List<Ref<FormationBuffData>>* buffList = nullptr);
    void Init(const std::string& playerName, const wire::GroupData& groupData, std::int64_t maxHp,
              const List<Ref<FormationBuffData>>* buffList = nullptr);
    void SetTeammateInfo(const wire::GroupData& groupData);
    void UpdateHp(std::int64_t hp);
};

// One hero's row of the tally.
struct DamageCount {
    int actor = 0;
    int grade = 0;
    std::string headIcon;
    std::int64_t attack = 0;
    std::int64_t skill = 0;
    bool isSelf = false;
    std::string heroName;
};

// Draws one entry of the tally against the largest total of its column.
class DamageCountItem : public Component {
public:
    Handle<Image> headBg;
    Handle<Image> headIcon;
    // Side by side: the skill's bar hangs on the right edge of the attack's.
    Handle<Node> attackDamage;
    Handle<Node> skillDamage;
    Handle<Label> damage;
    Handle<Label> heroName;
    // Of both bars together, reached by the largest total of the column.
    float width = 0;

    // `max` is the largest total of the column.
    void ShowData(const DamageCount& count, std::int64_t max);
    void SetName(const std::string& name, int grade);
    void SetHead(const std::string& icon, int grade);
    void SetDamage(std::int64_t attack, std::int64_t skill);
    void SetProgress(std::int64_t attack, std::int64_t skill, std::int64_t max);
};

// The animated level and experience bar of the end window.
class PlayerLevelBar : public Component {
public:
    float SecSpeed = 1;
    Handle<Label> StartLevelText;
    Handle<Label> DynamicLevelText;
    Handle<Label> AddExpText;
    Handle<ProgressBar> CurrentExpBar;
    Handle<ProgressBar> DynamicExpBar;

    void Init(int addExp, PlayerManager::PlayerLevelCalculationOutput output);
    // Ends when the bar has reached the end level and fraction.
    Task<> Show(int addExp, PlayerManager::PlayerLevelCalculationOutput output);
    // One frame of the run: shows `value` levels past the start.
    void ShowValue(float value, const PlayerManager::PlayerLevelCalculationOutput& output);
};

// The numbers and words that rise over the battle, each a pooled copy of a template of the
// interface that goes back to the pool when its animation ends.
class RaiseObjViewController : public Object {
public:
    // The size of the numbers that matter most to the player.
    static constexpr float LargeScale = 1.5F;
    // The height of a row of a side's defeat notices.
    static constexpr float LoseRowHeight = 130;

    RaiseObjViewController(Handle<Node> container, Handle<Node> left, Handle<Node> right);

    // Large over the player's units.
    void RaiseHealNumber(int number, Vector3 worldPos, bool isEnemy);
    // These three are large over the other side's units.
    void RaiseDamageNumber(int number, Vector3 worldPos, bool isEnemy);
    void RaiseSkillDamageNumber(int number, Vector3 worldPos, bool isEnemy);
    void RaiseCriticalDamageNumber(int number, Vector3 worldPos, bool isEnemy);
    void RaiseMiss(Vector3 worldPos, bool isEnemy);
    void RaiseBuffText(const std::string& text, Vector3 worldPos, bool isEnemy);
    void RaiseDeBuffText(const std::string& text, Vector3 worldPos, bool isEnemy);
    // A released skill's name with the hero's head, in the colour of the hero's side.
    void RaiseSkillText(const std::string& text, int grade, const std::string& headName,
                        Vector3 worldPos, bool isEnemy);
    // A reversed talk box grows out to the left of its unit.
    void RaiseSkillTalk(const std::string& text, Vector3 worldPos, bool isReverse);
    // In the side's stack, in the first row that no notice holds.
    void RaiseLoseText(const std::string& text, const std::string& headName, bool isEnemy);
    // A strategy bag's buff line at a point of the HUD, in the own side's look or the other's.
    void RaiseChallengeBuff(const std::string& text, Vector3 uiPos, bool isSelf);
    // Every text back to the pool at once.
    void Clear();
    // Those shown now over the battle.
    int Count() const;

private:
    Handle<BattleRaiseViewObj> CreateObj(std::string_view item, Vector3 worldPos, bool addOffset);
    Handle<BattleRaiseViewObj> CreateObjUI(std::string_view item, const Handle<Node>& parent,
                                           Vector3 uiPos);
    Handle<BattleRaiseViewObj> Take(std::string_view item, const Handle<Node>& parent);
    void RaiseNumber(std::string_view item, std::string text, Vector3 worldPos, bool isLarge);
    // The point of the interface over a point of the world, at the given depth.
    static Vector3 CalculateUIWorldPos(Vector3 worldPos, float depth);
    static void SetLargeText(const Handle<Node>& obj, bool isLarge);
    static void Release(const Handle<BattleRaiseViewObj>& obj);

    Handle<Node> container_;
    Handle<Node> left_;
    Handle<Node> right_;
};

// The bar over a hero on the field: head, name, side, soldiers, hit points and the charge of a
// skill.
class HeroStatusIndicator : public WorldPosTracker {
public:
    Handle<Image> HeadIcon;
    Handle<Image> HeroBarImage;
    Handle<Image> HeroFlag;
    Handle<Image> SoldierKindIcon;
    Handle<ProgressBar> HpBar;
    Handle<ProgressBar> ChargingBar;
    Handle<Node> ChargingBarParent;
    Handle<Image> ChargingDisappearImage;
    Handle<Label> HeroNameTxt;
    Handle<Node> Content;
    float MaxHp = 0;

    void Init(GameEntity& heroEntity);
    void UpdateHp(std::int64_t hp);
    void ShowChargingBar(bool show);
    void UpdateChargingProgress(float percent);
    void ShowChargingBarDisappearEffect(Color color);
    // Hidden where no place near its hero is clear of the other bars and the HUD's panels.
    void ShowClearOfTheHud(bool shown);

protected:
    void OnDisable() override;

private:
    Handle<Timer> timer_;
    bool underTheHud_ = false;
};

// The icon of one of the lord's heroes with an active skill, in the HUD's bottom bar.
class HeroSkillIndicator : public Component {
public:
    Handle<Image> IconBg;
    Handle<Image> HeadIcon;
    Handle<Image> SoldierKindIcon;
    Handle<Node> ReleaseEffect;
    Handle<Node> DeadEffect;
    Handle<Node> ControlledEffect;
    Handle<Node> SkillCD;
    Handle<Label> HeroLevel;
    Handle<Label> SkillCDTxt;
    Handle<ProgressBar> HpBar;
    Handle<ProgressBar> EnergyBar;
    float Energy = 0;

    void Init(GameEntity& heroEntity);
    void UpdateEnergy(float energy);
    void UpdateHp(std::int64_t hp);
    void ShowReleaseEffect();
    void OnPress() {}
    void Clear();

    bool IsEnergyEnough() const { return Energy >= heroSkillCost_; }
    bool IsAlive() const;
    bool IsControlled() const;
    bool CanReleaseSkill() const;
    // A share of the cost, full for a skill that costs nothing.
    static float EnergyShare(float energy, float cost);

protected:
    void Update() override;

private:
    float heroSkillCost_ = 10;
    float heroMaxHp_ = 0;
    Ref<GameEntity> hero_;
    Ref<GameEntity> formation_;
};

class GameplayHud : public WindowBase {
public:
    Handle<Node> HeroStatusIndicators;
    Handle<Node> HeroSkillIndicators;
    Handle<Label> TimeText;
    Handle<HudPlayerInfo> MyHudPlayerInfo;
    Handle<HudPlayerInfo> EnemyHudPlayerInfo;
    Handle<Node> ExitButton;
    Handle<Node> WithdrawUI;
    Handle<Label> WithdrawText;
    List<Handle<Node>> Tweeners;
    Handle<Node> Bottom;
    Handle<Node> LeftLoseEffectParent;
    Handle<Node> RightLoseEffectParent;
    Handle<Node> RaiseParent;
    Handle<UIGridCount> left;
    Handle<UIGridCount> right;
    Handle<Node> LeftCount;
    Handle<r47::EffectChangeAnimation> EffectChangeAnimation;

    void InitBattleMode(BattleMode mode);
    void InitGroupData(const wire::GroupData& groupData, bool isEnemy, std::int64_t maxHp,
                       const List<Ref<FormationBuffData>>* buffList = nullptr);
    // The banner of the own team's formation, bonds and traits.
    void ShowFormationEffect(const List<int>& heroes, const List<int>& soldiers);
    Handle<HudPlayerInfo> GetHudPlayerInfo(bool isEnemy) const;
    void UpdateGroupTotalHp(std::int64_t hp, bool isEnemy);
    void UpdateTime(int timeRemain);
    void Expand();
    void ExpandBottom();
    Handle<HeroStatusIndicator> GetHeroStatusIndicator();
    Handle<HeroSkillIndicator> GetHeroSkillIndicator();
    void RaiseSkillTalk(GameEntity& entity, const std::string& text);

    void RaiseHpDelta(GameEntity& entity, std::int64_t delta, int kind);
    void RaiseMiss(GameEntity& entity);
    void RaiseSkillText(GameEntity& entity, const std::string& text);
    void RaiseLoseText(GameEntity& entity, const std::string& text);
    void ShowDamageCount(int actorId, std::string icon, int grade, std::int64_t attack,
                         std::int64_t skill, std::string heroName, bool isSelf);
    const List<DamageCount>& DamageCounts() const { return damageCount_; }
    // The heroes of a side that its tally shows, those of the largest totals, as many as its
    // column has room for between the panels and the foot of the screen.
    static constexpr int TallyRows = 10;
    // The banner of the losers' withdrawal, which says whose: the lord's side or the other.
    void ShowWithdrawUI(bool ours);
    // The buff lines of the strategy bags, one lower and 0.2 s later than the one before.
    Task<> ShowChallengeBuff(List<int> buffs);
    void RaiseChallengeBuff(const std::string& content, Vector3 uiPos, bool self);
    // The template of a strategy bag's line among the rising texts.
    static constexpr std::string_view ChallengeBuffItem = "RaiseChallengeBuff";
    // The bags of types 3 and 4 are the other side's.
    static bool IsChallengeBuffSelf(int type) { return type != 3 && type != 4; }
    void OnExitClick();
    // The back key is the exit: it asks to leave where the exit is offered, and never closes the
    // heads-up display under a battle that goes on.
    void CloseByBackKey() override;
    void Reset();

    float GetGameTime() const { return gameTime_; }
    void SetGameTime(float time) { gameTime_ = time; }
    int TimeRemain() const { return timeRemain_; }
    const Ref<RaiseObjViewController>& Raises() const { return raises_; }

    // Where each of the heroes' bars stands, given the boxes on the screen where their heroes
    // place them and the boxes of the panels over the field: the bars higher on the screen keep
    // their places first, and each bar that would meet one placed before it or a panel moves the
    // shortest way out of it, down, up or to a side, until it is clear of them all. A bar that
    // would have to move more than twice its height or half its width from its hero is hidden and
    // keeps no place. A bar moves no further over the screen's edges than its hero places it.
    struct StatusBarPlace {
        Vector2 shift{0};
        bool shown = true;
    };
    static List<StatusBarPlace> PlaceStatusBars(const List<Rect>& bars, const List<Rect>& panels,
                                                const Rect& screen);

    static std::string FormatN0(std::int64_t value);
    // A server's amount as the number a text shows, at most the largest int.
    static int ShownNumber(std::int64_t value);

protected:
    void OnAwake() override;
    void DoDisable() override;

private:
    static Task<> Reveal(Handle<GameplayHud> hud, bool bottom);
    void SetGrid(const Handle<UIGridCount>& grid, List<DamageCount> lists);
    // Once every bar has followed its hero this frame: no bar hides another's name, nor lies
    // under a panel.
    void LayOutStatusBars();
    Vector3 WorldPosOf(GameEntity& entity) const;

    Ref<RaiseObjViewController> raises_;
    int timeRemain_ = -1;
    float gameTime_ = 0;
    List<DamageCount> damageCount_;
};

}  // namespace r47
