/*
 * Shows two hero windows filled with sample data and no live server. Each scene first feeds wire
 * messages, then asks HeroTrainManager for the hero by id, and last opens the window on the
 * result. The lookup has to follow the feed, since the fed record is what it is meant to find.
 */
#include "net/wire/heroes.h"

#include "devtools/gallery/gallery.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/heroes/windows/hero_rebirth_window.h"
#include "game/heroes/windows/hero_up_grade_level.h"
#include "net/wire/items.h"
#include "net/wire/player.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

using wire::propKey;

using Gallery::Feed;

// The wire record keys its properties by plain int, hence the cast from the enum.
Ref<wire::Propertys> Prop(propKey key, float value) {
    return Share(wire::Propertys{.key = static_cast<int>(key), .value = value});
}

// Guan Yu at level 18, star 2, with his journals and star stones in the bag.
Ref<Hero> FeedGuanYu() {
    Feed(wire::SC_PlayerBaseInfo{.playerData =
                                     Share(wire::PlayerData{.id = 10001, .playerLevel = 22})});
    Feed(wire::SC_HeroInfoOne{
        .heroInfoOne = Share(wire::HeroInfoOne{
            .heroId = 1003,
            .level = 18,
            .star = 2,
            .props = {Prop(propKey::Strength, 132), Prop(propKey::Intellect, 98),
                      Prop(propKey::CombatPower, 5210), Prop(propKey::Loyalty, 92),
                      Prop(propKey::CurrExp, 1400), Prop(propKey::NextExp, 2620)},
            .skills = {Share(wire::HeroSkill{.pos = 0, .skillId = 30031})}})});
    // Raised before each use, so the three stacks get the ids 901, 902 and 903: item 4511 goes in
    // as 901 with a count of 30.
    std::int64_t uuid = 900;
    for (const auto& [modelId, count] : {std::pair{4511, 30}, {4512, 12}, {4501, 14}}) {
        Feed(wire::SC_ItemAddUpdate{.id = ++uuid, .modelId = modelId, .count = count});
    }
    Feed(wire::SC_PlayerBaseInfo{.currency = Share(wire::Currency{.gold = 8600, .copper = 12000})});
    // The id must match the heroId fed above.
    return Manager<HeroTrainManager>().GetHeroById(1003);
}

}  // namespace

// Jian Yong, exiled by Wu, back by himself in five hours and twenty minutes.
R47_GALLERY_IN(City, HeroReBirthWindow) {
    // The return time is given as a span in seconds, not a clock time: 5 * 3600 + 1200 = 19200.
    Feed(wire::SC_HeroInfoOne{
        .heroInfoOne = Share(wire::HeroInfoOne{
            .heroId = 1011,
            .level = 14,
            .star = 1,
            .state = wire::HeroState::Exile,
            .enemyData = Share(wire::HeroEnemyData{.name = "Wu", .backTime = 5 * 3600 + 1200})})});
    Feed(wire::SC_PlayerBaseInfo{.currency = Share(wire::Currency{.gold = 8600, .copper = 12000})});
    HeroReBirthWindow::Open(Manager<HeroTrainManager>().GetHeroById(1011), 2);
}

R47_GALLERY_IN(City, HeroUpGradeLevel) {
    // Feeds the bag and the currency too, so they are in place before the window opens.
    const Ref<Hero> hero = FeedGuanYu();
    UIManager::Instance().OpenWindow<HeroUpGradeLevel>(PopUp)->Show(hero);
}

}  // namespace r47
