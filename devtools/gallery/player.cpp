/*
 * Shows the lord's own windows: profile, talents, settings, VIP, titles and power. Each Feed
 * helper first asks the manager it fills whether data is there, and feeds its sample message only
 * if not, so calling one twice does no harm. An entry calls the helpers whose data its window
 * shows, then opens the window and, where needed, drives it to the page wanted. The two entries
 * that feed a bag do so without such a check.
 */
#include "net/wire/player.h"

#include "app/language_manager.h"
#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "engine/widgets/toggle.h"
#include "game/common/city/building_manager.h"
#include "game/common/faces/player.h"
#include "game/common/player/player_manager.h"
#include "game/player/talant_manager.h"
#include "game/player/title_system_manager.h"
#include "game/player/windows/change_name_window.h"
#include "game/player/windows/game_setting_window.h"
#include "game/player/windows/gift_code_window.h"
#include "game/player/windows/player_change_show_window.h"
#include "game/player/windows/player_detail_window.h"
#include "game/player/windows/player_level_up_window.h"
#include "game/player/windows/player_vip_window.h"
#include "game/player/windows/power_window.h"
#include "game/player/windows/signature_window.h"
#include "game/player/windows/talent_window.h"
#include "game/player/windows/title_get_new_window.h"
#include "game/player/windows/title_window.h"
#include "game/player/windows/vip_get_point_window.h"
#include "net/wire/city.h"
#include "net/wire/items.h"
#include "texts/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

// In milliseconds, like the client clock it is added to. It is 64 bits wide because 597 hours
// would already overflow a 32-bit int.
constexpr std::int64_t Hour = 3'600'000;

using Gallery::Feed;

// Returned by value, so each feed wraps a set of its own and none is shared between messages.
wire::ResourceInfo LordsResources() {
    using enum wire::ItemResType;
    wire::ResourceInfo resources;
    for (const auto& [type, amount] :
         {std::pair{Food, 128400}, {Wood, 96400}, {Stone, 41000}, {Iron, 12800}}) {
        resources.resData.Add(Share(wire::ResourceData{.resType = type, .num = amount}));
    }
    return resources;
}

// The entries fill in only what the server has not sent, so that journeys show the real data.
void FeedLord() {
    // The player data stands for the whole message: if it is there, currency and resources are not
    // fed either, even if they are missing.
    if (Manager<PlayerManager>().mPlayerData()) {
        return;
    }
    Feed(wire::SC_PlayerBaseInfo{
        .playerData = Share(wire::PlayerData{.id = 10001,
                                             .name = "Lord of Xinye",
                                             .playerLevel = 22,
                                             .experience = 5200,
                                             .avatar = "Role03",
                                             .sign = "The empire, long divided, must unite.",
                                             .power = 186420,
                                             .action = 96,
                                             .energy = 80,
                                             .vipLv = 4,
                                             .freeAvatar = 0,
                                             .killNum = 48210,
                                             .gatherNum = 2364000,
                                             .scienceNum = 37,
                                             .achievement = 52}),
        .currency = Share(wire::Currency{.gold = 8600, .silver = 2400, .copper = 1250000}),
        .resource = Share(LordsResources())});
}

void FeedTitles() {
    // An empty list counts as not sent, so a lord to whom the server gave no titles gets the
    // samples too.
    if (!Manager<TitleSystemManager>().titleDatas.IsEmpty()) {
        return;
    }
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    // The three titles cover three sorts of time: a moment 30 hours ahead of the client's clock,
    // -1 and 0. The one in use, 4, is the one with -1.
    Feed(wire::SC_PlayerTitlePanel{
        .title = {Share(wire::PlayerTitleData{.id = 2, .time = now + 30 * Hour}),
                  Share(wire::PlayerTitleData{.id = 4, .time = -1}),
                  Share(wire::PlayerTitleData{.id = 5, .time = 0})},
        .useId = 4});
}

void FeedVip() {
    if (Manager<PlayerManager>().VipInfo) {
        return;
    }
    // The level repeats the vipLv of FeedLord, so the two are to be kept equal. The two binary
    // values are sets of bits: 0b11111 has the five lowest set, and 0b10001 only the first and the
    // fifth of them.
    Feed(wire::SC_VipInfo{.vipInfo = Share(wire::VipInfo{.level = 4,
                                                         .point = 640,
                                                         .dailyTime = 0b10001,
                                                         .buyTime = 0b11111,
                                                         .loginDays = 12,
                                                         .nextDayPoint = 60,
                                                         .totalPoint = 2000})});
}

