/*
 * Joins the talent tables into one record per talent, and mirrors the lord's talent pages in two
 * sets. AllData is what windows read and may hold previewed levels; AllDataOrigin takes only what
 * the server sent. A full push replaces both, a single push updates both, and a preview touches
 * AllData alone, with listeners told after the data is in place. The requests to learn, reset or
 * switch only report the server's answer and leave both sets alone.
 */
#include "game/player/talant_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "config/tabtoy_loader.h"
#include "game/common/player/player_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "texts/player.h"
#include "ui/utils/requests.h"

namespace r47 {

R47_MANAGER(TalantManager);

namespace {

Ref<wire::TalentData> CopyOf(const wire::TalentData& data) {
    return Share(wire::TalentData{.talentId = data.talentId, .level = data.level});
}

// Pages are held by reference, so copying the dictionary alone would let a preview in one set show
// up in the other.
TalentPages CloneAll(const TalentPages& pages) {
    TalentPages copy;
    for (const auto& [id, page] : pages) {
        copy.Add(id, Share(page->DeepCloneThis()));
    }
    return copy;
}

}  // namespace

// The records are copied one by one, because copying TalentDatas as it stands would share them
// between the pages.
TalentGropDynamicData TalentGropDynamicData::DeepCloneThis() const {
    TalentGropDynamicData copy{.InUse = InUse, .Point = Point};
    for (const auto& [id, data] : TalentDatas) {
        copy.TalentDatas.Add(id, CopyOf(*data));
    }
    return copy;
}

TalantManager::TalantManager() { InitManager(); }

// The passes depend on each other: levels can only be attached to talents already listed, and
// level 0 is made from a level 1 already attached.
void TalantManager::InitManager() {
    const ConfigFacade& config = TabtoyLoader::Config();
    for (const Ref<TalentDefine>& row : config.Talent) {
        if (!TalentStaticData.TryAdd(row->id, {.TalentDefine = row})) {
            Log::Error("Talent {0} is listed twice", row->id);
        }
    }
    for (const Ref<TalentLevelDefine>& row : config.TalentLevel) {
        // The `struct` keyword is needed because the member of the same name hides the type.
        struct TalentStaticData* talent = TalentStaticData.Find(row->talentId);
        // Level 0 is kept for the row made below, so the table may only bring levels from 1 up. A
        // repeated level is logged and the first row stays.
        if (!talent || row->level < 1 || !talent->TalentLevelDefines.TryAdd(row->level, row)) {
            Log::Error("TalentLevel {0} of talent {1} is out of place", row->level, row->talentId);
        }
    }
    for (auto& [id, talent] : TalentStaticData) {
        const Ref<TalentLevelDefine> first = talent.TalentLevelDefines.GetOr(1);
        if (!first) {
            Log::Error("{0}{1}", LogText(Texts::TalentWithoutLevels), id);
            // An empty row still goes in at level 0, so that looking up the level of an unlearnt
            // talent finds something.
            talent.TalentLevelDefines.Add(0, New<TalentLevelDefine>());
            continue;
        }
        // What the first level brings, shown while nothing is learnt.
        TalentLevelDefine zero = *first;
        // `zero` is a copy, so these changes do not reach the row of the table.
        zero.level = 0;
        zero.totalPower = 0;
        talent.TalentLevelDefines.Add(0, Share(std::move(zero)));
    }
}

void TalantManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_TalentsInfo.Add(this, &TalantManager::OnAllInfoGet);
    dispatcher.onSC_TalentData.Add(this, &TalantManager::OnOneInfoGet);
}

Ref<TalentGropDynamicData> TalantManager::GeTalentDatasByGroupId(int groupId) const {
    return AllData.GetOr(groupId);
}

// A record found here is the mirror's own, not a copy, so writing to it would change the page.
Ref<wire::TalentData> TalantManager::GetTalentDataById(int groupId, int talentId) const {
    if (const Ref<TalentGropDynamicData> page = AllData.GetOr(groupId)) {
        if (const Ref<wire::TalentData> data = page->TalentDatas.GetOr(talentId)) {
            return data;
        }
    }
    return Share(wire::TalentData{.talentId = talentId});
}

