// The lord's talent pages: which talents each page has learnt, and its points left. One page is in
// use at a time. The talent window previews what it learns in this mirror until it saves.
#pragma once

#include "app/base_manager.h"
#include "config/tables/player.h"
#include "core/listeners.h"
#include "net/wire/player.h"

namespace r47 {

enum class TalentType { Default, Army, Assistant, Develop };

// A talent's rows: every level of the table, and a level 0 that describes what learning the first
// one brings.
struct TalentStaticData {
    Ref<struct TalentDefine> TalentDefine;
    Dict<int, Ref<TalentLevelDefine>> TalentLevelDefines;
};

// One page of the mirror, with copies of what the server sent.
struct TalentGropDynamicData {
    TalentGropDynamicData DeepCloneThis() const;

    Dict<int, Ref<wire::TalentData>> TalentDatas;
    int InUse = 0;
    int Point = 0;
};

using TalentPages = Dict<int, Ref<TalentGropDynamicData>>;

class ITalentDataListener : public IListener {
public:
    virtual void OnAllDataGet() = 0;
    virtual void OnOneDataGet(const Ref<wire::SC_TalentData>& message) = 0;
    virtual void OnOnGroupDataGet(int groupId) = 0;
};

class TalantManager : public BaseManager {
public:
    // What stands before a talent's next level.
    enum class TalentActiveState { Active, MaxLevel, PlayerLevel, PreCondition };

    TalantManager();

    Ref<TalentGropDynamicData> GeTalentDatasByGroupId(int groupId) const;
    bool IsTalentGroupExist(int groupId) const { return AllData.ContainsKey(groupId); }
    // A talent that the page lacks is at level 0; the record made for it is not kept.
    Ref<wire::TalentData> GetTalentDataById(int groupId, int talentId) const;
    // The pages that the lord's level and VIP level open, in the table's order.
    List<int> GetActiveGroups() const;
    // Callers ask only whether it holds Active, and whether it holds MaxLevel.
    List<TalentActiveState> GetIsActive(int groupId, int talentId) const;
    // "talent:level".
    static std::optional<std::pair<int, int>> GetSpitedTuple(std::string_view entry);

    // True only when the server says yes. The mirror follows the server's pushes, not these.
    Task<bool> LearnTelent(int groupId, int talentId);
    Task<bool> ResetTanlent(int groupId);
    Task<bool> ToggleGroup(int groupId);
    // The levels edited on a page, one entry a level in the order learned; taken while `asker`
    // lives.
    static Task<bool> LearnMany(int groupId, List<int> talentIds, Handle<Object> asker);

    TalentPages DeepCloneAllData() const;

    // The talent window's preview of one learnt level, which the server has not been told of.
    void PreviewOneInfo(const Ref<wire::SC_TalentData>& message);

    // Both pages with every talent at its sample level.
    void TestDate();

    Dict<int, struct TalentStaticData> TalentStaticData;
    TalentPages AllData;
    // What leaving the talent window puts back: the pages as the server last had them.
    TalentPages AllDataOrigin;
    // Null until the first full push.
    Ref<wire::SC_TalentsInfo> Info;
    ListenersFacecade<ITalentDataListener> Listeners;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void InitManager();
    void OnAllInfoGet(const Ref<wire::SC_TalentsInfo>& message);
    void OnOneInfoGet(const Ref<wire::SC_TalentData>& message);
    // False for a page that the pages lack.
    static bool ApplyOne(TalentPages& pages, const wire::SC_TalentData& message, bool warn);
    bool IsPreconditionMet(int groupId, const std::string& entry) const;
};

}  // namespace r47