void FeedTalents() {
    if (Manager<TalantManager>().Info) {
        return;
    }
    const auto learnt = [](int id, int level) {
        return Share(wire::TalentData{.talentId = id, .level = level});
    };
    // The first group is in use, with 3 + 3 + 2 + 1 = 9 levels learnt and 7 points left. That
    // makes 16, the same as the points of the second group, where nothing is learnt.
    Feed(wire::SC_TalentsInfo{
        .group = {Share(wire::TalentGroupData{.groupId = 1,
                                              .talentData = {learnt(101, 3), learnt(102, 3),
                                                             learnt(103, 2), learnt(104, 1)},
                                              .talentPoint = 7,
                                              .use = 1}),
                  Share(wire::TalentGroupData{.groupId = 2, .talentPoint = 16})},
        .free = 1});
}

void FeedBuffs() {
    if (Manager<PlayerManager>().CommonBuffListMes) {
        return;
    }
    // These times are spans, not moments on the clock as in FeedTitles, so they need no current
    // time. Only the first buff names an item.
    Feed(wire::SC_CommonBuffList{
        .buffData = {Share(wire::CommonBuffData{.buffId = 1, .time = 7200, .itemId = 10}),
                     Share(wire::CommonBuffData{.buffId = 4, .time = 28800}),
                     Share(wire::CommonBuffData{.buffId = 5, .time = 2700}),
                     Share(wire::CommonBuffData{.buffId = 6, .time = 1200})}});
}

// The palace, whose level the detail window shows.
void FeedPalace() {
    // Any building at all counts as sent, so the palace is never added to a city that has others
    // but lacks it.
    if (Manager<BuildingManager>().BuildingCount() > 0) {
        return;
    }
    Feed(wire::SC_TerritoryInfo{
        .buildingData = {Share(wire::BuildingData{.id = 101, .buildingType = 1001, .level = 8})}});
}

// Each of the four keeps its own check, so real and sample data can stand side by side. Talents
// and buffs are left out; the entries that show them feed them as well.
void FeedLordAndMore() {
    FeedLord();
    FeedPalace();
    FeedVip();
    FeedTitles();
}

}  // namespace

R47_GALLERY_IN(City, PlayerDetailWindow) {
    FeedLordAndMore();
    UIManager::Instance().OpenWindow<PlayerDetailWindow>();
}

R47_GALLERY_IN(City, PlayerDetailWindow_More) {
    FeedLordAndMore();
    // Fed before ShowMoreInfo, so that the buffs are there when the further details are asked for.
    FeedBuffs();
    UIManager::Instance().OpenWindow<PlayerDetailWindow>()->ShowMoreInfo();
}

R47_GALLERY_IN(City, ChangeNameWindow) {
    FeedLord();
    // Over the lord's details, whose rename button opens it.
    UIManager::Instance().OpenWindow<PlayerDetailWindow>()->OnChageNameButtonClicked();
}

R47_GALLERY_IN(City, PlayerChangeShowWindow) {
    FeedLord();
    UIManager::Instance().OpenWindow<PlayerChangeShowWindow>(PopUp);
}

R47_GALLERY_IN(City, TalentWindow) {
    FeedLordAndMore();
    FeedTalents();
    const auto window = UIManager::Instance().OpenWindow<TalentWindow>();
    // 104 is the last talent learnt in the sample's group in use, at level 1.
    window->OnTanlentClictd(104);
}

R47_GALLERY_IN(City, GameSettingWindow) {
    FeedLord();
    UIManager::Instance().OpenWindow<GameSettingWindow>(PopUp);
}

R47_GALLERY_IN(City, GiftCodeWindow) {
    FeedLord();
    // Over the settings, where gift codes are redeemed.
    UIManager::Instance().OpenWindow<GameSettingWindow>(PopUp);
    UIManager::Instance().OpenWindow<GiftCodeWindow>(PopUp);
}