void TalantManager::OnAllInfoGet(const Ref<wire::SC_TalentsInfo>& message) {
    Info = message;
    // The pages are built aside from nothing, so a page or talent that the push leaves out
    // disappears, and so does any preview.
    TalentPages pages;
    for (const Ref<wire::TalentGroupData>& group : message->group) {
        auto page = New<TalentGropDynamicData>();
        page->InUse = group->use;
        page->Point = group->talentPoint;
        for (const Ref<wire::TalentData>& data : group->talentData) {
            page->TalentDatas.Set(data->talentId, CopyOf(*data));
        }
        pages.Set(group->groupId, page);
    }
    // The server's word is what a window that is left without saving comes back to.
    AllDataOrigin = CloneAll(pages);
    // Moved only after the clone is taken, since a moved-from `pages` can no longer be relied on,
    // and before the listeners run, since they read AllData.
    AllData = std::move(pages);
    Listeners.ForEach([](ITalentDataListener& listener) { listener.OnAllDataGet(); });
}

void TalantManager::OnOneInfoGet(const Ref<wire::SC_TalentData>& message) {
    if (!ApplyOne(AllData, *message, true)) {
        return;
    }
    // Quiet this time, as the first call has already logged what was odd about the message.
    ApplyOne(AllDataOrigin, *message, false);
    Listeners.ForEach([&](ITalentDataListener& listener) { listener.OnOneDataGet(message); });
}

// Leaves AllDataOrigin untouched, which is what makes the preview reversible. Listeners get the
// same call as for a server push.
void TalantManager::PreviewOneInfo(const Ref<wire::SC_TalentData>& message) {
    if (ApplyOne(AllData, *message, true)) {
        Listeners.ForEach([&](ITalentDataListener& listener) { listener.OnOneDataGet(message); });
    }
}

// Stores a fresh copy of the talent's record and takes over the page's points. An unknown page is
// refused and nothing changes, but an unknown talent on a known page is added, with a warning if
// `warn` is set. A message without talent data is handled as a default record.
bool TalantManager::ApplyOne(TalentPages& pages, const wire::SC_TalentData& message, bool warn) {
    const Ref<TalentGropDynamicData> page = pages.GetOr(message.groupId);
    if (!page) {
        if (warn) {
            Log::Error("网络数据 正在刷新玩家未拥有的天赋页的天赋");
        }
        return false;
    }
    const wire::TalentData data = message.talentData ? *message.talentData : wire::TalentData{};
    if (warn && !page->TalentDatas.ContainsKey(data.talentId)) {
        Log::Warning("网络数据 正在刷新玩家未拥有的天赋");
    }
    page->TalentDatas.Set(data.talentId, CopyOf(data));
    page->Point = message.talentPoint;
    return true;
}

// Without a player or VIP data the levels count as 0, so only pages that ask for no more than 0
// are listed.
List<int> TalantManager::GetActiveGroups() const {
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> profile = player ? player->mPlayerData() : nullptr;
    const int lordLevel = profile ? profile->playerLevel : 0;
    const int vipLevel =
        player && player->VipInfo && player->VipInfo->vipInfo ? player->VipInfo->vipInfo->level : 0;
    List<int> groups;
    for (const Ref<TalentGroupDefine>& row : TabtoyLoader::Config().TalentGroup) {
        if (row->playerLevel <= lordLevel && row->vipLevel <= vipLevel) {
            groups.Add(row->id);
        }
    }
    return groups;
}

// "12:3" gives talent 12 and level 3. "12" has no level and "12:x" has no number, so both give
// nothing; in "12:3:9" the third part is ignored.
std::optional<std::pair<int, int>> TalantManager::GetSpitedTuple(std::string_view entry) {
    const List<std::string> parts = Split(entry, ':');
    if (parts.Count() < 2) {
        return std::nullopt;
    }
    const std::optional<int> talent = TryParseInt(parts[0]);
    const std::optional<int> level = TryParseInt(parts[1]);
    if (!talent || !level) {
        return std::nullopt;
    }
    return std::pair(*talent, *level);
}

