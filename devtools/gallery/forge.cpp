#include "config/tables/heroes.h"
#include "devtools/gallery/gallery.h"
#include "engine/scene/time.h"
#include "game/common/heroes/hero_handbook_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "game/forge/windows/blacksmith_gem_window.h"
#include "game/forge/windows/blacksmith_window.h"
#include "game/forge/windows/equip_one_key_window.h"
#include "game/forge/windows/equip_window.h"
#include "game/forge/windows/gem_make_window.h"
#include "game/forge/windows/hero2_equip_view.h"
#include "game/forge/windows/hero_equip_window.h"
#include "game/forge/windows/treasure_bag.h"
#include "game/forge/windows/treasure_combined.h"
#include "game/forge/windows/treasure_forging.h"
#include "game/forge/windows/treasure_info_window.h"
#include "game/forge/windows/treasure_main.h"
#include "game/forge/windows/treasure_make_window.h"
#include "game/heroes/windows/hero2_window.h"
#include "game/heroes/windows/hero_handbook_detail.h"
#include "game/items/windows/back_pack_window.h"
#include "net/wire/equipment.h"
#include "net/wire/heroes.h"
#include "net/wire/items.h"
#include "net/wire/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

using Gallery::Feed;

constexpr int GuanYu = 1003;

Ref<wire::Propertys> Prop(int key, float value) {
    return Share(wire::Propertys{.key = key, .value = value});
}

Ref<wire::EquipCellBean> Cell(int pos, int valId) {
    return Share(wire::EquipCellBean{.pos = pos, .valId = valId});
}

Ref<wire::SC_ItemAddUpdate> Piece(std::int64_t uuid, int modelId, int heroId,
                                  wire::EquipInfo equip) {
    return Share(wire::SC_ItemAddUpdate{.id = uuid,
                                        .modelId = modelId,
                                        .heroId = heroId,
                                        .count = 1,
                                        .equip = Share(std::move(equip))});
}