R47_GALLERY_IN(City, GameSettingWindow_Notices) {
    FeedLord();
    const auto window = UIManager::Instance().OpenWindow<GameSettingWindow>(PopUp);
    // The toggles count from 0, so this is the second one. Switching it on turns the page as a tap
    // on it would, and the next entry does the same with the third.
    window->ToggleGroup[1]->SetOn(true);
}

R47_GALLERY_IN(City, GameSettingWindow_About) {
    FeedLord();
    const auto window = UIManager::Instance().OpenWindow<GameSettingWindow>(PopUp);
    window->ToggleGroup[2]->SetOn(true);
}

R47_GALLERY_IN(City, PlayerVipWindow) {
    FeedLordAndMore();
    UIManager::Instance().OpenWindow<PlayerVipWindow>();
}

// The seventh level's page, whose showcase is a hero.
R47_GALLERY_IN(City, PlayerVipWindow_Hero) {
    FeedLordAndMore();
    const auto window = UIManager::Instance().OpenWindow<PlayerVipWindow>();
    // Steps on page by page, with a pause for each turn. From the sample's level 4 it takes three
    // steps to reach 7. The limit of 8 tries ends the loop after about 4.8 seconds of waiting if
    // the level never gets there.
    for (int tries = 0; tries < 8 && window->ThisViewVipLevel < 7; ++tries) {
        window->OnNext();
        Pilot::Wait(0.6F);
    }
}

R47_GALLERY_IN(City, VipGetPointWindow) {
    FeedLord();
    const auto item = [](std::int64_t uuid, int model, int count) {
        return Share(wire::SC_ItemAddUpdate{.id = uuid, .modelId = model, .count = count});
    };
    // Fed whatever the bag held before, so that the window has these two stacks to show. Refresh
    // follows, once they are in place.
    Feed(wire::SC_ItemBagInfo{.bags = {item(901, 3014, 7), item(902, 3015, 1)}});
    UIManager::Instance().OpenWindow<VipGetPointWindow>(PopUp)->Refresh();
}

R47_GALLERY_IN(City, MyCityResView) {
    FeedLord();
    Feed(wire::SC_ItemBagInfo{
        .bags = {Share(wire::SC_ItemAddUpdate{.id = 901, .modelId = 3014, .count = 7})}});
    // Alone, as over the city, without the dimmed sign-in window that the client shows here.
    UIManager::Instance().FinishAllWindow();
    Gallery::Place("MyCityResViewSample");
}

R47_GALLERY_IN(City, SignatureWindow) {
    FeedLord();
    UIManager::Instance().OpenWindow<SignatureWindow>()->Init();
}

// Feeds no lord, as all that the window shows is passed in the call. The gains come as finished
// texts, with their plus sign and colour already in them.
R47_GALLERY_IN(City, PowerWindow) {
    // Over the city, which stays in sight behind it.
    UIUtils::OpenPowerChangeWindow({{1, "<color=#67D940FF>+12</color>"},
                                    {2, "<color=#67D940FF>+9</color>"},
                                    {3, "<color=#67D940FF>+4</color>"}},
                                   1260, 2, false);
    // The rows pop in once the band has opened.
    Pilot::Wait(1.5F);
}

// The lord's titles, asked for as the profile's button asks.
R47_GALLERY_IN(City, TitleWindow) {
    // The titles have to be there before ShowData is called. The rest of the lord's data is not
    // fed here.
    FeedTitles();
    UIManager::Instance().OpenWindow<TitleWindow>(PopUp)->ShowData();
}

R47_GALLERY_IN(City, TitleGetNewWindow) {
    // Opened by its name, which gives a general window, so it is cast to its own type before use.
    const auto window = UIManager::Instance()
                            .OpenWindowReturnWin("TitleGetNewWindow", PopUp)
                            .As<TitleGetNewWindow>();
    // Neither 1 nor 3 is among the ids that FeedTitles gives, 2, 4 and 5. The second call follows
    // at once, without waiting for the first title to be dismissed.
    window->ShowNewTitle(1);
    window->ShowNewTitle(3);
}

R47_GALLERY_IN(City, PlayerLevelUpWindow) {
    FeedLord();
    // One above the sample lord's level of 22. The number is fixed, so it does not follow a lord
    // sent by the server.
    UIManager::Instance().OpenWindow<PlayerLevelUpWindow>(PopUp)->Show(23);
}

}  // namespace r47
