/*
 * Feeds the battle HUD from the game context. Initialize finds the open HUD, fills a panel for
 * each side that has group data and registers this system for that side's total hit points. From
 * then on hit points arrive through OnGroupTotalHp, while Execute works out the clock anew on each
 * run. All of them go through the handle found in Initialize and do nothing without it.
 */
#include "game/battle/view/hud_system.h"

#include <cmath>

#include "config/table_lookups.h"
#include "config/tabtoy_loader_extension.h"
#include "game/battle/logic/gameplay_context.h"
#include "game/battle/view/windows/gameplay_hud.h"
#include "game/common/army/army_formation.h"
#include "game/common/army/formation_buffs.h"
#include "ui/framework/ui_manager.h"

namespace r47::battle {

void UpdateHudSystem::Initialize() {
    // A HUD already found means the listeners are registered, so a second call must not add them
    // again. A call that found no window leaves the handle empty and can be repeated.
    if (hud_) {
        return;
    }
    hud_ = UIManager::Instance().FindWindow<GameplayHud>();
    if (!hud_) {
        return;
    }
    GameContext& game = GameplayContext::Game();
    hud_->InitBattleMode(GameplayContext::Mode());
    const Ref<tables::BattleScenesDefine> scene =
        TabtoyLoaderExtension::ToBattleSceneConfig.Find(GameplayContext::BattleType());
    // A scene without a row in the table counts as one that shows no bonuses, and both panels then
    // get an empty list.
    const bool showFormationEffect = scene && scene->showFormationEffect > 0;
    if (game.hasGroupArr()) {
        for (const Ref<GameEntity>& group : game.groupArr().GroupArr) {
            if (!group || !group->hasGroupData() || !group->groupData().GroupData) {
                continue;
            }
            const bool isEnemy = GameplayContext::IsEnemy(*group);
            List<Ref<FormationBuffData>> buffList;
            if (showFormationEffect) {
                // A failure while gathering bonuses costs only the bonuses: the list stays empty,
                // and the side still gets its panel and its listener.
                try {
                    buffList = SideBuffs(*group, isEnemy, *hud_);
                } catch (const std::exception& error) {
                    Log::Error("A side's bonuses could not be shown: {0}", error.what());
                }
            }
            const std::int64_t maxHp =
                group->hasGroupTotalHpMax() ? group->groupTotalHpMax().Hp : 0;
            hud_->InitGroupData(*group->groupData().GroupData, isEnemy, maxHp, &buffList);
            // The present hit points are pushed by hand, so the panel is right before the listener
            // is first called.
            if (group->hasGroupTotalHp()) {
                hud_->UpdateGroupTotalHp(group->groupTotalHp().Hp, isEnemy);
            }
            group->AddGroupTotalHpListener(Handle<IGroupTotalHpListener>(this));
        }
    }
    hud_->Expand();
}

List<Ref<FormationBuffData>> UpdateHudSystem::SideBuffs(GameEntity& group, bool isEnemy,
                                                        GameplayHud& hud) {
    List<int> heroes;
    List<int> soldiers;
    for (const Ref<wire::ActorData>& actor : group.groupData().OwnActors) {
        if (!actor) {
            continue;
        }
        // An id of 0 means the actor has none, and repeats are dropped: soldiers 3, 3 and 7 are
        // passed on as 3 and 7.
        if (actor->heroConfigId != 0 && !heroes.Contains(actor->heroConfigId)) {
            heroes.Add(actor->heroConfigId);
        }
        if (actor->soldierConfigId != 0 && !soldiers.Contains(actor->soldierConfigId)) {
            soldiers.Add(actor->soldierConfigId);
        }
    }
    if (!isEnemy) {
        hud.ShowFormationEffect(heroes, soldiers);
    }
    List<Ref<FormationBuffData>> buffs;
    if (const Ref<FomationDefine> formation = ArmyFormationExtend::GetFormationDefine(soldiers)) {
        if (const Ref<FormationBuffData> data =
                FormationBuffUtils::ToFormationBuffData(formation)) {
            buffs.Add(data);
        }
    }
    buffs.AddRange(FormationBuffUtils::CreateBuffDataListByHeroes(heroes));
    return buffs;
}

void UpdateHudSystem::Execute() {
    if (!hud_) {
        return;
    }
    GameContext& game = GameplayContext::Game();
    const float total = game.hasBattleTotalTime() ? game.battleTotalTime().Time : 0;
    const float now = GameplayContext::GameTime();
    // Rounding up keeps the last second visible: with a total of 180, a time of 179.5 shows 1, and
    // 0 appears only at 180. Later times, or a missing total, stay at 0.
    hud_->UpdateTime(static_cast<int>(std::max(0.0F, std::ceil(total - now))));
    hud_->SetGameTime(now);
}

void UpdateHudSystem::OnGroupTotalHp(GameEntity& entity, const std::int64_t& Hp) {
    if (hud_) {
        hud_->UpdateGroupTotalHp(Hp, GameplayContext::IsEnemy(entity));
    }
}

}  // namespace r47::battle
