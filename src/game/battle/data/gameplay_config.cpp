/*
 * Holds the battle's tuning asset and answers questions about effects from it. The asset sits in
 * the application state and is loaded on first use through Value, unless Set has supplied one.
 * Effect configurations come from a replaceable lookup function or, without one, from the two
 * asset containers. A BattleEffectConfig falls back on the tuning asset for a speed or curve
 * height it does not override, so asking for either can trigger the load.
 */
#include "game/battle/data/gameplay_config.h"

#include "bundles/asset_bundle_manager.h"
#include "catalog/ac_battle.h"
#include "catalog/ac_characters.h"
#include "config/tabtoy_loader.h"
#include "core/common_utils.h"

namespace r47::battle {

R47_ENUM(MotionType, None, Attach, Linear, Curve);

R47_CLASS(
    GameplayConfig, Asset,
    Fields(WithdrawRunSpeedPerSec, MoveTrackingStandSecSpeed, RushTrackingStandSecSpeed,
           MoveTrackingSecSpeedOffset, EnableMoveTween, MoveTrackingStandDistance,
           MoveTrackingMinStepRatio, PushLerpCurve, PushLerpDistance, PushLerpDuration,
           AngleTrackingStandSecSpeed, AngleTrackingSecSpeedOffset, EnableAngleTween,
           AngleTrackingStandDistance, AngleTrackingMinStepRatio, DefaultBulletCurveHeight,
           DefaultBulletSecSpeed, BulletPosOffset, HitPosOffset, RaiseObjOffset, NetScaleCurve,
           GameEndTime, GameEndBulletTime, GameEndWindowWaitTime, SkillStandPosOffset,
           NoSoldierStandFormation, NoSoldierSkillFormation, StatusBarOffset, BossStatusBarOffset,
           CorseFadingTime, ActionOffset, HeroModelScale, SoldierModelScale,
           SoldierLongActionThreshold, FormationMaxAngle, EscapePercent, LoseLanguageId,
           FirstTickToPlayChallengeEvent, ChallengeBuffStartPos, ChallengeBuffPosOffsetY,
           TutorialBattleType, FirstHeroId, SecondHeroId, ThirdHeroId, FirstDialogId,
           SecondDialogId, ThirdDialogId, FirstSkillTickOrder, SecondSkillTickOrder,
           ThirdSkillTickOrder, FirstSkillDialogId, SecondSkillDialogId, ThirdSkillDialogId,
           FirstSkillDir, FirstSkillLen, FirstSkillWidth, SecondSkillPos, SecondSkillRadius,
           ThirdSkillDir, ThirdSkillLen, ThirdSkillAngle, TutorialHeroNicks,
           TutorialFirstBattleType, FirstBattle_PrepareDialogId, FirstBattle_FirstDialogTick,
           FirstBattle_SecondDialogTick, FirstBattle_ThirdDialogTick, FirstBattle_ForthDialogTick,
           FirstBattle_FifthDialogTick, FirstBattle_FirstDialogId_1, FirstBattle_SecondDialogId_1,
           FirstBattle_ForthDialogId_1, FirstBattle_FifthDialogId_1, FirstBattle_ThirdDialogID_1,
           FirstBattle_ThirdHeroId_1, FirstBattle_ThirdHeroId_2, FirstBattle_ThirdLanguageId_1,
           FirstBattle_ThirdLanguageId_2, FirstBattle_ThirdVoice_1, FirstBattle_ThirdVoice_2,
           TutorialResourceBattleType, TutorialResourceBattleDialogId,
           TutorialResourceHeroNickNames, TutorialResourceBattleHeroId));

R47_CLASS(BattleEffectConfig, Asset,
          Fields(Motion, OverrideTime, OverrideSpeed, OverrideCurveHeight, HasOffset,
                 ScaleInFormation, RandomXRotate, RandomYRotate, RandomZRotate, OnlyFirstSection,
                 Sound));

namespace {

struct ConfigState {
    Ref<GameplayConfig> value;
    // While this function is empty, the lookup uses the asset containers.
    GameplayConfig::EffectConfigs effectConfigs;
};

ConfigState& State() { return AppState<ConfigState>(); }

}  // namespace

// Load either leaves a value or throws, so the dereference below does not meet a null.
GameplayConfig& GameplayConfig::Value() {
    if (!State().value) {
        Load();
    }
    return *State().value;
}

void GameplayConfig::Load() {
    // The result is stored before it is tested, so a null result also drops the configuration held
    // before. Value then finds nothing and tries the load again on its next call.
    State().value =
        AssetBundleManager::LoadAssetInAssetBundle<GameplayConfig>(Path, AssetBundleName, true);
    if (!State().value) {
        throw KeyError(Format("{0} is not in the bundle {1}", Path, AssetBundleName));
    }
}

// Replaces the configuration without touching the bundle. A null clears it, and the next Value
// call loads from the bundle.
void GameplayConfig::Set(Ref<GameplayConfig> config) { State().value = std::move(config); }

// Only the first row counts; further rows are ignored. An empty table is logged and gives null, so
// callers must test the result.
Ref<tables::BattleConfigDefine> GameplayConfig::BattleConfigDefine() {
    const List<Ref<tables::BattleConfigDefine>>& rows = TabtoyLoader::Config().BattleConfig;
    if (rows.Count() == 0) {
        Log::Error("The battle table BattleConfig has no row");
        return nullptr;
    }
    return rows[0];
}

// Passing an empty function brings the container lookup back.
void GameplayConfig::SetEffectConfigs(EffectConfigs configs) {
    State().effectConfigs = std::move(configs);
}

Ref<BattleEffectConfig> GameplayConfig::GetBattleEffectConfig(SceneObjectContainerType container,
                                                              const std::string& name) {
    // A function that is set decides alone: its answer is returned even when it is null, with no
    // second try in the containers.
    if (State().effectConfigs) {
        return State().effectConfigs(container, name);
    }
    switch (container) {
    case SceneObjectContainerType::Character:
        // Membership is asked first, so a name without a configuration gives null and GetAsset is
        // called only for names the container holds.
        if (!AC_Characters::Container()->IsInContainer(name)) {
            return nullptr;
        }
        return AC_Characters::Container()->GetAsset<BattleEffectConfig>(name);
    case SceneObjectContainerType::Battle:
        if (!AC_Battle::Container()->IsInContainer(name)) {
            return nullptr;
        }
        return AC_Battle::Container()->GetAsset<BattleEffectConfig>(name);
    }
    // Both enumerators return inside the switch, so only a value cast from some other number gets
    // here.
    throw Error(Format("No effect configurations in container {0}", static_cast<int>(container)));
}

float BattleEffectConfig::GetSpeedOrDefault() const {
    // Tested before the override, so an effect with Motion None and OverrideSpeed 20 still gets
    // 999999, not 20.
    if (Motion == MotionType::None) {
        return 999999;
    }
    // Zero stands for "not set", with a tolerance because the field is a float. An OverrideSpeed
    // of 0 yields DefaultBulletSecSpeed, while 12 is returned as 12.
    return CommonUtils::IsNearZero(OverrideSpeed, 0.001F)
               ? GameplayConfig::Value().DefaultBulletSecSpeed
               : OverrideSpeed;
}

// Follows the same zero rule as the speed but ignores Motion. An override of 0 therefore cannot
// ask for a height of zero: it yields DefaultBulletCurveHeight, while 2.5 is returned unchanged.
float BattleEffectConfig::GetCurveHeightOrDefault() const {
    return CommonUtils::IsNearZero(OverrideCurveHeight, 0.001F)
               ? GameplayConfig::Value().DefaultBulletCurveHeight
               : OverrideCurveHeight;
}

}  // namespace r47::battle
