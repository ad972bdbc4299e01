// A model of the banquet on the client's side: the guest chosen, the guests' favour and their
// countdowns, and who hears of changes. The server keeps the banquet itself.
#pragma once

#include "base/base.h"
#include "config/table_lists.h"

namespace r47 {

class PartyListener {
public:
    virtual ~PartyListener() = default;
    virtual void OnSelectChanged() = 0;
    virtual void OnOneHeroDataChanged(int heroID) = 0;
    virtual void OnAllDataChanged() = 0;
};

// One guest's countdown.
struct HeroPartyData : Object {
    // Negative once it has run out.
    float GetTimeCountDown() const;

    // Seconds since the epoch, when `lastTime` was taken.
    double NearlyUpdataTime = 0;
    int HeroID = 0;
    int lastTime = 0;
};

class HeroPartyManager : public Object {
public:
    int SelectedHeroConfigId() const { return selectedHeroConfigId_; }
    void SetSelectedHeroConfigId(int heroId);
    // The heroes that can be guests, by id; built on first need.
    const Dict<int, Ref<HeroDefine>>& HeroConfigDic();
    // Null without a guest chosen.
    Ref<HeroDefine> GetSelectedHero();
    int GetHeroFeel(int heroId) const { return heroFeelDic.GetOr(heroId); }
    Ref<HeroPartyData> GetHeroPartyData(int heroID) const { return heropartyDataDic.GetOr(heroID); }
    void ChangeHeroFeel(int heroID, int feel) { heroFeelDic.Set(heroID, feel); }

    void CallListenersSelect();
    void CallListenersOneHeroData(int heroID);
    void CallListenersAllHeroData();
    void OnMessageGet() {}
    Task<> InviteHero(int heroID);
    Task<> RecruitHero(int heroID);
    // Tells the player when the chosen guest's favour is full already.
    Task<> GiveItemToHero(int heroId, int ItemId);

    List<PartyListener*> Listeners;
    Dict<int, int> heroFeelDic;
    Dict<int, Ref<HeroPartyData>> heropartyDataDic;

private:
    int selectedHeroConfigId_ = -1;
    std::optional<Dict<int, Ref<HeroDefine>>> heroConfigDic_;
};

}  // namespace r47
