// The guild's windows, with the demo lord's guild.
#include "net/wire/guild.h"

#include "devtools/gallery/gallery.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/player/player_manager.h"
#include "game/guild/windows/change_gang_name_window.h"
#include "game/guild/windows/editor_flag_window.h"
#include "game/guild/windows/gang_apply_window.h"
#include "game/guild/windows/gang_boss_window.h"
#include "game/guild/windows/gang_duty_views.h"
#include "game/guild/windows/gang_flag_window.h"
#include "game/guild/windows/gang_help_window.h"
#include "game/guild/windows/gang_hero_window.h"
#include "game/guild/windows/gang_history_window.h"
#include "game/guild/windows/gang_join_window.h"
#include "game/guild/windows/gang_member_window.h"
#include "game/guild/windows/gang_package_window.h"
#include "game/guild/windows/gang_science_window.h"
#include "game/guild/windows/gang_shop_window.h"
#include "game/guild/windows/gang_window.h"
#include "net/wire/army.h"
#include "net/wire/common.h"
#include "net/wire/heroes.h"
#include "net/wire/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/time_texts.h"

namespace r47 {
namespace {

using Gallery::Feed;

// Builds a new message at every call, so a caller may change its copy before showing it, as
// GangWindow_Member does with the notice. The guild id 501 and the head's id 10001 are repeated by
// hand in FeedLord, FeedMembers and the castle entries; change them together, or the lord no
// longer belongs to the guild on show.
Ref<wire::SC_GangMain> SampleGuild(int duty) {
    return Share(wire::SC_GangMain{
        .gang = Share(wire::GangBaseInfo{
            .gangId = 501,
            .level = 3,
            .flag = Share(wire::FlagData{.colour = 1001, .picture = 2001, .style = 3001}),
            .name = "Peach Garden",
            .nameSimple = "P",
            .notice = "Brothers in arms: gather at the castle at eight tonight. <b>Bring food.</b>",
            .allPower = 1'720'420,
            .unitCurr = 12,
            .unitMax = 30,
            .headId = 10001,
            .headName = "Lord of Xinye"}),
        .currExp = 3600,
        .honor = 1500,
        .feats = 640,
        .duty = duty,
        .cityNum = 1,
        .castleLv = 1});
}

// The entries fill in only what the server has not sent, so that journeys show the real data.
void FeedLord() {
    // The test covers the whole message: once there is player data, the resources below are not
    // fed either, so the guild honour and feats then are whatever the client already holds.
    if (Manager<PlayerManager>().mPlayerData()) {
        return;
    }
    Feed(wire::SC_PlayerBaseInfo{
        .playerData = Share(wire::PlayerData{.id = 10001,
                                             .name = "Lord of Xinye",
                                             .playerLevel = 22,
                                             .avatar = "Role03",
                                             .power = 186420,
                                             .gangId = 501,
                                             .gangName = "Peach Garden"}),
        .resource = Share(wire::ResourceInfo{.gangHonor = 4200, .gangFeats = 1800})});
}

// Feeds the lord first, then his membership, then the guild, so that the managers hold all three
// before the window opens. The duty of the membership is read from the guild message, which keeps
// the two from disagreeing. Both guild messages are fed at every call, with no check for earlier
// data, so each entry gets the duty it asks for.
void ShowGuild(const Ref<wire::SC_GangMain>& guild) {
    FeedLord();
    Feed(wire::SC_GangActiveInfo{.gangId = 501, .duty = guild->duty});
    Feed(*guild);
    // The window may fail to open, and then the entry shows nothing. The view gets the very object
    // that was fed, so a change made to it beforehand, such as a cleared notice, reaches both the
    // manager and the screen.
    if (const auto window = UIManager::Instance().OpenWindow<GangWindow>()) {
        window->ShowMainView(guild);
    }
}

// For entries that need nothing but another duty. Those that change more of the guild build it
// with SampleGuild and call the overload above.
void ShowGuild(int duty) { ShowGuild(SampleGuild(duty)); }

// A page of guilds to join, one of them applied to and one full.
void FeedJoinList() {
    // One guild already in the list is enough to skip the whole page; samples are never mixed with
    // guilds that came from elsewhere.
    if (!Manager<GangManager>().gangSideDic.IsEmpty()) {
        return;
    }
    struct Sample {
        const char* name;
        const char* shortName;
        const char* head;
        const char* notice;
        int level;
        int members;
        int state;
        int autoJoin;
    };
    // The four numbers are level, members, state and autoJoin. The full guild is the first: at
    // level 5 the limit below is 15 + 5 * 5 = 40, and it has 40 members. The one applied to is
    // Yellow Sky, the only row with state 1. A change of level or members can undo either case.
    const Sample samples[] = {
        {"Tigers of Jiangdong", "T", "Sun Ce", "Strong and loyal lords wanted.", 5, 40, 0, 0},
        {"Wei Vanguard", "W", "Xiahou Dun", "We march at dawn.", 4, 30, 0, 1},
        {"Yellow Sky", "Y", "Zhang Jiao", "<b>The blue sky is dead!</b>", 3, 22, 1, 1},
        {"Red Cliff", "R", "Zhou Yu", "Fire and wind.", 3, 18, 0, 0},
        {"Nanman Host", "N", "Meng Huo", "Seven times caught, never tamed.", 2, 15, 0, 1},
    };
    // The lastIdx of 5 is the number of rows above; keep it in step when a row is added or
    // removed.
    wire::SC_GangAllJoin page{.lastIdx = 5, .end = 0};
    std::int64_t id = 601;
    for (const Sample& sample : samples) {
        // The flag follows from the id, so neighbours look different: 601 leaves 1 on division by
        // 6, 3 and 2, which gives colour 1002, picture 2002 and style 3002. With five ids in a row
        // no colour comes twice. The limits and the power grow with level and members; the LL
        // makes that product 64 bits wide, 16,000,000 for the first row.
        page.gangs.Add(Share(wire::GangBaseSideInfo{
            .gangId = id,
            .level = sample.level,
            .flag = Share(wire::FlagData{.colour = 1001 + static_cast<int>(id % 6),
                                         .picture = 2001 + static_cast<int>(id % 3),
                                         .style = 3001 + static_cast<int>(id % 2)}),
            .name = sample.name,
            .nameSimple = sample.shortName,
            .limitLv = sample.level * 2,
            .limitPower = sample.level * 20000,
            .allPower = 400000LL * sample.members,
            .unitCurr = sample.members,
            .unitMax = 15 + 5 * sample.level,
            .headName = sample.head,
            .state = sample.state,
            .noticeSide = sample.notice,
            .autoJoin = sample.autoJoin}));
        // The row goes straight into the manager's dictionary under its guild id, without Feed.
        // This is the dictionary the test at the top looks at, so a second join entry in the same
        // client finds it filled and adds nothing.
        Manager<GangManager>().gangSideDic.Set(id, page.gangs.Last());
        ++id;
    }
}

// Fills the list before the window reads it, and returns the window so that an entry can go on to
// another of its pages. The handle is empty if the window did not open, which is why the callers
// test it.
Handle<GangJoinWindow> ShowJoin() {
    FeedJoinList();
    // Over the city, from whose guild button a lord without a guild opens it.
    const auto window = UIManager::Instance().OpenWindow<GangJoinWindow>();
    if (window) {
        window->ShowJoin();
    }
    return window;
}

}  // namespace

// Duty 1 is the head's, the same that FeedMembers gives to the Lord of Xinye.
R47_GALLERY_IN(City, GangWindow) { ShowGuild(1); }

// A plain member: no level-up, flag, notice or rename, and the guild's notice still to write.
R47_GALLERY_IN(City, GangWindow_Member) {
    // The notice must be cleared before ShowGuild, which feeds and shows the guild at once. Duty 8
    // is the one the two lowest members have in FeedMembers.
    const Ref<wire::SC_GangMain> guild = SampleGuild(8);
    guild->gang->notice.clear();
    ShowGuild(guild);
}

R47_GALLERY_IN(City, GangJoinWindow) { ShowJoin(); }

// Calls the handler of the search button itself, on the page that ShowJoin has just filled, so no
// tap is needed.
R47_GALLERY_IN(City, GangJoinWindow_Conditions) {
    if (const auto window = ShowJoin()) {
        window->joinView->OnSearchCondition();
    }
}

// Goes through the join page first, since the form for a new guild is another page of the same
// window.
R47_GALLERY_IN(City, GangJoinWindow_Create) {
    if (const auto window = ShowJoin()) {
        window->ShowCreate();
    }
}

// Writes to the manager directly and leaves a list alone that has any member in it. The renewal
// time is set only along with the sample members.
void FeedMembers() {
    GangManager& gang = Manager<GangManager>();
    if (!gang.memberList.IsEmpty()) {
        return;
    }
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    // The week's figures renew in two days and five hours.
    gang.memberRefreshTime = now + 53 * 3'600'000LL;
    // After the name come duty, power and the minutes since the member was last seen. They run
    // from 0, which makes the last time equal to now, up to 9000, which is six days and six hours,
    // so that short and long absences both appear.
    const List<std::tuple<const char*, int, int, int>> members = {
        {"Lord of Xinye", 1, 186420, 0},    {"Guan Yunchang", 2, 176000, 1},
        {"Zhang Yide", 3, 168000, 30},      {"<b>Zhao Zilong</b>", 3, 171000, 300},
        {"Zhuge Kongming", 8, 132000, 900}, {"Huang Hansheng", 8, 121000, 9000},
    };
    std::int64_t id = 10001;
    for (const auto& [name, duty, power, minutes] : members) {
        // The week's figures are derived from power by whole division: 186420 gives 932 honour and
        // 466 feats. The last time is counted back from the same clock reading for all rows, so
        // the gaps between members are exact.
        gang.memberList.Set(id, Share(wire::GangUnitMsg{.playerId = id,
                                                        .name = name,
                                                        .weekHonor = power / 200,
                                                        .weekFeats = power / 400,
                                                        .power = power,
                                                        .lastTime = now - minutes * 60'000LL,
                                                        .duty = duty,
                                                        .head = "Role01"}));
        // The lord keeps his own id, 10001, and the others count up from 40001. Zhang Yide in the
        // third row thus gets 40002, and Zhuge Kongming 40004. Other entries write these ids out
        // by hand, so a row put in before them would break the match.
        id = id == 10001 ? 40001 : id + 1;
    }
}

// Sets up lord, duty, guild and members, in that order, before the window opens. It then turns the
// info view off and fills the main view, the state from which the entries for one member, for
// duties and for rights go on.
Handle<GangMemberWindow> ShowMembers() {
    FeedLord();
    Feed(wire::SC_GangActiveInfo{.gangId = 501, .duty = 1});
    Feed(*SampleGuild(1));
    FeedMembers();
    const auto window = UIManager::Instance().OpenWindow<GangMemberWindow>();
    if (window) {
        window->SetInfoView(false);
        window->mainView->ShowData();
    }
    return window;
}

R47_GALLERY_IN(City, GangMemberWindow) { ShowMembers(); }

R47_GALLERY_IN(City, GangMemberWindow_Member) {
    if (const auto window = ShowMembers()) {
        // Reverses the SetInfoView(false) of ShowMembers; the main view has been filled by then,
        // and the info view gets its own data next.
        window->SetInfoView(true);
        // Index 3 needs at least four members in the list. FeedMembers gives six, but it keeps a
        // list that already has members. The shared record supplies name, duty and power, and only
        // the further details are made up here.
        window->infoView->ShowData(
            Share(wire::SC_GangUnitInfo{.usal = Manager<GangManager>().memberList.Values()[3],
                                        .currHonor = 780,
                                        .currFeats = 470,
                                        .hallLv = 17,
                                        .x = 212,
                                        .y = 96,
                                        .kill = 5400,
                                        .occupyCity = 2,
                                        .headIcon = "Role02",
                                        .vIP = 6,
                                        .level = 31}));
    }
}

// Zhang Yide, an elder, about to be given another duty; the guild's level locks none.
R47_GALLERY_IN(City, GangMemberWindow_Duty) {
    if (const auto window = ShowMembers()) {
        // Id, name and duty are passed separately and nothing here compares them with the list, so
        // they must repeat the third row of FeedMembers: 40002, Zhang Yide, duty 3.
        window->SetDuty(40002, "Zhang Yide", 3);
    }
}

R47_GALLERY_IN(City, GangMemberWindow_Rights) {
    if (const auto window = ShowMembers()) {
        window->ShowDutyInfo();
    }
}

// Feeds the lord and his duty but not the guild. The applications go through Feed, as a message
// from the server would, and only if the manager has none yet. The window is returned so that the
// settings entry can build on it.
Handle<GangApplyView> ShowApplications() {
    FeedLord();
    Feed(wire::SC_GangActiveInfo{.gangId = 501, .duty = 1});
    GangManager& gang = Manager<GangManager>();
    if (gang.applyList.IsEmpty()) {
        Feed(wire::SC_GangApplyList{
            .infos = {
                Share(wire::GangApplyList{
                    .playerId = 50001, .power = 64000, .level = 14, .name = "Xu Shu"}),
                Share(wire::GangApplyList{
                    .playerId = 50002, .power = 58000, .level = 12, .name = "Liao Hua"}),
                Share(wire::GangApplyList{
                    .playerId = 50003, .power = 41000, .level = 9, .name = "<i>Ma Dai</i>"})}});
    }
    const auto window = UIManager::Instance().OpenWindow<GangApplyView>(PopUp);
    if (window) {
        window->ShowApplyLists();
    }
    return window;
}

R47_GALLERY_IN(City, GangApplyView) { ShowApplications(); }

R47_GALLERY_IN(City, GangApplyView_Settings) {
    if (const auto window = ShowApplications()) {
        // The tab is selected without its callback, so the steps a tap would bring about are made
        // by hand: the list is hidden, then the settings are filled. Leaving out either would show
        // a tab that does not match its page.
        window->data.toggleGroup->SelectWithoutCallback(1);
        window->EnableListView(false);
        window->data.settingView->ShowData(Share(wire::SC_GangJoinLimit{
            .level = 5, .power = 20000, .autoJion = 0, .noticeSide = "All lords welcome."}));
    }
}

// One science donated to, one ready for research, one researching and one at its top level.
R47_GALLERY_IN(City, GangScienceWindow) {
    FeedLord();
    Feed(wire::SC_GangActiveInfo{.gangId = 501, .duty = 1});
    GangManager& gang = Manager<GangManager>();
    // The count of donations, 3 of 10, is set under the same test as the sciences, so it never
    // overwrites the figures of a client that has sciences already.
    if (gang.gangScienceList.IsEmpty()) {
        gang.scienceDonateCur = 3;
        gang.scienceDonateMax = 10;
        for (const auto& science : {wire::GangScience{.id = 1, .lv = 3},
                                    wire::GangScience{.id = 2, .lv = 1, .currJifen = 120}}) {
            // The loop runs over a temporary list of constant values, so Share has to make a copy;
            // the manager's record does not depend on the list, which is gone after the loop.
            gang.gangScienceList.Set(science.id, Share(science));
        }
    }
    if (const auto window = UIManager::Instance().OpenWindow<GangScienceWindow>()) {
        window->ShowData();
    }
}

// Only the first call in a client has an effect: later ones return early, even with another
// salary. ShowPackage therefore cannot count on the stored salary being the one it was given.
void FeedHouse(int salary) {
    if (Manager<GangManager>().gangHouseData) {
        return;
    }
    const auto res = [](int item, int count) {
        return Share(wire::GangRes{.itemId = item, .itemNum = count});
    };
    // The times count from the client's clock, so the time left is the same whenever the entry is
    // opened: one hour for the first city, 1,380,000 ms or 23 minutes for the second, and five
    // hours for canTime. The cities also differ in canGet, 1 and 0, so both cases are on screen
    // together.
    Feed(wire::SC_GangHouse{
        .salary = salary,
        .stone = {res(21, 8200), res(13, 240000), res(12, 96000), res(11, 41000)},
        .citys = {Share(wire::GangHouseCity{.cityid = 2001,
                                            .x = 140,
                                            .y = 122,
                                            .effects = {860001, 860002},
                                            .refTime = UIUtils::ClientTimeMillisecond() + 3'600'000,
                                            .canGet = 1,
                                            .awardId = 23401}),
                  Share(wire::GangHouseCity{.cityid = 2002,
                                            .x = 384,
                                            .y = 128,
                                            .effects = {860002},
                                            .refTime = UIUtils::ClientTimeMillisecond() + 1'380'000,
                                            .canGet = 0,
                                            .awardId = 23401})},
        .ciityScore = 120,
        .dutyOld = 1,
        .dutyRes = {res(13, 20000), res(12, 30000)},
        .canTime = UIUtils::ClientTimeMillisecond() + 5 * 3'600'000LL});
}

// FeedHouse must come before the window, since the pack view is handed the manager's
// gangHouseData. The salary is passed to that view on its own as well, because the stored data may
// date from an earlier entry with a different one.
Handle<GangPackageWindow> ShowPackage(int salary) {
    FeedLord();
    Feed(wire::SC_GangActiveInfo{.gangId = 501, .duty = 1});
    Feed(*SampleGuild(1));
    FeedHouse(salary);
    const auto window = UIManager::Instance().OpenWindow<GangPackageWindow>(PopUp);
    if (window) {
        window->ShowData();
        window->packView->ShowData(Manager<GangManager>().gangHouseData, salary);
    }
    return window;
}

R47_GALLERY_IN(City, GangPackageWindow) { ShowPackage(1); }

R47_GALLERY_IN(City, GangPackageWindow_Cities) {
    if (const auto window = ShowPackage(2)) {
        // The same page is number 1 to the toggle group but 2 to currentType and SetView. As the
        // selection runs no callback, all three have to be set here, or the tab, the remembered
        // type and the visible page would differ.
        window->toggleGroup->SelectWithoutCallback(1);
        window->currentType = 2;
        window->SetView(2);
    }
}

R47_GALLERY_IN(City, GangShopWindow) {
    FeedLord();
    Feed(wire::SC_GangActiveInfo{.gangId = 501, .duty = 1});
    // The records are given to the window alone and not fed, so no manager is asked for them and
    // the entry looks the same each time.
    if (const auto window = UIManager::Instance().OpenWindow<GangShopWindow>()) {
        window->ShowData(Share(wire::SC_GangBuyFundRecord{
            .info = {
                Share(wire::GangBuyFundRecord{.goodsId = 1, .duty = 1, .name = "Lord of Xinye"}),
                Share(wire::GangBuyFundRecord{.goodsId = 3, .duty = 2, .name = "Guan Yunchang"}),
                Share(wire::GangBuyFundRecord{
                    .goodsId = 2, .duty = 3, .name = "<b>Zhang Yide</b>"})}}));
    }
}

// One flag switches everything about the first boss together. Called, it has an id, 1,250,000 of
// 2,000,000 health, which is 62.5 percent, and four ranks; not called, it has id 0, full health,
// no ranks and canCall 1. The second boss is locked in both cases.
wire::SC_GangBossInfo SampleBosses(bool called) {
    // The place is given by hand and not worked out from the damage, so the rows must be kept in
    // falling order, here from 320000 down to 90000.
    const auto rank = [](int place, std::string name, int hurt) {
        return Share(wire::GangRankInfo{.rank = place, .name = std::move(name), .hurt = hurt});
    };
    return {
        .info = {
            Share(wire::GangBossInfoMsg{
                .canCall = called ? 0 : 1,
                .modelId = 9201,
                .bossId = called ? 70001 : 0,
                .hpMax = 2'000'000,
                .hpCurr = called ? 1'250'000 : 2'000'000,
                .x = 132,
                .y = 128,
                .ranks = called
                             ? List<Ref<wire::GangRankInfo>>{rank(1, "Zhang Yide", 320000),
                                                             rank(2, "Guan Yunchang", 280000),
                                                             rank(3, "<b>Zhao Zilong</b>", 150000),
                                                             rank(4, "Ma Mengqi", 90000)}
                             : List<Ref<wire::GangRankInfo>>()}),
            Share(wire::GangBossInfoMsg{.canCall = 1,
                                        .isLock = 1,
                                        .modelId = 9202,
                                        .hpMax = 5'000'000,
                                        .hpCurr = 5'000'000})}};
}

// Feeds the guild and its house besides the lord and his duty, then hands the bosses to the window
// directly, so that the two entries can follow each other in one client without the first one's
// bosses staying on.
void ShowBosses(bool called) {
    FeedLord();
    Feed(wire::SC_GangActiveInfo{.gangId = 501, .duty = 1});
    Feed(*SampleGuild(1));
    FeedHouse(1);
    if (const auto window = UIManager::Instance().OpenWindow<GangBossWindow>()) {
        window->ShowData(Share(SampleBosses(called)));
    }
}

// The bandit chief to be called; the guild has no castle in the gallery, which the call needs.
R47_GALLERY_IN(City, GangBossWindow) { ShowBosses(false); }

R47_GALLERY_IN(City, GangBossWindow_Fight) { ShowBosses(true); }

R47_GALLERY_IN(City, GangBossScoreRankWindow) {
    FeedLord();
    if (const auto window = UIManager::Instance().OpenWindow<GangBossScoreRankWindow>()) {
        // The number is the modelId of the first boss in SampleBosses; the window is asked by
        // model and not by bossId.
        window->ShowData(9201);
    }
}

// Takes the end of the shield as a point in time, not as a length, and puts the end of the waiting
// time 86,400,000 ms, one day, after it. An end of 0 therefore leaves both times far in the past,
// which suits a guild with no castle.
void ShowCastle(wire::GangCantleBase base, std::int64_t shieldEnd) {
    FeedLord();
    Feed(wire::SC_GangActiveInfo{.gangId = 501, .duty = 1});
    FeedHouse(1);
    if (const auto window = UIManager::Instance().OpenWindow<GangFlagWindow>()) {
        window->ShowData(Share(wire::SC_GangCastlePanel{.base = Share(std::move(base)),
                                                        .shieldLastTime = shieldEnd,
                                                        .shieldCdTime = shieldEnd + 86'400'000LL}));
    }
}

// The own castle at level 1, its shield up for another half hour.
R47_GALLERY_IN(City, GangFlagWindow) {
    ShowCastle({.level = 1,
                .gangId = 501,
                .name = "Peach Garden",
                .exp = 400,
                .defence = 42000,
                .posX = 130,
                .posY = 126},
               UIUtils::ClientTimeMillisecond() + 1'800'000);
}

// Only the guild's id is set; level, name and place keep their defaults, and both shield times are
// long over.
R47_GALLERY_IN(City, GangFlagWindow_None) { ShowCastle({.gangId = 501}, 0); }

R47_GALLERY_IN(City, GangFlagTeamWindow) {
    FeedLord();
    // Each lord sends one team with a single hero in it. The power is given separately and does
    // not follow from the hero, so the two can be changed independently.
    const auto army = [](std::int64_t player, std::string name, int hero, int power) {
        return Share(wire::OtherArmyInfo{
            .playerId = player,
            .name = std::move(name),
            .head = "Role01",
            .armyInfoOne = Share(wire::ArmyInfoOne{
                .teamId = 1, .armyInfo = {Share(wire::GroupInfo{.pos = 1, .heroId = hero})}}),
            .power = power});
    };
    if (const auto window = UIManager::Instance().OpenWindow<GangFlagTeamWindow>()) {
        window->ShowData(
            Share(wire::SC_GangCastleArmys{
                .base = Share(wire::GangCantleBase{.level = 1, .gangId = 501, .defence = 42000}),
                .armys = {army(10001, "Lord of Xinye", 1003, 86000),
                          army(40002, "Zhang Yide", 1005, 71000)}}),
            {});
    }
}

// Three heroes at home and one away, for a guild quest that asks for a hero.
R47_GALLERY_IN(City, GangHeroWindow) {
    using wire::HeroState;
    const auto hero = [](int id, int level, HeroState state) {
        return Share(wire::HeroInfoOne{.heroId = id, .level = level, .state = state});
    };
    // The sample heroes come in only if the list is empty. The one away is 1005, whose state is
    // JoinWar; with heroes already present, the mix of home and away is whatever that list holds.
    if (Manager<HeroTrainManager>().heroList.IsEmpty()) {
        Feed(wire::SC_HerosInfo{
            .props = {hero(1003, 32, HeroState::Idle), hero(1005, 28, HeroState::JoinWar),
                      hero(1004, 25, HeroState::Idle), hero(1007, 20, HeroState::Idle)}});
    }
    // Opened by name, with the quest's id as text, so the parameter has to take the place of the
    // ShowData call that most entries make. No handle is kept, as nothing more is done with the
    // window.
    UIManager::Instance().OpenWindowByStrAndParam("GangHeroWindow", {"7001"});
}

R47_GALLERY_IN(City, EditorFlagWindow) {
    if (const auto window = UIManager::Instance().OpenWindow<EditorFlagWindow>(PopUp)) {
        // Needs no lord or guild: the flag to start from is passed in, with another colour and
        // picture than the guild's own in SampleGuild.
        window->Show(Share(wire::FlagData{.colour = 1002, .picture = 2002, .style = 3001}), {});
    }
}

R47_GALLERY_IN(City, GangHistoryWindow) {
    FeedLord();
    // This is a reference to the manager's own list; with a copy, the records added below would
    // never reach the window.
    List<Ref<wire::GangHistory>>& history = Manager<GangManager>().historyList;
    if (history.IsEmpty()) {
        // A fixed moment in place of the clock, so the times of the records are the same in every
        // run.
        const std::int64_t now = 1'767'000'000'000;
        const List<std::pair<int, List<std::string>>> records = {
            {5001, {"Zhang Yide", "3"}},      {5002, {"Xu Shu"}},
            {5001, {"Zhuge Kongming", "12"}}, {5003, {"Zhao Zilong", "4"}},
            {5002, {"<b>Liao Hua</b>"}},      {5001, {"Guan Yunchang", "7"}}};
        int hour = 0;
        for (const auto& [id, parm] : records) {
            // The hour goes up before it is used, so the first record lies one hour before the
            // fixed moment and the sixth lies six hours before it. The list thus runs from newest
            // to oldest.
            history.Add(Share(
                wire::GangHistory{.id = id, .time = now - 3'600'000LL * ++hour, .parm = parm}));
        }
    }
    if (const auto window = UIManager::Instance().OpenWindow<GangHistoryWindow>(PopUp)) {
        window->ShowData();
    }
}

R47_GALLERY_IN(City, ChangeGangNameWindow) {
    // Over the guild's window, whose leader renames the guild from its main page.
    ShowGuild(1);
    // Called after ShowGuild, so the guild to be renamed is in the manager and its window is
    // already open underneath.
    ChangeGangNameWindow::ShowWindow();
}

R47_GALLERY_IN(City, GangHelpWindow) {
    FeedLord();
    if (!Manager<GangManager>().helpInfo) {
        // The id of the work is the last two digits of the player's id: 40002 gives 2 and 10001
        // gives 1. Two players whose ids end alike would get the same one. Each request takes 10
        // helps in all, so the last argument has to stay within that; Ma Mengqi, with 9, is one
        // short.
        const auto help = [](std::int64_t id, std::string player, std::string work, int level,
                             int received) {
            return Share(wire::GangHelpBeInfo{.playerId = id,
                                              .type = 1,
                                              .id = static_cast<int>(id % 100),
                                              .level = level,
                                              .playerName = std::move(player),
                                              .name = std::move(work),
                                              .currNum = received,
                                              .maxNum = 10});
        };
        // The lord's own request, with his id 10001, goes in myInfo and those of the others in
        // otherInfo; the split is made here by hand.
        Feed(wire::SC_GangHelpInfo{
            .currHonor = 40,
            .maxHonor = 200,
            .otherInfo = {help(40002, "Zhang Yide", "Barracks", 12, 3),
                          help(40004, "Zhuge Kongming", "Infantry drill", 4, 6),
                          help(40006, "Ma Mengqi", "Stables", 9, 9)},
            .myInfo = {help(10001, "Lord of Xinye", "Palace", 9, 2)}});
    }
    if (const auto window = UIManager::Instance().OpenWindow<GangHelpWindow>()) {
        window->ShowData();
    }
}

}  // namespace r47
