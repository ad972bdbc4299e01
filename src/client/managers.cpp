// Every manager, in the order in which they are made and hear of a message.
#include "client/wiring.h"
#include "game/activity/bandit_manager.h"
#include "game/activity/common_activity_manager.h"
#include "game/activity/dice_manager.h"
#include "game/activity/lottery_manager.h"
#include "game/activity/merge_activity_manager.h"
#include "game/activity/online_limit_manager.h"
#include "game/activity/pray_manager.h"
#include "game/activity/reward_week_manager.h"
#include "game/activity/siege_task_manager.h"
#include "game/activity/sign_in_manager.h"
#include "game/activity/wellbeing_manager.h"
#include "game/battle/view/battle_pushes.h"
#include "game/city/auxiliary_tool_manager.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/army/drill_ground_manager.h"
#include "game/common/army/science_manager.h"
#include "game/common/army/soldier_camp.h"
#include "game/common/army/soldier_manager.h"
#include "game/common/chat/chat_manager.h"
#include "game/common/chat/friend_manager.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/func_queue_manager.h"
#include "game/common/city/hospital_manager.h"
#include "game/common/city/wall_manager.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/guild/gang_manager.h"
#include "game/common/heroes/hero_handbook_manager.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/drop_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/mail/mail_manager.h"
#include "game/common/player/buff_manager.h"
#include "game/common/player/player_manager.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/fast_horse/fast_horse_manager.h"
#include "game/forge/blacksmith_manager.h"
#include "game/forge/treasure_manager.h"
#include "game/hero_visit/tigger_hero_manager.h"
#include "game/heroes/bar_manager.h"
#include "game/player/talant_manager.h"
#include "game/player/title_system_manager.h"
#include "game/shop/daily_recharge_manager.h"
#include "game/shop/first_recharge_manager.h"
#include "game/shop/fund_manager.h"
#include "game/shop/item_market_manager.h"
#include "game/shop/link_pack_manager.h"
#include "game/shop/month_card_manager.h"
#include "game/shop/reward_list_managers.h"
#include "game/shop/rmb_shop_manager.h"
#include "game/shop/zero_pack_manager.h"
#include "game/spring/spring_active_manager.h"
#include "game/wish/wish_manager.h"
#include "game/world/contest/city_bet_manager.h"
#include "game/world/county/county_manager.h"
#include "game/world/relic/relic_manager.h"
#include "game/world/world_managers.h"
#include "game/world/world_map_pushes.h"
#include "platform/login/login_manager.h"
#include "ui/badges/red_point_manager.h"
#include "ui/framework/msg_manager.h"

namespace r47 {

// Client::Start hands this list to GameDocument::SetFactories after the hooks and the scene steps
// are in place, and before the start-up task is begun. The call itself makes no manager: it only
// gathers the functions that will. It keeps no state either, so a second start in the same
// process, after ResetAppState, gets a fresh and equal list. A new manager needs its header
// included above and one entry here. Nothing in this function checks for a type listed twice, so
// each type must keep to a single entry.
List<GameDocument::Factory> ManagerFactories() {
    using GameDocument::Make;
    // Position is the rule to keep here, since it settles both the making and the hearing of
    // messages. LoginManager stands first, MsgManager second and PlayerManager third, while
    // GuideManager comes ninth: when a message arrives, the player's data has had its turn before
    // the guide looks at it. Moving an entry up therefore lets it run before managers whose state
    // it may read, and moving it down makes it later than those that may read its own. Sorting the
    // list by name or by feature would change behaviour, even though it would still compile.
    return {
        Make<LoginManager>, Make<MsgManager>, Make<PlayerManager>, Make<SoldierManager>,
        Make<BuildingManager>, Make<HeroTrainManager>, Make<SoldierCampManager>,
        Make<DrillGroundManager>, Make<GuideManager>, Make<ItemManager>, Make<HospitalManager>,
        Make<WarningTowerManager>, Make<BarManager>, Make<ScienceManager>, Make<MailManager>,
        Make<WorldMapFavoriteManager>, Make<battle::BattlePushManager>,
        // TODO(quests): Make<QuestsManager>,
        Make<DropManager>,
        // TODO(quests): Make<AchievementManager>,
        Make<ItemMarketManager>, Make<GangManager>, Make<ChatManager>, Make<TalantManager>,
        Make<BlackSmithManager>, Make<WallManager>,
        // TODO(court): Make<CaptiveManager>,
        // TODO(pvp): Make<RankingManager>,
        Make<ActivityManager>,
        // TODO(pvp): Make<MassManager>,
        // TODO(escort): Make<EscortManager>,
        Make<FuncQueueManager>, Make<CityBetManager>, Make<MiniMapManager>, Make<BuffManager>,
        Make<GatherDetailManager>, Make<WorldMapPushManager>, Make<AuxiliaryToolManager>,
        Make<PrayManager>, Make<SignInManager>, Make<FundManager>, Make<WellbeingManager>,
        Make<CostRewardManager>, Make<ZeroPackManager>, Make<BanditManager>, Make<MonthCardManager>,
        Make<TotalRechargeManager>, Make<FirstRechargeManager>,
        // TODO(quests): Make<WeeklyGoalManager>,
        // TODO(campaign): Make<GodsWarManager>,
        // TODO(campaign): Make<BreakThroughManager>,
        Make<RedPointManager>,
        // TODO(quests): Make<OfferRewardManager>,
        Make<TitleSystemManager>, Make<LinkPackManager>,
        // TODO(court): Make<OfficialManager>,
        // TODO(invasion): Make<ForeignMnager>,
        Make<RelicManager>, Make<RmbShopManager>,
        // TODO(pvp): Make<PvpManager>,
        Make<WorldDeploymentManager>, Make<BossgardManager>, Make<TiggerHeroManager>,
        // TODO(pvp): Make<TeamManager>,
        Make<SiegeTaskManager>, Make<WishManager>, Make<DailyRechargeManager>,
        Make<CommonActivityManager>, Make<CountyManager>,
        // TODO(harem): Make<HaremManager>,
        Make<FriendManager>, Make<MergeActivityManager>, Make<HeroHandbookManager>,
        Make<OnlineLimitManager>,
        // TODO(escort): Make<BreadcarManager>,
        // TODO(vantor): Make<VantorManager>,
        Make<LotteryManager>,
        // TODO(campaign): Make<ScenarioBattleManager>,
        Make<FastHorseManager>, Make<TreasureManager>, Make<RewardWeekManager>, Make<DiceManager>,
        Make<SpringActiveManager>,  // The last that the document makes.
    };
}

}  // namespace r47
