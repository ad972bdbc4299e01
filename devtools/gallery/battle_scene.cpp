#include "devtools/gallery/gallery.h"
#include "game/army/drill_ground/formation_display.h"
#include "game/battle/view/windows/game_end_window.h"
#include "game/battle/view/windows/gameplay_hud.h"
#include "net/wire/battle.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

wire::GroupData Side(std::string name, std::string head, std::int64_t power) {
    return wire::GroupData{.headImg = std::move(head), .name = std::move(name), .power = power};
}

// The HUD of a battle under way: both sides' panels, the lord's bonuses, the time and a tally of
// three heroes.
R47_GALLERY_IN(Started, GameplayHud) {
    const Handle<GameplayHud> hud = UIManager::Instance().OpenWindow<GameplayHud>(Unmasked);
    hud->InitBattleMode(BattleMode::Live);
    // The lord's side with the bonds of its two sworn brothers.
    const List<Ref<FormationBuffData>> buffs =
        FormationBuffUtils::CreateBuffDataListByHeroes({1003, 1004});
    hud->InitGroupData(Side("Lord of Xinye", "ui_portrait_1", 186420), false, 12000, &buffs);
    hud->InitGroupData(Side("Yellow Turbans", "ui_portrait_4", 149136), true, 12000);
    hud->UpdateGroupTotalHp(9340, false);
    hud->UpdateGroupTotalHp(7215, true);
    hud->UpdateTime(42);
    hud->ShowDamageCount(1, "hero_guanyu", 5, 1079, 420, "Guan Yu", true);
    hud->ShowDamageCount(2, "hero_zhangfei", 4, 973, 0, "Zhang Fei", true);
    hud->ShowDamageCount(3, "hero_zhugeliang", 5, 996, 610, "Zhuge Liang", false);
    hud->Expand();
}

// A victory with experience across a level and two rewards.
R47_GALLERY_IN(Started, GameEndWindow) {
    const Handle<GameEndWindow> window = UIManager::Instance().OpenWindow<GameEndWindow>();
    GameEndData data{.IsWinner = true, .AddExp = 120, .NowExp = 40, .NowLevel = 22};
    data.Items.Add(Share(wire::ItemSturct{.itemid = 10, .itemNum = 500}));
    data.Items.Add(Share(wire::ItemSturct{.itemid = 2013, .itemNum = 2}));
    window->ShowGameEnd(data);
}

// A defeat with nothing gained: the word of advice and its two ways on.
R47_GALLERY_IN(Started, GameEndWindow_BareDefeat) {
    const Handle<GameEndWindow> window = UIManager::Instance().OpenWindow<GameEndWindow>();
    window->ShowGameEnd(GameEndData{.IsWinner = false});
}

}  // namespace
}  // namespace r47
