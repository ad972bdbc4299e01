/*
 * Holds the server's activities and offered gift packs in memory and answers questions about them
 * by joining each record to its table row. Lists arrive as a push or as the reply to
 * RequestActivityList, and both paths end in Rebuild; packs arrive by two messages of their own.
 * Questions by id go through Find and questions by sub-type through GetActivityBySubType, with the
 * clock read at the time of asking. The gold shop's check also needs the goods index that
 * InitRmbShopItem builds beforehand. The page requests near the end store nothing here.
 */
#include "game/common/activity/activity_manager.h"

#include "app/manager_registry.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "platform/store/store.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_MANAGER(ActivityManager);

using namespace TabtoyLoaderExtension;

Ref<ActivityDefine> ActivityInstance::activityDefine() const {
    return ToActivityDefine.Find(infoData->actId);
}

// Half-open, in the milliseconds that the callers pass: a run from 1000 to 2000 holds 1000 and
// 1999 but not 2000.
bool ActivityInstance::IsInBigWindow(std::int64_t now) const {
    return infoData->bigBeginTime <= now && now < infoData->bigEndTime;
}

// The id is copied before the record is moved into info, which relies on id being declared first
// in the struct. The body must use id, since record is empty by then.
ClientShopTriggerInfo::ClientShopTriggerInfo(Ref<wire::RMBShopInfo> record)
    : id(record->id), info(std::move(record)) {
    define_shoptime = TormbShopTimeDefine.Find(id);
    // A missing row leaves the pack without its definitions, yet it still enters shopTriggerList;
    // the two GetShopList filters are what keep it from being shown.
    if (!define_shoptime) {
        Log::Error("找不到对应的RmbShopTimeDefine配置   Id:{0}", id);
        return;
    }
    define_shop = ToRmbShopDefine.Find(define_shoptime->shopId);
    if (!define_shop) {
        Log::Error("找不到对应的RmbShopDefine配置   Id:{0}", define_shoptime->shopId);
    }
}

bool ClientShopTriggerInfo::HasProduct() const {
    return define_shop && Store::ProductOf(define_shop->id).has_value();
}

void ActivityManager::OnGameDocInit() {
    facts::isActivityOpen.Answer({this, &ActivityManager::IsActivityOpen});
    facts::activityPeriod.Answer({this, &ActivityManager::PeriodOf});
}

void ActivityManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_ActivityList.Add(this, &ActivityManager::OnActivityChange);
    dispatcher.onSC_RMBShopTrigger.Add(this, &ActivityManager::OnSC_RMBShopTrigger);
    dispatcher.onSC_RMBShopTriggerOne.Add(this, &ActivityManager::OnSC_RMBShopTriggerOne);
}

Task<bool> ActivityManager::RequestActivityList() {
    const Ref<wire::SC_ActivityList> reply =
        co_await Request<wire::SC_ActivityList>(wire::CS_ActivityList{}, OnFailure::GiveNull);
    if (!reply) {
        co_return false;
    }
    // Reached through the registry, not through this, because the coroutine resumes after a wait.
    // push_refresh is not raised on this path; the caller learns of the new list from the result.
    Manager<ActivityManager>().Rebuild(reply);
    co_return true;
}

void ActivityManager::OnActivityChange(const Ref<wire::SC_ActivityList>& message) {
    if (!message) {
        return;
    }
    Rebuild(message);
    push_refresh();
}

// Each rebuild makes new instances, so a Ref kept from an earlier list no longer follows the
// server's data. An empty message empties the list.
void ActivityManager::Rebuild(const Ref<wire::SC_ActivityList>& message) {
    activityInstancesList.Clear();
    for (const Ref<wire::ActivityInfo>& info : message->data) {
        AddActivityToList(info);
    }
}

// An activity that no table knows is said once, as the server's error, and left out: nothing of it
// could be shown.
void ActivityManager::AddActivityToList(const Ref<wire::ActivityInfo>& info) {
    if (!info || !ToActivityDefine.FromServer("an activity", info->actId)) {
        return;
    }
    activityInstancesList.Add(New<ActivityInstance>(info));
}

