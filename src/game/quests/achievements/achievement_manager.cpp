/*
 * Holds one record for each configured honour and lets server messages fill in the progress. Lists
 * and single updates go through AddToDic, and the message handlers then raise OnHonorChange, which
 * badges and windows follow. The badge questions are answered by going over the records at each
 * call, so no separate count has to be kept in step.
 */
#include "game/quests/achievements/achievement_manager.h"

#include "app/manager_registry.h"
#include "config/tabtoy_loader.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/badges/badge_facts.h"
#include "ui/badges/red_point_item.h"
#include "ui/badges/red_point_type_utils.h"
#include "ui/unlock/ui_btn_unlock_utils.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(AchievementManager);

// The records exist from construction on, because AddToDic fills only ids that are already there.
AchievementManager::AchievementManager() { LoadConfig(); }

void AchievementManager::LoadConfig() {
    for (const Ref<HonorDefine>& row : TabtoyLoader::Config().Honor) {
        _honorDataDic.Add(row->id, New<HonorData>(row));
    }
}

void AchievementManager::OnGameDocInit() {
    badges::achievementCount.Answer({this, [this](int kind) { return Count(kind); }});
    badges::honorsReceivable.Answer({this, [this](int type) { return GetHonorsRecievable(type); }});
    badges::allHonorsReceivable.Answer({this, [this] { return GetAllHonorsRecievable(); }});
    RedPointItem::Follow(this, OnHonorChange,
                         {RedPointTypeUtils::AchieveArmy, RedPointTypeUtils::AchieveDevelop,
                          RedPointTypeUtils::AchieveAssistant, RedPointTypeUtils::Achieve,
                          RedPointTypeUtils::QuestGang, RedPointTypeUtils::GANG_QUESTS});
}

void AchievementManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_HonorList.Add(this, &AchievementManager::OnHonorListGet);
    dispatcher.onSC_HonorOne.Add(this, &AchievementManager::OnHonorOneGet);
    dispatcher.onSC_GangHonorList.Add(this, &AchievementManager::OnGangHonorList);
}

// Builds a new list in the dictionary's order. The window's list and GetRedpointIndexByType both
// take it from here, so an index from one fits the other.
List<Ref<HonorData>> AchievementManager::GetHonors(int type) const {
    return _honorDataDic.Values().Where(
        [&](const Ref<HonorData>& honor) { return honor->honorDefine->type == type; });
}

bool AchievementManager::IsHonorCanRecieved(const Ref<HonorData>& data) {
    return data && data->honorOne &&
           data->honorOne->awards.Exists(
               [](const Ref<wire::HonorAward>& step) { return step && step->state == 1; });
}

bool AchievementManager::GetHonorsRecievable(int type) const {
    return GetHonors(type).Exists(&AchievementManager::IsHonorCanRecieved);
}

// Nothing is receivable before the unlock. The guild's kind 4 is not among the kinds asked, so its
// steps do not count here.
bool AchievementManager::GetAllHonorsRecievable() const {
    if (!UIBtnUnlockUtils::IsUnlockId(UnlockId)) {
        return false;
    }
    for (const HonorType type : {HonorType::Army, HonorType::Develop, HonorType::Assistant}) {
        if (GetHonorsRecievable(static_cast<int>(type))) {
            return true;
        }
    }
    return false;
}

// With progress 50 and steps 30 in state 2, 50 in state 1 and 100 in state 0, the count is 1: the
// first is not in state 1, the last not reached.
int AchievementManager::Count(int type) const {
    int count = 0;
    for (const Ref<HonorData>& honor : GetHonors(type)) {
        if (!honor->honorOne) {
            continue;
        }
        count += honor->honorOne->awards.Count([&](const Ref<wire::HonorAward>& step) {
            return step && honor->honorOne->currVal >= step->tarVal && step->state == 1;
        });
    }
    return count;
}

// The order of the kinds decides when several have steps. With none in 0 and 1 and two in Develop
// the answer is 2.
int AchievementManager::GetRedPointType() const {
    for (const HonorType type :
         {HonorType::None, HonorType::Army, HonorType::Develop, HonorType::Assistant}) {
        if (Count(static_cast<int>(type)) > 0) {
            return static_cast<int>(type);
        }
    }
    return static_cast<int>(HonorType::Army);
}

// FindIndex gives -1 when no honour qualifies; that becomes 0, the top of the list.
int AchievementManager::GetRedpointIndexByType(int type) const {
    return std::max(0, GetHonors(type).FindIndex(&AchievementManager::IsHonorCanRecieved));
}

// Replaces the whole progress record, not single fields. The HonorData stays the same object, so
// whoever holds it sees the new progress. An id without a configured row is dropped.
void AchievementManager::AddToDic(const Ref<wire::SC_HonorOne>& honorOne) {
    if (!honorOne) {
        return;
    }
    if (const Ref<HonorData> honor = _honorDataDic.GetOr(honorOne->honrId)) {
        honor->honorOne = honorOne;
    }
}

void AchievementManager::OnHonorListGet(const Ref<wire::SC_HonorList>& datas) {
    for (const Ref<wire::SC_HonorOne>& honor : datas->all) {
        AddToDic(honor);
    }
    // Raised once after the whole list is stored, so listeners never read it half updated.
    OnHonorChange.Invoke();
}

void AchievementManager::OnHonorOneGet(const Ref<wire::SC_HonorOne>& data) {
    AddToDic(data);
    OnHonorChange.Invoke();
}

void AchievementManager::OnGangHonorList(const Ref<wire::SC_GangHonorList>& datas) {
    for (const Ref<wire::SC_HonorOne>& honor : datas->all) {
        AddToDic(honor);
    }
    OnHonorChange.Invoke();
}

// The step is named by its target value, not by its index. No record is changed here; the new
// state comes with a server message.
Task<bool> AchievementManager::HonorAward(int id, int value) {
    return UIUtils::NormalRequest(wire::CS_HonorAward{.honrId = id, .tarVal = value});
}

Task<bool> AchievementManager::GetGangHonor() {
    const Ref<wire::SC_GangHonorList> answer =
        co_await Request<wire::SC_GangHonorList>(wire::CS_GangHonorList{}, OnFailure::GiveNull);
    if (!answer) {
        co_return false;
    }
    // The manager is looked up after the wait, so the rest does not depend on the object that
    // began it. OnHonorChange is not raised here; the caller learns of the answer by the result.
    AchievementManager& self = Manager<AchievementManager>();
    for (const Ref<wire::SC_HonorOne>& honor : answer->all) {
        self.AddToDic(honor);
    }
    co_return true;
}

}  // namespace r47
