/*
 * Fills a panel from one monster's definition and carries out what its buttons ask for. OnAwake
 * loads the reward titles first; Init then stores the callback, the definition and the cell
 * selected on the map at that moment, and the button handlers work from those stored values.
 * Attack hands the march to the callback, whereas GotoTarget lets the player choose an army and
 * sends it to the stored cell itself. The search for another monster runs as a task that waits for
 * the map control and does not close the panel itself.
 */
#include "game/world/windows/monster_detail.h"

#include <climits>

#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "config/table_lookups.h"
#include "config/tables/items.h"
#include "config/tables/worldmap.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "engine/widgets/scroll_view.h"
#include "game/common/faces/army.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/player/player_manager.h"
#include "game/common/world/map/map_item_data.h"
#include "game/common/world/map/world_map_item.h"
#include "game/world/world_map_control.h"
#include "net/wire/worldmap.h"
#include "texts/world.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/grid_count.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/armies.h"
#include "ui/utils/icons.h"
#include "ui/utils/tips.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {
namespace {

// "Kill a {1} of level {0} first".
constexpr int EnemyDescriptionTip = 22003;

// Compared with the monster's type: this one skips the first-award check in Init, so it gets the
// ordinary awards even if IsFirstAward would say yes.
constexpr int NoFirstKill = 12050;
constexpr int EnemyForce = 12051;
// Compared with typeBig, not with type as the two constants above are.
constexpr int GangBoss = 5;
// More rewards than this scroll.
constexpr int ShownRewards = 6;

}  // namespace

R47_RECORD(MonsterDetail::UI,
           Fields(typeName, level, power, itemTitle, itemGrid, scroll, icon, powerObj, enemyDesc,
                  followObj, monsterLv, btnSelect),
           Optional(render));
R47_COMPONENT(MonsterDetail, WindowBase, Fields(ui),
              Methods(OnClcik_Attack, SearchMonster, GotoTarget, OnClick_Close));

// The titles are looked up once and reused by Init, which would set empty titles if it ran before
// this.
void MonsterDetail::OnAwake() {
    firstRewardTitle_ = Localized(Texts::WorldFirstKillReward);
    normalRewardTitle_ = Localized(Texts::WorldMonsterReward);
    gangBossRewardTitle_ = Localized(Texts::WorldGangBossReward);
    enemyRewardTitle_ = Localized(Texts::WorldEnemyReward);
}

// With 7 killed and an own level of 12 the search asks for level 8; with INT_MAX killed it asks
// for 12.
int MonsterDetail::SearchLevel(int killedLevel, int ownLevel) {
    // A kind without a recorded kill counts as killed to the highest level, one above which
    // overflows: the search asks for the monster's own level then.
    return killedLevel == INT_MAX ? ownLevel : killedLevel + 1;
}

// The result is a text id and must still be localized; Init turns 0 into an empty name instead of
// looking it up.
int MonsterDetail::KindName(int kind) {
    switch (kind) {
    case 12001:
        return 4879;
    case 12002:
        return 4880;
    case 12003:
        return 4881;
    case 12004:
        return 4016;
    default:
        return 0;
    }
}

// The callback and the target are replaced even when the id has no definition; the labels then
// keep their earlier contents.
void MonsterDetail::Init(int monsterId, Action<wire::GotoType> call, std::int64_t power) {
    callback = std::move(call);
    define = TabtoyLoaderExtension::ToMonsterDefine(monsterId);
    const Handle<WorldMapItem> selected = WorldMapControl::Instance().OldSelectItem();
    target = selected ? selected->data : nullptr;
    if (!define) {
        return;
    }
    const MonsterModelDefine& monster = *define;
    const PlayerManager& player = Manager<PlayerManager>();
    // The order of the tests decides the title. A monster with typeBig 5 gets the gang boss
    // rewards even if its first award is still due or its type is EnemyForce.
    if (monster.type != NoFirstKill && monster.type != EnemyForce &&
        player.IsFirstAward(monster.id, true) && monster.typeBig != GangBoss) {
        ui.itemTitle->SetText(firstRewardTitle_);
        SetDropItem(monster.firstAward, monster.typeBig, true);
    } else if (monster.typeBig == GangBoss) {
        ui.itemTitle->SetText(gangBossRewardTitle_);
        SetDropItem(monster.awards, monster.typeBig, true);
    } else if (monster.type == EnemyForce) {
        ui.itemTitle->SetText(enemyRewardTitle_);
        SetDropItem(monster.awards, monster.typeBig, true);
    } else {
        ui.itemTitle->SetText(normalRewardTitle_);
        SetDropItem(monster.awards, monster.typeBig, false);
    }
    ui.typeName->SetText(Localized(monster.nameId));
    ui.level->SetText(std::to_string(monster.level));
    const bool enemy = monster.type == EnemyForce;
    ui.powerObj->SetActive(!enemy);
    ui.followObj->SetActive(!enemy);
    ui.enemyDesc->SetActive(enemy);
    ui.enemyDesc->SetText(UIUtils::GetTipsById(EnemyDescriptionTip));
    // A power of 0 means that the caller has none to give, so the team's power is worked out from
    // the monster's id.
    ui.power->SetText(
        std::to_string(power != 0 ? power : UIUtils::GetMonsterTeamPower(monster.id, true)));
    ui.icon->SetActive(!monster.halfBodyImg.empty());
    if (!monster.halfBodyImg.empty()) {
        ui.icon->SetSprite(UIUtils::GetIconByString(monster.halfBodyImg));
    }
    // The model is optional and independent of the picture above: a definition that names both
    // shows both.
    if (ui.render) {
        ui.render->SetActive(!monster.modelName.empty());
        if (!monster.modelName.empty()) {
            ui.render->SetModel(monster.modelName);
        }
    }
    // One answer drives both the button group and the condition text, so they cannot disagree.
    // With a kill level of 4 for the type, a monster out of reach shows the condition with level
    // 5.
    const bool mayAttack = player.CanAttackMonster(monster.type, monster.level);
    ui.btnSelect->Show(mayAttack ? 1 : 2);
    const int kind = KindName(monster.type);
    ui.monsterLv->SetText(mayAttack ? std::string()
                                    : Localized(Texts::WorldKillCondition,
                                                player.GetMonsterKillLevel(monster.type) + 1,
                                                kind ? Localized(kind) : std::string()));
}