// Compares the id of the table row, so an instance whose row cannot be found is passed over.
Ref<ActivityInstance> ActivityManager::Find(int activityId) const {
    return activityInstancesList.Find([&](const Ref<ActivityInstance>& instance) {
        const Ref<ActivityDefine> row = instance->activityDefine();
        return row && row->id == activityId;
    });
}

bool ActivityManager::IsActivityOpen(int activityId) const {
    const Ref<ActivityInstance> instance = Find(activityId);
    return instance && instance->IsInBigWindow(UIUtils::ClientTimeMillisecond());
}

std::int64_t ActivityManager::ActiveCloseTime(int activityId) const {
    const Ref<ActivityInstance> instance = Find(activityId);
    return instance ? instance->infoData->closeTime : 0;
}

// False only in the gap between the two times: with closeTime 5000 and nextOpenTime 8000, the
// answer is true at 5000, false at 6000 and true again at 8000. The whole run's begin and end are
// not consulted.
bool ActivityManager::IsActivitySmllPartOpen(int activityId) const {
    const Ref<ActivityInstance> instance = Find(activityId);
    if (!instance) {
        return false;
    }
    const std::int64_t now = UIUtils::ClientTimeMillisecond();
    return instance->infoData->closeTime >= now || now >= instance->infoData->nextOpenTime;
}

// The time is tested inside the search, so a closed instance is skipped in favour of a later open
// one. Find, by contrast, stops at the first match whatever its time.
Ref<ActivityInstance> ActivityManager::GetActivityBySubType(int typeSub) const {
    return activityInstancesList.Find([&](const Ref<ActivityInstance>& instance) {
        const Ref<ActivityDefine> row = instance->activityDefine();
        return row && row->typeSub == typeSub &&
               instance->IsInBigWindow(UIUtils::ClientTimeMillisecond());
    });
}

// Empty while nothing of the sub-type is running, so a future or past period is not reported.
std::optional<facts::Period> ActivityManager::PeriodOf(int typeSub) const {
    const Ref<ActivityInstance> instance = GetActivityBySubType(typeSub);
    if (!instance) {
        return std::nullopt;
    }
    return facts::Period{instance->infoData->bigBeginTime, instance->infoData->bigEndTime};
}

bool ActivityManager::IsInAmazingActivityCenter(const Ref<ActivityInstance>& instance) {
    const Ref<ActivityDefine> row = instance->activityDefine();
    return row && row->type != 2 && row->panelType == 4;
}

// Selects by table row alone; entries outside their run are included.
List<Ref<ActivityInstance>> ActivityManager::GetAmazingActivity() const {
    return activityInstancesList.Where(&ActivityManager::IsInAmazingActivityCenter);
}

void ActivityManager::InitRmbShopItem() {
    // Both containers start afresh, so a second call does not add to the first. They exist even
    // when no row is found, which lets CanShopItemSold read them.
    RmbActiveId.emplace();
    RmbActiveItem.emplace();
    const List<Ref<ActivityDefine>> rows = TabtoyLoader::Config().Activity.Where(
        [](const Ref<ActivityDefine>& row) { return row->typeSub == RmbActiveSubType; });
    if (rows.IsEmpty()) {
        Log::Error("没有配置限时商品活动！");
        return;
    }
    // Every id is stored before any goods are parsed, so a malformed parm in the next loop still
    // leaves this list complete.
    for (const Ref<ActivityDefine>& row : rows) {
        RmbActiveId->Add(row->id);
    }
    for (const Ref<ActivityDefine>& row : rows) {
        const List<int> items = ParseExcelStringTool::ToIntList(row->parm, ':');
        if (items.IsEmpty()) {
            Log::Error("{0}没有配置限时商品id！", row->id);
            continue;
        }
        for (const int item : items) {
            // The pair as key lets several activities sell the same item. Row 7 with parm
            // "101:102" gives the keys {7, 101} and {7, 102}.
            RmbActiveItem->Add({row->id, item}, row->id);
        }
    }
}

// Goods that no activity lists may always be sold; listed goods need one open activity. An item
// listed by 7 (closed) and 9 (open) passes, and one listed by 7 alone does not.
// RmbActiveId.value() throws if the index was never built.
bool ActivityManager::CanShopItemSold(int rmbItemId) const {
    bool listed = false;
    for (const int activityId : RmbActiveId.value()) {
        const bool lists = RmbActiveItem->ContainsKey({activityId, rmbItemId});
        listed = listed || lists;
        if (lists && IsActivityOpen(activityId)) {
            return true;
        }
    }
    return !listed;
}

