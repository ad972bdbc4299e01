// The server's list of activities, and the answer to every feature's question whether one is open.
// The list changes only by the server's messages, each of which replaces it whole; whether an
// activity is open is read against the server's clock at each question.
//
//     if (Manager<ActivityManager>().IsActivityOpen(34)) { ... }
//
// Outside game/ ask UIUtils::CheckActivityIsOpen, which this manager answers.
#pragma once

#include "app/base_manager.h"
#include "config/tables/activities.h"
#include "config/tables/shop.h"
#include "net/wire/activities.h"
#include "net/wire/draws.h"
#include "net/wire/shop.h"
#include "net/wire/worldmap.h"
#include "ui/utils/game_facts.h"

namespace r47 {

// The activity states of ActivityInfo.state.
enum class ActivityState { Fail = 0, NoOpen = 1, NoCond = 2, Fin = 3, Doing = 4, Endview = 5 };

// One listed activity: the server's record and its row of the table.
class ActivityInstance : public Object {
public:
    explicit ActivityInstance(Ref<wire::ActivityInfo> info) : infoData(std::move(info)) {}

    // The record of the message itself.
    Ref<wire::ActivityInfo> infoData;

    // Looked up at each call; null, with a warning, for an id that the table lacks.
    Ref<ActivityDefine> activityDefine() const;
    ActivityState activityState() const { return static_cast<ActivityState>(infoData->state); }
    int Id() const { return infoData->actId; }

    // Within the whole run: from its beginning on, and before its end.
    bool IsInBigWindow(std::int64_t now) const;
};

// A gift pack that the server has offered the player, with its rows of the shop's tables.
struct ClientShopTriggerInfo : Object {
    explicit ClientShopTriggerInfo(Ref<wire::RMBShopInfo> record);
    void UpdateData(Ref<wire::RMBShopInfo> record) { info = std::move(record); }
    // Whether the store sells the pack's product.
    bool HasProduct() const;

    int id = 0;
    Ref<wire::RMBShopInfo> info;
    Ref<RmbShopTimeDefine> define_shoptime;
    Ref<RmbShopDefine> define_shop;
};

class ActivityManager : public BaseManager {
public:
    // The sub-type of the activities that sell time-limited goods of the gold shop.
    static constexpr int RmbActiveSubType = 1002;

    void OnGameDocInit() override;

    // Raised after each list, once the mirror holds it. One listener, which sets it; it ends with
    // the owner that it was given.
    Action<> push_refresh;
    // Raised after each single pack that the server offers.
    Action<> action_updateShopTrigger;

    // As the last list had them, in its order, repeats and ids without a row included.
    List<Ref<ActivityInstance>> activityInstancesList;
    List<Ref<ClientShopTriggerInfo>> shopTriggerList;

    // False, with the list as it was, when no answer comes.
    Task<bool> RequestActivityList();

    // The requests of the events' pages; each answer is taken while `asker` lives.
    Task<Ref<wire::SC_GetVisitRewardPanel>> AskVisitReward(Handle<Object> asker);
    Task<Ref<wire::SC_GetVisitReward>> ClaimVisitReward(Handle<Object> asker);
    Task<Ref<wire::SC_DialPanel>> AskDial(Handle<Object> asker);
    Task<Ref<wire::SC_DialDraw>> DrawDial(int type, Handle<Object> asker);
    Task<Ref<wire::SC_GemBoxPanel>> AskPots(Handle<Object> asker);
    // Collects the pots' gems, or plays one; the server pushes what came of it.
    void OpenPots(bool collect);
    Task<Ref<wire::SC_GetMyRank>> AskWorldTrendRank(Handle<Object> asker);
    void OnActivityChange(const Ref<wire::SC_ActivityList>& message);
    void AddActivityToList(const Ref<wire::ActivityInfo>& info);

    // These look at the first instance of the id only.
    bool IsActivityOpen(int activityId) const;
    // 0 when it is not listed.
    std::int64_t ActiveCloseTime(int activityId) const;
    bool IsActivitySmllPartOpen(int activityId) const;
    bool IsActivityOpenBySubType(int typeSub) const {
        return GetActivityBySubType(typeSub) != nullptr;
    }
    // The first instance of the sub-type that is within its run; null for none.
    Ref<ActivityInstance> GetActivityBySubType(int typeSub) const;
    // The first instance of the id, open or not; null for none.
    Ref<ActivityInstance> Find(int activityId) const;

    // An entry of the activity centre.
    static bool IsInAmazingActivityCenter(const Ref<ActivityInstance>& instance);
    List<Ref<ActivityInstance>> GetAmazingActivity() const;

    // The goods that the time-limited activities sell, from the table. A malformed row ends the
    // build, and what was added before stays.
    void InitRmbShopItem();
    // Whether the gold shop may list the goods now; call InitRmbShopItem first.
    bool CanShopItemSold(int rmbItemId) const;
    std::optional<List<int>> RmbActiveId;
    std::optional<Dict<std::pair<int, int>, int>> RmbActiveItem;

    void OnSC_RMBShopTrigger(const Ref<wire::SC_RMBShopTrigger>& message);
    void OnSC_RMBShopTriggerOne(const Ref<wire::SC_RMBShopTriggerOne>& message);
    // Only the packs whose product the store sells.
    List<Ref<ClientShopTriggerInfo>> GetShopListByActivityId(int activityId) const;
    List<Ref<ClientShopTriggerInfo>> GetShopListByType(int type) const;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void Rebuild(const Ref<wire::SC_ActivityList>& message);
    std::optional<facts::Period> PeriodOf(int typeSub) const;
};

}  // namespace r47
