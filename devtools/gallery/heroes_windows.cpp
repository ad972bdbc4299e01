#include <cmath>

#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "devtools/gallery/gallery.h"
#include "game/common/city/building_manager.h"
#include "game/common/faces/heroes.h"
#include "game/common/heroes/hero_and_item_reward.h"
#include "game/common/heroes/hero_handbook_manager.h"
#include "game/common/heroes/hero_traits.h"
#include "game/common/items/item_manager.h"
#include "game/heroes/hero_trait_window.h"
#include "game/heroes/windows/hero2_window.h"
#include "game/heroes/windows/hero_attribute_panel.h"
#include "game/heroes/windows/hero_attribute_views.h"
#include "game/heroes/windows/hero_awaken_add_window.h"
#include "game/heroes/windows/hero_awaken_success.h"
#include "game/heroes/windows/hero_detail_window.h"
#include "game/heroes/windows/hero_dispatch_window.h"
#include "game/heroes/windows/hero_gain_window.h"
#include "game/heroes/windows/hero_handbook_detail.h"
#include "game/heroes/windows/hero_handbook_window.h"
#include "game/heroes/windows/hero_loyal_panel.h"
#include "game/heroes/windows/hero_party_window.h"
#include "game/heroes/windows/hero_reset_window.h"
#include "game/heroes/windows/hero_select_window.h"
#include "game/heroes/windows/hero_skill_up_window.h"
#include "game/heroes/windows/hero_star_view.h"
#include "game/heroes/windows/hero_visit_reward.h"
#include "game/heroes/windows/role_card_window.h"
#include "game/heroes/windows/skill_operation_window.h"
#include "net/wire/city.h"
#include "net/wire/heroes.h"
#include "net/wire/items.h"
#include "net/wire/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {
namespace {

using wire::HeroState;
using wire::propKey;

using Gallery::Feed;

struct SampleHero {
    int id;
    int level;
    int star;
    int power;
    int armyId = 0;
    int godStar = 0;
};

Ref<wire::HeroInfoOne> Record(const SampleHero& sample) {
    List<Ref<wire::Propertys>> props;
    const auto add = [&](propKey key, float value) {
        props.Add(Share(wire::Propertys{.key = static_cast<int>(key), .value = value}));
    };
    // The five base attributes as the hero's row grows them to his level.
    const Ref<Hero> bare =
        New<Hero>(Share(wire::HeroInfoOne{.heroId = sample.id, .level = sample.level}));
    for (const auto& [key, value] : HeroLvAttrsWindow::GetLvPropByLv(sample.level, *bare)) {
        add(static_cast<propKey>(key), std::floor(value));
    }
    add(propKey::Troops, static_cast<float>(500 + 40 * sample.level));
    add(propKey::Loyalty, 80);
    add(propKey::CombatPower, static_cast<float>(sample.power));
    add(propKey::CurrExp, static_cast<float>(40 * sample.level));
    add(propKey::NextExp, static_cast<float>(100 * sample.level));
    for (const propKey key : {propKey::Attack, propKey::Defense, propKey::MagicAttack}) {
        add(key, static_cast<float>(sample.power / 40));
    }
    List<Ref<wire::HeroSkill>> skills = {Share(wire::HeroSkill{
        .pos = 0, .skillId = TabtoyLoaderExtension::ToHeroDefine(sample.id)->skill})};
    if (sample.star >= 2) {
        skills.Add(Share(wire::HeroSkill{.pos = 1, .skillId = 39001}));
    }
    return Share(wire::HeroInfoOne{.heroId = sample.id,
                                   .level = sample.level,
                                   .star = sample.star,
                                   .state = sample.armyId ? HeroState::JoinArmy : HeroState::Idle,
                                   .props = props,
                                   .skills = skills,
                                   .armyId = sample.armyId,
                                   .godStar = sample.godStar});
}

// A company of every grade, one of them in the first team and one awakened.
void FeedHeroes() {
    List<Ref<wire::HeroInfoOne>> heroes;
    for (const SampleHero& sample :
         {SampleHero{1003, 32, 3, 18'400, 1}, SampleHero{1004, 28, 5, 16'900, 0, 1},
          SampleHero{1005, 30, 2, 15'200}, SampleHero{1006, 18, 1, 9'800},
          SampleHero{1007, 12, 1, 7'100}, SampleHero{1008, 20, 2, 8'600},
          SampleHero{1010, 9, 0, 3'900}, SampleHero{1012, 5, 0, 1'800}}) {
        heroes.Add(Record(sample));
    }
    Feed(wire::SC_HerosInfo{.props = heroes});
}

void FeedFragments() {
    wire::SC_ItemBagInfo bag;
    bag.bags.Add(Share(wire::SC_ItemAddUpdate{.id = 71, .modelId = 5001, .count = 34}));
    bag.bags.Add(Share(wire::SC_ItemAddUpdate{.id = 72, .modelId = 5002, .count = 6}));
    Manager<ItemManager>().OnBagInfoMessageGet(Share(std::move(bag)));
}

// A client that has signed in keeps the sandbox's heroes and bag.
Handle<Hero2Window> OpenHeroes() {
    if (!Manager<HeroTrainManager>().HasHero()) {
        FeedHeroes();
        FeedFragments();
        // Copper enough for the next star, though too few of its stones.
        Feed(wire::SC_PlayerBaseInfo{.currency = Share(wire::Currency{.copper = 52'000})});
    }
    const Handle<Hero2Window> window = UIManager::Instance().OpenWindow<Hero2Window>();
    window->Show(true);
    return window;
}

}  // namespace

R47_GALLERY_IN(City, Hero2Window) { OpenHeroes(); }

R47_GALLERY_IN(City, Hero2Window_Detail) { OpenHeroes()->DynamicCall({"0"}); }

R47_GALLERY_IN(City, Hero2Window_Star) { OpenHeroes()->DynamicCall({"2"}); }

R47_GALLERY_IN(City, Hero2Window_Skill) { OpenHeroes()->DynamicCall({"1"}); }

// Guan Yu's bonds: the sworn brothers, and his feud with Wei Yan.
R47_GALLERY_IN(City, Hero2Window_Bonds) { OpenHeroes()->DynamicCall({"4"}); }

// The sample account's skill books, one of which Guan Yu holds.
void FeedSkillBooks() {
    wire::SC_ItemBagInfo bag;
    bag.bags.Add(Share(wire::SC_ItemAddUpdate{.id = 81, .modelId = 4521, .count = 2}));
    bag.bags.Add(Share(wire::SC_ItemAddUpdate{.id = 82, .modelId = 4522, .count = 1}));
    bag.bags.Add(Share(wire::SC_ItemAddUpdate{.id = 83, .modelId = 5101, .count = 3}));
    Manager<ItemManager>().OnBagInfoMessageGet(Share(std::move(bag)));
}

R47_GALLERY_IN(City, SkillOperationWindow) {
    FeedHeroes();
    FeedSkillBooks();
    UIManager::Instance().OpenWindow<SkillOperationWindow>(Unmasked)->Show(1003);
}

R47_GALLERY_IN(City, SkillOperationWindow_Merge) {
    FeedHeroes();
    FeedSkillBooks();
    const Handle<SkillOperationWindow> window =
        UIManager::Instance().OpenWindow<SkillOperationWindow>();
    window->ShowCompose();
}

// Held down on Guan Yu's main skill in his skill tab.
R47_GALLERY_IN(City, SkillInfoWindow) {
    OpenHeroes()->DynamicCall({"1"});
    UIManager::Instance().OpenWindow<SkillInfoWindow>(Unmasked)->Show(30031, 1003);
}

R47_GALLERY_IN(City, HeroResetWindow) {
    FeedHeroes();
    Feed(wire::SC_PlayerBaseInfo{.currency = Share(wire::Currency{.copper = 48'000})});
    wire::SC_HeroRsestView preview;
    for (const auto& [item, count] : {std::pair{4511, 24}, {4512, 6}, {4501, 30}}) {
        preview.items.Add(Share(wire::Propertys{.key = item, .value = static_cast<float>(count)}));
    }
    UIManager::Instance().OpenWindow<HeroResetWindow>(PopUp)->Show(Share(std::move(preview)), 1003,
                                                                   false);
}

// Enough skill scrolls for two levels, which the one-key side sums up.
R47_GALLERY_IN(City, HeroSkillUpWindow) {
    FeedHeroes();
    Feed(wire::SC_ItemAddUpdate{.id = 91, .modelId = 4502, .count = 18});
    UIManager::Instance().OpenWindow<HeroSkillUpWindow>(PopUp)->Show(
        Manager<HeroTrainManager>().GetHeroById(1003), false);
}

R47_GALLERY_IN(City, HeroGainWindow) { UIUtils::OpenHeroGainWindow(1003); }

R47_GALLERY_IN(City, HeroLoyalPanel) {
    const Handle<Hero2Window> window = OpenHeroes();
    window->DynamicCall({"0"});
    wire::SC_ItemBagInfo bag;
    bag.bags.Add(Share(wire::SC_ItemAddUpdate{.id = 91, .modelId = 3004001, .count = 3}));
    Manager<ItemManager>().OnBagInfoMessageGet(Share(std::move(bag)));
    window->HeroBaseAttributHaveHeroView->HeroLoyalPanel->Show(
        Manager<HeroTrainManager>().GetHeroById(1003));
}

R47_GALLERY_IN(City, HeroUpStarSuccess) {
    const Handle<Hero2Window> window = OpenHeroes();
    window->DynamicCall({"2"});
    const Ref<Hero> hero = Manager<HeroTrainManager>().GetHeroById(1003);
    const Handle<HeroUpStarSuccess> panel = window->Hero2StarView->HeroUpStarSuccess;
    panel->SetOldHero(New<Hero>(hero->dynamicData()), {{1, 30}, {5, 24}, {6, 120}});
    Ref<wire::HeroInfoOne> risen = Share(*hero->dynamicData());
    risen->star += 1;
    panel->Show(New<Hero>(risen));
}

R47_GALLERY_IN(City, Hero2Window_Fragments) {
    OpenHeroes()->LeftToggle->Select(static_cast<int>(Hero2Window::LeftToggleEnum::Frag));
}

// Fa Zheng, not yet recruited, in detail from his fragments: his table row and his main skill.
R47_GALLERY_IN(City, Hero2Window_NotOwned) {
    const Handle<Hero2Window> window = OpenHeroes();
    window->LeftToggle->Select(static_cast<int>(Hero2Window::LeftToggleEnum::Frag));
    window->SetSelectedId(4609);
    window->OnShowHeroDetailBtnClicked();
}

namespace {

// The handbook: Guan Yu and the awakened Zhang Fei of Shu owned, Zhuge Liang's fragments enough to
// combine him, Fa Zheng's not; Shu's first bonus active and its first reward to claim. Of Wei, the
// page that the handbook opens on, Sima Yi's fragments are 8 of 30 and the lord owns no hero.
Handle<HeroHandbookWindow> OpenHandbook(CountryType country = CountryType::SHU) {
    Feed(wire::SC_HerosInfo{.props = {Record({1003, 32, 3, 18'400, 1}),
                                      Record({1004, 28, 5, 16'900, 0, 2}),
                                      Record({1006, 18, 1, 9'800}), Record({1010, 9, 0, 3'900})}});
    wire::SC_ItemBagInfo bag;
    bag.bags.Add(Share(wire::SC_ItemAddUpdate{.id = 61, .modelId = 4605, .count = 30}));
    bag.bags.Add(Share(wire::SC_ItemAddUpdate{.id = 62, .modelId = 4609, .count = 12}));
    bag.bags.Add(Share(wire::SC_ItemAddUpdate{.id = 63, .modelId = 4614, .count = 8}));
    Manager<ItemManager>().OnBagInfoMessageGet(Share(std::move(bag)));
    HeroHandbookManager& handbook = Manager<HeroHandbookManager>();
    handbook.Data_HeroShowPanel = Share(
        wire::SC_HeroShowPanel{.reward = {Share(wire::HeroShowRewardData{.id = 1, .state = 1}),
                                          Share(wire::HeroShowRewardData{.id = 2, .state = 0})},
                               .id = {1}});
    const Handle<HeroHandbookWindow> window =
        UIManager::Instance().OpenWindow<HeroHandbookWindow>(PopUp);
    window->ShowUI(country);
    return window;
}

}  // namespace

R47_GALLERY_IN(City, HeroHandbookWindow) { OpenHandbook(); }

R47_GALLERY_IN(City, HeroHandbookWindow_Wei) { OpenHandbook(CountryType::WEI); }

R47_GALLERY_IN(City, HeroHandbookDetail) {
    OpenHandbook();
    List<Ref<HeroHandbookClientData>>& shu =
        Manager<HeroHandbookManager>().GetHerosByCity(CountryType::SHU);
    const Ref<HeroHandbookClientData> entry =
        shu.Find([](const Ref<HeroHandbookClientData>& hero) { return hero->Config->id == 1003; });
    UIManager::Instance().OpenWindow<HeroHandbookDetail>()->ShowUI(entry);
}

R47_GALLERY_IN(City, HeroHandbookDetail_NotOwned) {
    OpenHandbook();
    List<Ref<HeroHandbookClientData>>& shu =
        Manager<HeroHandbookManager>().GetHerosByCity(CountryType::SHU);
    const Ref<HeroHandbookClientData> entry =
        shu.Find([](const Ref<HeroHandbookClientData>& hero) { return hero->Config->id == 1005; });
    UIManager::Instance().OpenWindow<HeroHandbookDetail>()->ShowUI(entry);
}

// Guan Yu in the compact panel, with his stars, radar, loyalty and skills.
R47_GALLERY_IN(City, HeroAttributePanel) {
    // Over the heroes' window, in front of it as a window that held it would stand.
    OpenHeroes();
    Gallery::Place("HeroAttributePanel")
        ->GetComponent<HeroAttributePanel>()
        ->Set(Manager<HeroTrainManager>().GetHeroById(1003));
}

R47_GALLERY_IN(City, HeroDetailWindow) {
    FeedHeroes();
    UIManager::Instance().OpenWindow<HeroDetailWindow>(PopUp)->ShowHeroDetails(1003, false);
}

// Guan Yu at level 32, against level 22.
R47_GALLERY_IN(City, HeroLvAttrsWindow) {
    FeedHeroes();
    UIManager::Instance().OpenWindow<HeroLvAttrsWindow>(PopUp)->Show(
        Manager<HeroTrainManager>().GetHeroById(1003), 32, 22);
}

namespace {

// The tavern's stock: three visiting cards, copper and gold.
void FeedVisitItems() {
    wire::SC_ItemBagInfo bag;
    bag.bags.Add(Share(wire::SC_ItemAddUpdate{.id = 101, .modelId = 3009, .count = 3}));
    Manager<ItemManager>().OnBagInfoMessageGet(Share(std::move(bag)));
    Feed(wire::SC_PlayerBaseInfo{.currency = Share(wire::Currency{.gold = 8600, .copper = 64000})});
}

// The common visit has its free roll ready; the noble one waits an hour and a half for its next.
Handle<RoleCardWindow> OpenRecruitment() {
    FeedVisitItems();
    const Handle<RoleCardWindow> window = UIManager::Instance().OpenWindow<RoleCardWindow>();
    window->ShowTop();
    window->ShowCard({Share(wire::RollTypeInfo{.type = 1, .freeTime = 1}),
                      Share(wire::RollTypeInfo{.type = 2, .freeTime = 1, .nextFreeTime = 5400})});
    return window;
}

}  // namespace

R47_GALLERY_IN(City, RoleCardWindow) { OpenRecruitment(); }

R47_GALLERY_IN(City, HeroVisitReward) {
    const Handle<RoleCardWindow> recruitment = OpenRecruitment();
    const auto reward = [](int id, int count, int type) {
        return Share(wire::RollReward{.rwId = id, .rwNum = count, .type = type});
    };
    wire::SC_RollCard roll{.result = 2,
                           .reward = {reward(1005, 1, 1), reward(12, 5000, 0), reward(1003, 1, 2),
                                      reward(3009, 1, 0), reward(1008, 1, 1)}};
    const auto window = UIManager::Instance().OpenWindow<HeroVisitReward>(PopUp);
    window->Show(Share(std::move(roll)), 2, recruitment->RoleCards[1], 1);
    window->rewardView->OnSkip();
}

// Four guests, one of them won over already and one whose favour is full; gifts in the bag.
R47_GALLERY_IN(City, HeroPartyWindow) {
    FeedHeroes();
    wire::SC_ItemBagInfo bag;
    bag.bags.Add(Share(wire::SC_ItemAddUpdate{.id = 111, .modelId = 4531, .count = 12}));
    bag.bags.Add(Share(wire::SC_ItemAddUpdate{.id = 112, .modelId = 3008, .count = 2}));
    Manager<ItemManager>().OnBagInfoMessageGet(Share(std::move(bag)));
    const Handle<HeroPartyWindow> window = UIManager::Instance().OpenWindow<HeroPartyWindow>();
    const auto guest = [](int heroId, int feel, int costTime) {
        return Share(wire::PartyHeroInfo{.heroId = heroId, .feel = feel, .costTime = costTime});
    };
    Feed(wire::SC_PartyInfo{.info = {guest(1009, 620, 4), guest(1011, 880, 2), guest(1005, 1200, 1),
                                     guest(1003, 900, -1)}});
}

// Zhang Fei, of five stars and one god star, on the step to the second.
R47_GALLERY_IN(City, Hero2Window_Awaken) {
    const Handle<Hero2Window> window = OpenHeroes();
    window->DynamicCall({"0"});
    window->SetSelectedId(1004);
    window->RightViewToggle->Select(static_cast<int>(RightViewEnum::Awaken));
}

namespace {

Ref<wire::HeroInfoOne> FiveStarMaChao() { return Record({1006, 18, 5, 9'800}); }

}  // namespace

// Ma Chao at five stars before his trials, too young for them and without his weapon; the lord's
// level opens the trials.
R47_GALLERY_IN(City, Hero2Window_Trials) {
    OpenHeroes();
    Feed(wire::SC_PlayerBaseInfo{.playerData =
                                     Share(wire::PlayerData{.id = 10001, .playerLevel = 24})});
    Feed(wire::SC_HeroInfoOne{.heroInfoOne = FiveStarMaChao()});
    const Handle<Hero2Window> window = UIManager::Instance().FindWindow<Hero2Window>();
    window->DynamicCall({"0"});
    window->SetSelectedId(1006);
    window->RightViewToggle->Select(static_cast<int>(RightViewEnum::Trials));
}

R47_GALLERY_IN(City, HeroAwakenAddWindow) {
    FeedHeroes();
    UIManager::Instance().OpenWindow<HeroAwakenAddWindow>(PopUp)->ShowUI(
        Manager<HeroTrainManager>().GetHeroById(1003));
}

R47_GALLERY_IN(City, HeroAwakenSuccess) {
    FeedHeroes();
    const Ref<Hero> hero = Manager<HeroTrainManager>().GetHeroById(1004);
    Ref<wire::HeroInfoOne> risen = Share(*hero->dynamicData());
    risen->godStar += 1;
    risen->props = risen->props.Select([](const Ref<wire::Propertys>& prop) {
        return Share(wire::Propertys{.key = prop->key, .value = prop->value + 20});
    });
    UIManager::Instance().OpenWindow<HeroAwakenSuccess>(PopUp)->ShowUI(hero, New<Hero>(risen));
}

// The palace, the academy with Zhuge Liang in it, and the farms, one of which stands for them.
R47_GALLERY_IN(City, HeroDispatchWindow) {
    FeedHeroes();
    const auto at = [](int pos, int type, int level, int hero = 0) {
        return Share(
            wire::BuildingData{.id = pos, .buildingType = type, .level = level, .generalId = hero});
    };
    Manager<BuildingManager>().InitBuilding(
        {at(101, 1001, 8), at(106, 1003, 4, 1005), at(118, 1016, 6), at(121, 1016, 4)});
    const Handle<HeroDispatchWindow> window =
        UIManager::Instance().OpenWindow<HeroDispatchWindow>();
    window->ToggleGroup->SelectWithoutCallback(0);
    window->OnUpdateTab(0);
}

// The strategists: Zhuge Liang and Pang Tong owned, the others not.
R47_GALLERY_IN(City, HeroTraitWindow) {
    FeedHeroes();
    UIManager::Instance().OpenWindow<HeroTraitWindow>(PopUp)->ShowHeros(3);
}

// The heroes of the table under the usual title, the first marked.
R47_GALLERY_IN(City, HeroSelectWindow) {
    UIManager::Instance().OpenWindow<HeroSelectWindow>(PopUp)->ShowHeros(
        List<Ref<HeroDefine>>(TabtoyLoader::Config().Hero));
}

}  // namespace r47
