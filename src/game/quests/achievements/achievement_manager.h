// The honours: one for each row of the Honor table, each with its progress and the reward steps
// along it as the server last told them. The lord's three kinds come as pushes; the guild's are
// asked for as its quests open. A step is claimed one at a time.
#pragma once

#include "app/base_manager.h"
#include "config/tables/quests.h"
#include "net/wire/quests.h"

namespace r47 {

// The kinds of honour of the achievement window's tabs; the guild's are of kind 4.
enum class HonorType { None = 0, Army = 1, Develop = 2, Assistant = 3 };

class HonorData : public Object {
public:
    explicit HonorData(Ref<HonorDefine> row)
        : honorDefine(std::move(row)), honorOne(New<wire::SC_HonorOne>()) {}

    Ref<HonorDefine> honorDefine;
    Ref<wire::SC_HonorOne> honorOne;
};

class AchievementManager : public BaseManager {
public:
    static constexpr int GuildHonors = 4;
    // The achievements' row of the city's unlocks.
    static constexpr int UnlockId = 6;

    AchievementManager();

    void OnGameDocInit() override;

    Ref<HonorData> GetHonorByID(int id) const { return _honorDataDic.GetOr(id); }
    List<Ref<HonorData>> GetHonors(int type) const;
    // A step is marked claimable, whatever the progress.
    static bool IsHonorCanRecieved(const Ref<HonorData>& data);
    bool GetHonorsRecievable(int type) const;
    bool GetAllHonorsRecievable() const;
    // The steps marked claimable whose target the progress has reached.
    int Count(int type) const;
    // The first kind of the tabs, from 0, with a step to claim; 1 when none has.
    int GetRedPointType() const;
    int GetRedpointIndexByType(int type) const;

    Task<bool> HonorAward(int id, int value);
    Task<bool> GetGangHonor();

    Event<> OnHonorChange;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void LoadConfig();
    void OnHonorListGet(const Ref<wire::SC_HonorList>& datas);
    void OnHonorOneGet(const Ref<wire::SC_HonorOne>& data);
    void OnGangHonorList(const Ref<wire::SC_GangHonorList>& datas);
    void AddToDic(const Ref<wire::SC_HonorOne>& honorOne);

    Dict<int, Ref<HonorData>> _honorDataDic;
};

}  // namespace r47