// "12:3" is met once talent 12 stands at level 3 or above on this same page; levels learnt on
// other pages do not count.
bool TalantManager::IsPreconditionMet(int groupId, const std::string& entry) const {
    const auto tuple = GetSpitedTuple(entry);
    return tuple && GetTalentDataById(groupId, tuple->first)->level >= tuple->second;
}

List<TalantManager::TalentActiveState> TalantManager::GetIsActive(int groupId, int talentId) const {
    using enum TalentActiveState;
    const int level = GetTalentDataById(groupId, talentId)->level;
    const struct TalentStaticData& talent = TalentStaticData[talentId];
    // Settled first, because a full talent has no next level whose conditions could be checked.
    if (level >= talent.TalentDefine->maxLevel) {
        return {MaxLevel, Active, PreCondition, PlayerLevel};
    }
    List<TalentActiveState> states;
    // The conditions are those of the level to be learnt: at level 2 row 3 is read, and at level 0
    // row 1, not the made row 0. A gap in the table ends here with PreCondition alone.
    const Ref<TalentLevelDefine> next = talent.TalentLevelDefines.GetOr(level + 1);
    if (!next) {
        return {PreCondition};
    }
    const Handle<PlayerManager> player = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> profile = player ? player->mPlayerData() : nullptr;
    if ((profile ? profile->playerLevel : 0) < next->playerlevel) {
        states.Add(PlayerLevel);
    }
    // Entries that cannot be read count neither way.
    const List<std::string> entries = next->preTalent.Where(
        [](const std::string& entry) { return GetSpitedTuple(entry).has_value(); });
    const auto met = [&](const std::string& entry) { return IsPreconditionMet(groupId, entry); };
    // Type 1 needs every entry, type 2 just one. With "12:3" and "15:1" asked for, and talent 12
    // at 3 but talent 15 at 0, type 1 gives PreCondition and type 2 gives Active.
    if (next->preType == 1) {
        states.Add(entries.All(met) ? Active : PreCondition);
    } else if (next->preType == 2) {
        states.Add(entries.Exists(met) ? Active : PreCondition);
    }
    // Reached when the lord's level is enough and `preType` is neither 1 nor 2, so nothing stands
    // in the way.
    if (states.IsEmpty()) {
        states.Add(Active);
    }
    return states;
}

Task<bool> TalantManager::LearnTelent(int groupId, int talentId) {
    return UIUtils::NormalRequest(wire::CS_LearnTalent{.groupId = groupId, .talentId = talentId});
}

Task<bool> TalantManager::ResetTanlent(int groupId) {
    return UIUtils::NormalRequest(wire::CS_ResetTalent{.groupId = groupId});
}

Task<bool> TalantManager::ToggleGroup(int groupId) {
    return UIUtils::NormalRequest(wire::CS_ChangeTalentGroup{.groupId = groupId});
}

TalentPages TalantManager::DeepCloneAllData() const { return CloneAll(AllData); }

// The sample goes through the same handler as a real push, so both sets are filled and the
// listeners are called.
void TalantManager::TestDate() {
    auto info = New<wire::SC_TalentsInfo>();
    for (const int groupId : {1, 2}) {
        auto group = Share(wire::TalentGroupData{.groupId = groupId});
        for (const auto& [id, talent] : TalentStaticData) {
            group->talentData.Add(
                Share(wire::TalentData{.talentId = id, .level = talent.TalentDefine->testLevel}));
        }
        info->group.Add(group);
    }
    OnAllInfoGet(info);
}

// The list is taken by value because the coroutine may still need it after the caller's own has
// gone. No reply counts as a refusal, as does any state other than OperSuccess.
Task<bool> TalantManager::LearnMany(int groupId, List<int> talentIds, Handle<Object> asker) {
    const Ref<wire::SC_OperState> reply = co_await Request<wire::SC_OperState>(
        wire::CS_LearnMoreTalent{.groupId = groupId, .talentId = std::move(talentIds)},
        OnFailure::GiveNull, asker);
    co_return reply && reply->state == UIUtils::OperSuccess;
}

}  // namespace r47