// Guan Yu in a steel sword with a ruby and an enchantment, an iron helm and gilded armour; in the
// bag a better helm, boots, greaves, a steed, the blacksmith's materials and gems.
void FeedGear() {
    Feed(wire::SC_HerosInfo{
        .props = {Share(wire::HeroInfoOne{
            .heroId = GuanYu,
            .level = 32,
            .star = 3,
            .props = {Prop(1, 168), Prop(2, 122), Prop(3, 155), Prop(4, 144), Prop(5, 174),
                      Prop(6, 240), Prop(7, 210), Prop(502, 18'400)}})}});
    wire::SC_ItemBodyHero worn;
    worn.body.Add(Piece(901, 40107, GuanYu,
                        {.level = 10,
                         .qhLevel = 4,
                         .fumos = {Cell(1, 2)},
                         .gems = {Cell(1, 4211), Cell(2, 0)},
                         .props = {Prop(6, 214)},
                         .power = 642}));
    worn.body.Add(Piece(
        902, 40205, GuanYu,
        {.level = 7, .qhLevel = 2, .gems = {Cell(1, 0)}, .props = {Prop(7, 72)}, .power = 216}));
    worn.body.Add(Piece(903, 40309, GuanYu,
                        {.level = 13,
                         .qhLevel = 7,
                         .fumos = {Cell(1, 3), Cell(3, 6)},
                         .gems = {Cell(1, 4221)},
                         .props = {Prop(7, 240), Prop(1, 25)},
                         .power = 795}));
    wire::SC_ItemBagInfo bag;
    bag.bags.Add(Piece(911, 40207, 0, {.level = 10, .props = {Prop(7, 80)}, .power = 240}));
    bag.bags.Add(
        Piece(912, 40505, 0, {.level = 7, .qhLevel = 1, .props = {Prop(9, 48)}, .power = 144}));
    bag.bags.Add(Piece(913, 40403, 0, {.level = 4, .props = {Prop(8, 32)}, .power = 96}));
    bag.bags.Add(
        Piece(914, 40611, 0, {.level = 16, .props = {Prop(6, 96), Prop(9, 64)}, .power = 480}));
    const std::pair<int, int> materials[] = {{4401, 40}, {4402, 12}, {4403, 6},
                                             {4211, 5},  {4221, 3},  {3007, 40}};
    std::int64_t uuid = 930;
    for (const auto& [modelId, count] : materials) {
        bag.bags.Add(
            Share(wire::SC_ItemAddUpdate{.id = uuid++, .modelId = modelId, .count = count}));
    }
    Manager<ItemManager>().OnBagInfoMessageGet(Share(std::move(bag)));
    Manager<ItemManager>().OnItemBodyHeroMes(Share(std::move(worn)));
    // A lord of his own only where the setting has none: over the city the sample lord keeps his
    // name, power and purse, where a second lord emptied the top bar beneath the windows.
    if (!Manager<PlayerManager>().mPlayerData()) {
        Feed(wire::SC_PlayerBaseInfo{
            .playerData =
                Share(wire::PlayerData{.id = 10001, .playerLevel = 22, .avatar = "Role03"}),
            .currency = Share(wire::Currency{.gold = 900, .copper = 52'000})});
    }
}

Ref<Hero> GuanYuHero() { return Manager<HeroTrainManager>().GetHeroById(GuanYu); }

Handle<EquipWindow> OpenEquip(int page) {
    FeedGear();
    const Ref<Hero> hero = GuanYuHero();
    const Handle<EquipWindow> window = UIManager::Instance().OpenWindow<EquipWindow>(PopUp);
    window->ShowData(Manager<ItemManager>().GetItemBaseByID(901), hero, page);
    return window;
}

}  // namespace

R47_GALLERY_IN(City, Hero2Window_Gear) {
    FeedGear();
    const Handle<Hero2Window> window = UIManager::Instance().OpenWindow<Hero2Window>();
    window->Show(true);
    window->DynamicCall({"3"});
}

R47_GALLERY_IN(City, EquipWindow) { OpenEquip(0); }

// Guan Yu in his gear beside two more heroes, his weapon's details at the right.
R47_GALLERY_IN(City, HeroEquipWindow) {
    FeedGear();
    for (const auto& [heroId, level] : {std::pair{1004, 28}, std::pair{1005, 19}}) {
        Feed(wire::SC_HeroInfoOne{
            .heroInfoOne = Share(wire::HeroInfoOne{.heroId = heroId, .level = level, .star = 2})});
    }
    UIManager::Instance().OpenWindow<HeroEquipWindow>();
}

R47_GALLERY_IN(City, EquipWindow_Strengthen) { OpenEquip(1); }

R47_GALLERY_IN(City, EquipWindow_Level) { OpenEquip(2); }

R47_GALLERY_IN(City, EquipWindow_Enchant) { OpenEquip(3); }

R47_GALLERY_IN(City, EquipWindow_Gems) { OpenEquip(10); }

R47_GALLERY_IN(City, ItemSelelctWindow) {
    FeedGear();
    const Handle<ItemSelelctWindow> picker =
        UIManager::Instance().OpenWindow<ItemSelelctWindow>(PopUp);
    picker->ShowEquip(wire::ItemType::ItemOutfit, ItemBase::BodyPart::Hat, nullptr,
                      Manager<ItemManager>().GetItemByHeroPosition(ItemBase::BodyPart::Hat),
                      GuanYuHero());
}

R47_GALLERY_IN(City, BlackSmithGemWindow) {
    FeedGear();
    const Handle<BlackSmithGemWindow> window =
        UIManager::Instance().OpenWindow<BlackSmithGemWindow>(PopUp);
    window->Show(901, 1, nullptr);
}

}  // namespace r47

namespace r47 {

R47_GALLERY_IN(City, GemMakeWindow) {
    FeedGear();
    UIManager::Instance().OpenWindow<GemMakeWindow>(PopUp)->Show(933);
}

}  // namespace r47

namespace r47 {
namespace {

Handle<BlackSmithWindow> OpenSmith(BlackSmithType tab) {
    FeedGear();
    const Handle<BlackSmithWindow> window = UIManager::Instance().OpenWindow<BlackSmithWindow>();
    window->SetSelectedBlackSmithType(tab);
    return window;
}

}  // namespace

R47_GALLERY_IN(City, BlackSmithWindow) { OpenSmith(BlackSmithType::Make); }

// A sword in the forge, half done.
R47_GALLERY_IN(City, BlackSmithWindow_Making) {
    FeedGear();
    Feed(wire::SC_ItemMakeInfo{
        .data = {Share(wire::ItemMakeData{.generateId = 1, .index = 1, .endTime = 15})}});
    UIManager::Instance().OpenWindow<BlackSmithWindow>();
}

R47_GALLERY_IN(City, BlackSmithWindow_Gems) { OpenSmith(BlackSmithType::Gem); }

R47_GALLERY_IN(City, BlackSmithWindow_TakeApart) { OpenSmith(BlackSmithType::TakeOpart); }

R47_GALLERY_IN(City, BlackSmithWindow_Compose) {
    FeedGear();
    Manager<ItemManager>().OnItemAddUpdateMes(
        Share(wire::SC_ItemAddUpdate{.id = 950, .modelId = 4101, .count = 12}));
    OpenSmith(BlackSmithType::Composite);
}

R47_GALLERY_IN(City, BlackSmithHoleWindow) {
    FeedGear();
    UIManager::Instance().OpenWindow<BlackSmithHoleWindow>(PopUp)->Show(
        Manager<ItemManager>().GetItemBaseByID(901), 3);
}

}  // namespace r47

namespace r47 {

// The bag on the steel sword that Guan Yu wears: its stars, sockets and enchantments.
R47_GALLERY_IN(City, BackPackWindow_Gear) {
    FeedGear();
    const auto bag = UIManager::Instance().OpenWindow<BackPackWindow>();
    bag->SetChosenItemId(911);
}

}  // namespace r47

namespace r47 {
namespace {

// The tally worn in the first slot, the seal and the mirror to make, shards for the seal.
void FeedTreasures() {
    FeedGear();
    Manager<ItemManager>().OnItemAddUpdateMes(
        Share(wire::SC_ItemAddUpdate{.id = 960, .modelId = 4701, .count = 5}));
    List<Ref<wire::PlayerTreasurePos>> slots;
    for (int pos = 1; pos <= 4; ++pos) {
        slots.Add(Share(wire::PlayerTreasurePos{
            .pos = pos, .state = pos <= 2 ? 1 : 0, .id = pos == 1 ? 1 : 0}));
    }
    Manager<TreasureManager>().OnSC_PlayerTreasurePanel(Share(
        wire::SC_PlayerTreasurePanel{.treasure = {Share(wire::PlayerTreasure{.id = 1, .grade = 3}),
                                                  Share(wire::PlayerTreasure{.id = 2}),
                                                  Share(wire::PlayerTreasure{.id = 3, .grade = 5})},
                                     .pos = slots,
                                     .buff = {Share(wire::PlayerTreasureBuff{.id = 1})}}));
}

}  // namespace

R47_GALLERY_IN(City, TreasureMain) {
    FeedTreasures();
    UIManager::Instance().OpenWindow<TreasureMain>()->ShowUI(0);
}

R47_GALLERY_IN(City, TreasureMain_Filter) {
    FeedTreasures();
    UIManager::Instance().OpenWindow<TreasureMain>()->ShowUI(1);
}

}  // namespace r47

namespace r47 {

// The seal's first forge, its shards held.
R47_GALLERY_IN(City, TreasureForging) {
    FeedTreasures();
    UIManager::Instance().OpenWindow<TreasureForging>(PopUp)->ShowUI(2, 3);
}

// The tally on its way to purple, half an hour to go.
R47_GALLERY_IN(City, TreasureForging_Running) {
    FeedTreasures();
    Manager<TreasureManager>().OnSC_PlayerTreasure(Share(wire::SC_PlayerTreasure{
        .treasure = Share(wire::PlayerTreasure{
            .id = 1, .grade = 3, .time = Time::UnixMilliseconds() + 1'500'000})}));
    UIManager::Instance().OpenWindow<TreasureForging>(PopUp)->ShowUI(1, 5);
}

}  // namespace r47

namespace r47 {

R47_GALLERY_IN(City, EquipOneKeyWindow) {
    FeedGear();
    UIManager::Instance().OpenWindow<EquipOneKeyWindow>(PopUp)->Show(false, true, nullptr);
}

R47_GALLERY_IN(City, EquipOneKeyWindow_Recycle) {
    FeedGear();
    UIManager::Instance().OpenWindow<EquipOneKeyWindow>(PopUp)->Show(false, false, nullptr);
}

}  // namespace r47

namespace r47 {

R47_GALLERY_IN(City, TreasureCombined) {
    FeedTreasures();
    UIManager::Instance().OpenWindow<TreasureCombined>()->ShowUI();
}

// The stockade in force for another hour, the totals halfway to the great one.
R47_GALLERY_IN(City, TreasureCombined_InForce) {
    FeedTreasures();
    Manager<TreasureManager>().OnSC_PlayerTreasureBuff(Share(wire::SC_PlayerTreasureBuff{
        .buff = {Share(wire::PlayerTreasureBuff{
            .id = 1, .use = 1, .time = Time::UnixMilliseconds() + 3'600'000})},
        .addValue = {Share(wire::TreasureAddValue{.addType = 1, .perValue = 750})}}));
    UIManager::Instance().OpenWindow<TreasureCombined>()->ShowUI();
}

}  // namespace r47

namespace r47 {

R47_GALLERY_IN(City, TreasureBag) {
    FeedTreasures();
    UIManager::Instance().OpenWindow<TreasureBag>(PopUp)->ShowUI(3);
}

}  // namespace r47

namespace r47 {

// The bag on the exclusive treasure of Guan Yu and Zhang Fei at its first star.
R47_GALLERY_IN(City, BackPackWindow_Treasure) {
    FeedGear();
    Manager<ItemManager>().OnItemAddUpdateMes(Share(wire::SC_ItemAddUpdate{
        .id = 970,
        .modelId = 4301,
        .count = 1,
        .equipOnly = Share(wire::EquipOnlyInfo{
            .star = 1, .power = 1200, .props = {Prop(6, 180), Prop(7, 90), Prop(17, 320)}})}));
    UIManager::Instance().OpenWindow<BackPackWindow>()->SetChosenItemId(970);
}

}  // namespace r47

namespace r47 {
namespace {

// Guan Yu wears the seal of the Green Dragon at its first star, part of the way up; another seal
// and Zhuge Liang's tally lie in the bag with the materials of level-up and star-up.
void FeedExclusiveTreasures() {
    FeedGear();
    const auto treasure = [](std::int64_t uuid, int modelId, int heroId, int star,
                             List<Ref<wire::Propertys>> props) {
        Manager<ItemManager>().OnItemAddUpdateMes(Share(
            wire::SC_ItemAddUpdate{.id = uuid,
                                   .modelId = modelId,
                                   .heroId = heroId,
                                   .count = 1,
                                   .equipOnly = Share(wire::EquipOnlyInfo{
                                       .star = star, .power = 1200, .props = std::move(props)})}));
    };
    treasure(971, 4301, GuanYu, 1,
             {Prop(6, 250), Prop(8, 100), Prop(7, 150), Prop(9, 120), Prop(17, 500)});
    treasure(972, 4301, 0, 1, {Prop(6, 100), Prop(8, 40), Prop(7, 60), Prop(9, 40), Prop(17, 200)});
    treasure(973, 43012, 0, 2,
             {Prop(6, 300), Prop(8, 120), Prop(7, 180), Prop(9, 120), Prop(17, 600)});
}

}  // namespace

R47_GALLERY_IN(City, Hero2Window_Treasure) {
    FeedExclusiveTreasures();
    const Handle<Hero2Window> window = UIManager::Instance().OpenWindow<Hero2Window>();
    window->Show(true);
    window->DynamicCall({"5"});
}

R47_GALLERY_IN(City, TreasureInfoWindow) {
    FeedExclusiveTreasures();
    UIManager::Instance().OpenWindow<TreasureInfoWindow>(PopUp)->Show(
        Manager<ItemManager>().GetItemBaseByID(971));
}

R47_GALLERY_IN(City, Hero2TreasureChangeWindow) {
    FeedExclusiveTreasures();
    const Handle<Hero2TreasureChangeWindow> window =
        UIManager::Instance().OpenWindow<Hero2TreasureChangeWindow>(PopUp);
    window->Show(GuanYuHero());
    window->OnSelect(973);
}

}  // namespace r47

namespace r47 {

// Opened for Guan Yu: his seal first, which the bag's materials can make.
R47_GALLERY_IN(City, TreasureMakeWindow) {
    FeedExclusiveTreasures();
    UIManager::Instance().OpenWindow<TreasureMakeWindow>(PopUp)->Show(GuanYu);
}

// Opened from the blacksmith, with the tally chosen, for which too few materials are held.
R47_GALLERY_IN(City, TreasureMakeWindow_Short) {
    FeedExclusiveTreasures();
    const Handle<TreasureMakeWindow> window =
        UIManager::Instance().OpenWindow<TreasureMakeWindow>(PopUp);
    window->Show(0);
    window->SetSelecedId(103);
}

}  // namespace r47

namespace r47 {

// Guan Yu's page of the handbook: his seal at three stars, the first worn by him and another in
// the bag, the second star held, the third not.
R47_GALLERY_IN(City, HeroHandbookDetail_Treasures) {
    FeedExclusiveTreasures();
    const Ref<HeroHandbookClientData> entry =
        Manager<HeroHandbookManager>()
            .GetHerosByCity(CountryType::SHU)
            .Find(
                [](const Ref<HeroHandbookClientData>& hero) { return hero->Config->id == GuanYu; });
    const Handle<HeroHandbookDetail> window =
        UIManager::Instance().OpenWindow<HeroHandbookDetail>();
    window->ShowUI(entry);
    window->toggleGroup->Select(1);
}

}  // namespace r47
