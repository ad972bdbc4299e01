// What designers tune of battles: the motion, projectile, effect and pacing values of
// GameplayConfig, one asset for the client, and each effect's BattleEffectConfig, an asset beside
// its template.
#pragma once

#include <functional>

#include "base/base.h"
#include "config/tables/battle.h"
#include "engine/animation/curve.h"
#include "engine/assets/asset.h"
#include "engine/math/math.h"
#include "game/battle/data/battle_types.h"

namespace r47::battle {

class GameplayConfig : public Asset {
public:
    static constexpr const char* Path = "Assets/Etc/Gameplay.asset";
    static constexpr const char* AssetBundleName = "gameplayconfig";

    // The loaded asset; loads it first when there is none.
    static GameplayConfig& Value();
    static void Load();
    // For tests and tools: the configuration in force from now on.
    static void Set(Ref<GameplayConfig> config);
    // The first row of the battle table, read anew each time; null, with an error, without one.
    static Ref<tables::BattleConfigDefine> BattleConfigDefine();
    // The effect configuration `name` of the container, or null.
    static Ref<class BattleEffectConfig> GetBattleEffectConfig(SceneObjectContainerType container,
                                                               const std::string& name);
    // For tests and tools that run battles without the asset containers: where effect
    // configurations come from instead; null for the containers again.
    using EffectConfigs =
        std::function<Ref<BattleEffectConfig>(SceneObjectContainerType, const std::string&)>;
    static void SetEffectConfigs(EffectConfigs configs);

    float WithdrawRunSpeedPerSec = 10;
    float MoveTrackingStandSecSpeed = 25;
    float RushTrackingStandSecSpeed = 99;
    float MoveTrackingSecSpeedOffset = 10;
    bool EnableMoveTween = false;
    float MoveTrackingStandDistance = 15;
    float MoveTrackingMinStepRatio = 0.15F;
    Curve PushLerpCurve = Curve::Linear({{0, 1}, {0, 1}});
    float PushLerpDistance = 1;
    float PushLerpDuration = 0.3F;
    float AngleTrackingStandSecSpeed = 360;
    float AngleTrackingSecSpeedOffset = 100;
    bool EnableAngleTween = false;
    float AngleTrackingStandDistance = 100;
    float AngleTrackingMinStepRatio = 0.15F;
    float DefaultBulletCurveHeight = 0.5F;
    float DefaultBulletSecSpeed = 40;
    float BulletPosOffset = 3;
    float HitPosOffset = 1;
    float RaiseObjOffset = 1;
    Curve NetScaleCurve = Curve::Linear({{-1, 1}, {0.5F, 3}});
    float GameEndTime = 5;
    float GameEndBulletTime = 1;
    float GameEndWindowWaitTime = 0;
    float SkillStandPosOffset = 0.1F;
    std::string NoSoldierStandFormation;
    std::string NoSoldierSkillFormation;
    Vector3 StatusBarOffset{};
    Vector3 BossStatusBarOffset{};
    float CorseFadingTime = 10;
    float ActionOffset = 0.3F;
    float HeroModelScale = 1.3F;
    float SoldierModelScale = 0.8F;
    float SoldierLongActionThreshold = 3;
    float FormationMaxAngle = 90;
    int EscapePercent = 0;
    int LoseLanguageId = 0;
    int FirstTickToPlayChallengeEvent = 0;
    Vector3 ChallengeBuffStartPos{};
    int ChallengeBuffPosOffsetY = 0;
    int TutorialBattleType = 0;
    int FirstHeroId = 0;
    int SecondHeroId = 0;
    int ThirdHeroId = 0;
    int FirstDialogId = 0;
    int SecondDialogId = 0;
    int ThirdDialogId = 0;
    int FirstSkillTickOrder = 0;
    int SecondSkillTickOrder = 0;
    int ThirdSkillTickOrder = 0;
    int FirstSkillDialogId = 0;
    int SecondSkillDialogId = 0;
    int ThirdSkillDialogId = 0;
    float FirstSkillDir = 0;
    float FirstSkillLen = 0;
    float FirstSkillWidth = 0;
    Vector3 SecondSkillPos{};
    float SecondSkillRadius = 0;
    float ThirdSkillDir = 0;
    float ThirdSkillLen = 0;
    float ThirdSkillAngle = 0;
    std::string TutorialHeroNicks;
    int TutorialFirstBattleType = 0;
    std::string FirstBattle_PrepareDialogId;
    int FirstBattle_FirstDialogTick = 0;
    int FirstBattle_SecondDialogTick = 0;
    int FirstBattle_ThirdDialogTick = 0;
    int FirstBattle_ForthDialogTick = 0;
    int FirstBattle_FifthDialogTick = 0;
    std::string FirstBattle_FirstDialogId_1;
    std::string FirstBattle_SecondDialogId_1;
    std::string FirstBattle_ForthDialogId_1;
    std::string FirstBattle_FifthDialogId_1;
    int FirstBattle_ThirdDialogID_1 = 0;
    std::string FirstBattle_ThirdHeroId_1;
    std::string FirstBattle_ThirdHeroId_2;
    int FirstBattle_ThirdLanguageId_1 = 0;
    int FirstBattle_ThirdLanguageId_2 = 0;
    std::string FirstBattle_ThirdVoice_1;
    std::string FirstBattle_ThirdVoice_2;
    int TutorialResourceBattleType = 0;
    std::string TutorialResourceBattleDialogId;
    std::string TutorialResourceHeroNickNames;
    int TutorialResourceBattleHeroId = 0;
};

// How an effect moves.
enum class MotionType { None, Attach, Linear, Curve };

class BattleEffectConfig : public Asset {
public:
    // 999999 for an effect that stays; else its speed, or the default one.
    float GetSpeedOrDefault() const;
    float GetCurveHeightOrDefault() const;

    MotionType Motion = MotionType::None;
    float OverrideTime = 0;
    float OverrideSpeed = 0;
    float OverrideCurveHeight = 0;
    bool HasOffset = false;
    float ScaleInFormation = 1;
    bool RandomXRotate = false;
    bool RandomYRotate = false;
    bool RandomZRotate = false;
    bool OnlyFirstSection = false;
    std::string Sound;
};

}  // namespace r47::battle