// The full set replaces what was held, so a pack absent from the message drops out.
void ActivityManager::OnSC_RMBShopTrigger(const Ref<wire::SC_RMBShopTrigger>& message) {
    shopTriggerList.Clear();
    for (const Ref<wire::RMBShopInfo>& info : message->infos) {
        Log::Info("OnSC_RMBShopTrigger{0}", info->id);
        shopTriggerList.Add(New<ClientShopTriggerInfo>(info));
    }
}

void ActivityManager::OnSC_RMBShopTriggerOne(const Ref<wire::SC_RMBShopTriggerOne>& message) {
    const Ref<wire::RMBShopInfo> info = message->info;
    if (!info) {
        return;
    }
    Log::Info("OnSC_RMBShopTriggerOne{0}", info->id);
    if (const Ref<ClientShopTriggerInfo> known = shopTriggerList.Find(
            [&](const Ref<ClientShopTriggerInfo>& pack) { return pack->id == info->id; })) {
        // Only the record is swapped: the rows were looked up by the id, which is unchanged.
        known->UpdateData(info);
    } else {
        shopTriggerList.Add(New<ClientShopTriggerInfo>(info));
    }
    // Raised last, so that a listener already finds the pack in the list.
    action_updateShopTrigger();
}

List<Ref<ClientShopTriggerInfo>> ActivityManager::GetShopListByActivityId(int activityId) const {
    return shopTriggerList.Where([&](const Ref<ClientShopTriggerInfo>& pack) {
        // The null tests must come before the row is read, because the constructor can leave
        // either definition null.
        return pack->define_shoptime && pack->define_shop &&
               pack->define_shoptime->activityId == activityId && pack->HasProduct();
    });
}

List<Ref<ClientShopTriggerInfo>> ActivityManager::GetShopListByType(int type) const {
    return shopTriggerList.Where([&](const Ref<ClientShopTriggerInfo>& pack) {
        return pack->define_shoptime && pack->define_shop && pack->define_shoptime->type == type &&
               pack->HasProduct();
    });
}

Task<Ref<wire::SC_GetVisitRewardPanel>> ActivityManager::AskVisitReward(Handle<Object> asker) {
    // A failed request yields null, which the caller has to test for; the same holds for the other
    // page requests.
    return Request<wire::SC_GetVisitRewardPanel>(wire::CS_GetVisitRewardPanel{},
                                                 OnFailure::GiveNull, asker);
}

Task<Ref<wire::SC_GetVisitReward>> ActivityManager::ClaimVisitReward(Handle<Object> asker) {
    return Request<wire::SC_GetVisitReward>(wire::CS_GetVisitReward{}, OnFailure::GiveNull, asker);
}

Task<Ref<wire::SC_DialPanel>> ActivityManager::AskDial(Handle<Object> asker) {
    return Request<wire::SC_DialPanel>(wire::CS_DialPanel{}, OnFailure::GiveNull, asker);
}

Task<Ref<wire::SC_DialDraw>> ActivityManager::DrawDial(int type, Handle<Object> asker) {
    return Request<wire::SC_DialDraw>(wire::CS_DialDraw{.type = type}, OnFailure::GiveNull, asker);
}

Task<Ref<wire::SC_GemBoxPanel>> ActivityManager::AskPots(Handle<Object> asker) {
    return Request<wire::SC_GemBoxPanel>(wire::CS_GemBoxPanel{}, OnFailure::GiveNull, asker);
}

void ActivityManager::OpenPots(bool collect) {
    // Sent without waiting for a reply, hence no asker and no result.
    ServerConnector::SendToGameSvr(wire::CS_GemBoxOne{.type = collect ? 1 : 0});
}

Task<Ref<wire::SC_GetMyRank>> ActivityManager::AskWorldTrendRank(Handle<Object> asker) {
    return Request<wire::SC_GetMyRank>(wire::CS_GetMyRank{}, OnFailure::GiveNull, asker);
}

}  // namespace r47