void MonsterDetail::SetDropItem(int dropId, int bigType, bool showNum) {
    List<IntPair> items = Manager<DropManager>().GetAllItems(dropId);
    // These two entries join before the sort, so they take their place by grade; their count stays
    // 0 even when showNum is true.
    if (bigType == GangBoss) {
        items.Add({24, 0});
        items.Add({12, 0});
    }
    const auto grade = [](const IntPair& item) {
        const Ref<ItemDefine> row = TabtoyLoaderExtension::ToItemDefine.Find(item.x);
        return row ? row->grade : 0;
    };
    // The difference is taken as b minus a to put high grades first: grades 2 and 5 give 3, so the
    // 5 leads. An item without a row counts as grade 0.
    items.Sort([&](const IntPair& a, const IntPair& b) { return grade(b) - grade(a); });
    RewardRow::Fill(*ui.itemGrid, items.Select([showNum](const IntPair& item) {
        return IntPair{item.x, showNum ? item.y : 0};
    }));
    // The position is reset because a refilled panel would otherwise keep the last scroll. Six
    // rewards stay fixed, seven can be scrolled.
    if (ui.scroll) {
        ui.scroll->SetNormalizedPosition({0, 1});
        ui.scroll->horizontal = items.Count() > ShownRewards;
    }
}

void MonsterDetail::OnClcik_Attack() {
    // The callback is copied before Close, so that the attack does not depend on the panel's
    // members once it has closed.
    const Action<wire::GotoType> attack = callback;
    Close();
    if (attack) {
        attack(wire::GotoType::GotoAtt);
    }
}

void MonsterDetail::SearchMonster() {
    if (define) {
        Search();
    }
}

// The definition is read before the first wait and no member is touched after it, so a late answer
// does not need the panel. The caller must make sure that define is set.
Task<> MonsterDetail::Search() {
    const Ref<MonsterModelDefine> monster = define;
    const int killed = Manager<PlayerManager>().GetMonsterKillLevel(monster->type);
    const Ref<wire::SC_Search> found = co_await WorldMapControl::Instance().SearchTarget(
        monster->type, SearchLevel(killed, monster->level), 0, 1);
    // A missing answer and a coordinate below 1 both count as nothing found.
    if (found && found->x >= 1 && found->y >= 1) {
        co_await WorldMapControl::EnterWorldMap(found->x, found->y, true);
    } else {
        UIUtils::SimpleTips(Texts::WorldNothingFound);
    }
}

void MonsterDetail::GotoTarget() {
    // The cell is the one the panel opened for, whatever the selection is by the time the team is
    // chosen. The panel goes as the army sets out, as it does for Attack, so that the lord sees
    // the march and not the monster that he has sent it to.
    const Ref<MapItemData> cell = target;
    if (!cell || !cell->dynamicData) {
        return;
    }
    // The panel stays open while the army is being chosen, as Close runs inside the callback. The
    // lambda holds its own reference to the cell, so a later Init cannot redirect the march.
    UIUtils::OpenArmyChooser({this,
                              [this, cell](int team) {
                                  Close();
                                  WorldMapControl::Instance().SendGotoBattle(
                                      *cell, team, wire::GotoType::GotoAtt);
                                  AudioManagerExtension::PlaySound(AC_Audio::Items::xingjun_kaishi);
                              }},
                             {}, true, true);
}

// The level must match first. A blank list then accepts any type, while "12001:12003" accepts
// those two; parts that are not numbers are skipped.
bool MonsterDetail::IsMonster(const std::string& names, int level) const {
    if (!define || level != define->level) {
        return false;
    }
    if (Trim(names).empty()) {
        return true;
    }
    for (const std::string& part : Split(names, ':')) {
        if (const std::optional<int> kind = TryParseInt(part); kind && *kind == define->type) {
            return true;
        }
    }
    return false;
}

}  // namespace r47
