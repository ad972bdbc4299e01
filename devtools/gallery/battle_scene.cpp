#include "devtools/gallery/gallery.h"
#include "engine/render/camera.h"
#include "game/battle/view/windows/gameplay_hud.h"
#include "game/common/army/formation_buffs.h"
#include "game/common/faces/battle/game_end_window.h"
#include "net/wire/battle.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

wire::GroupData Side(std::string name, std::string head, std::int64_t power) {
    return wire::GroupData{.headImg = std::move(head), .name = std::move(name), .power = power};
}

// The HUD of a battle under way: both sides' panels, the lord's bonuses, the time and a tally of
// three heroes.
R47_GALLERY_IN(Battle, GameplayHud) {
    const Handle<GameplayHud> hud = UIManager::Instance().OpenWindow<GameplayHud>(Unmasked);
    hud->InitBattleMode(BattleMode::Live);
    // The lord's side with the bonds of its two sworn brothers.
    const List<Ref<FormationBuffData>> buffs =
        FormationBuffUtils::CreateBuffDataListByHeroes({1003, 1004});
    hud->InitGroupData(Side("Lord of Xinye", "ui_portrait_1", 186420), false, 12000, &buffs);
    hud->InitGroupData(Side("Yellow Turbans", "ui_portrait_2", 149136), true, 12000);
    hud->UpdateGroupTotalHp(9340, false);
    hud->UpdateGroupTotalHp(7215, true);
    hud->UpdateTime(42);
    hud->ShowDamageCount(1, "hero_1003", 11, 107900, 42050, "Guan Yu", true);
    hud->ShowDamageCount(2, "hero_1004", 11, 97300, 0, "Zhang Fei", true);
    hud->ShowDamageCount(4, "hero_1010", 5, 1200, 3400, "Liao Hua", true);
    hud->ShowDamageCount(3, "hero_1005", 9, 9960, 61000, "Zhuge Liang", false);
    hud->Expand();
}

// The texts that rise over a battle, held part way through their animations: numbers of both
// sides, a skill's name with its hero's head, both sides' talk boxes, defeat notices and the
// strategy bags' buff lines.
R47_GALLERY_IN(Battle, GameplayHud_Raises) {
    const Handle<GameplayHud> hud = UIManager::Instance().OpenWindow<GameplayHud>(Unmasked);
    hud->InitBattleMode(BattleMode::Live);
    hud->InitGroupData(Side("Lord of Xinye", "ui_portrait_1", 186420), false, 12000);
    hud->InitGroupData(Side("Yellow Turbans", "ui_portrait_2", 149136), true, 12000);
    hud->UpdateTime(42);
    hud->Expand();
    // A battlefield camera that draws nothing, so that the texts have points of the world to
    // stand over; it stays with the window, which keeps it when the window opens again.
    if (!hud->node()->FindDescendant("GalleryBattleCamera")) {
        const Handle<Node> eye = Node::Create("GalleryBattleCamera");
        eye->SetParent(hud->node());
        eye->tag = "MainCamera";
        const Handle<Camera> camera = eye->AddComponent<Camera>();
        camera->clear = CameraClear::Depth;
        camera->cullingMask = 0;
        camera->orthographic = true;
        eye->SetPosition({0, 0, -10});
    }
    const Ref<RaiseObjViewController>& raises = hud->Raises();
    raises->RaiseDamageNumber(356, {-5.5F, -0.5F, 0}, true);
    raises->RaiseCriticalDamageNumber(1200, {-3, 1, 0}, true);
    raises->RaiseSkillDamageNumber(840, {-5.5F, 2, 0}, true);
    raises->RaiseHealNumber(250, {3, -1.5F, 0}, false);
    raises->RaiseDamageNumber(97, {5.5F, -0.5F, 0}, false);
    raises->RaiseMiss({5.5F, 1.5F, 0}, false);
    raises->RaiseSkillText("Green Dragon Sweep", 9, "Lvbu", {0, -3, 0}, false);
    raises->RaiseSkillTalk("Follow me, brothers!", {-1, -1, 0}, true);
    raises->RaiseSkillTalk("The sky has fallen!", {1, 0.5F, 0}, false);
    raises->RaiseLoseText("Zhang Jiao has fallen", "Zhangliao", true);
    raises->RaiseLoseText("Zhang Bao has fallen", "Diaochan", true);
    raises->RaiseLoseText("Zhang Fei has fallen", "Lvbu", false);
    hud->RaiseChallengeBuff("Strategy bag: attack of all heroes +10%", {-300, -200, 0}, true);
    hud->RaiseChallengeBuff("Enemy strategy bag: their rage fills 20% faster", {-300, -250, 0},
                            false);
    for (const Handle<Node>& parent :
         {hud->RaiseParent, hud->LeftLoseEffectParent, hud->RightLoseEffectParent}) {
        for (const Ref<Node>& child : parent->Children()) {
            if (const Handle<BattleRaiseViewObj> raised =
                    child->GetComponent<BattleRaiseViewObj>()) {
                raised->Updater->SetProgress(0.4F);
                raised->Updater->IsPause = [] { return true; };
            }
        }
    }
}

// A victory with experience across a level and two rewards.
R47_GALLERY_IN(Battle, GameEndWindow) {
    const Handle<GameEndWindow> window = UIManager::Instance().OpenWindow<GameEndWindow>();
    GameEndData data{.IsWinner = true, .AddExp = 120, .NowExp = 40, .NowLevel = 22};
    data.Items.Add(Share(wire::ItemSturct{.itemid = 10, .itemNum = 500}));
    data.Items.Add(Share(wire::ItemSturct{.itemid = 2013, .itemNum = 2}));
    window->ShowGameEnd(data);
}

// A defeat with nothing gained: the word of advice and its two ways on.
R47_GALLERY_IN(Battle, GameEndWindow_BareDefeat) {
    const Handle<GameEndWindow> window = UIManager::Instance().OpenWindow<GameEndWindow>();
    window->ShowGameEnd(GameEndData{.IsWinner = false});
}

}  // namespace
}  // namespace r47
