// The hero-visit event: the server keeps the lord in one stage at a time, each with targets that
// pay a reward each, a reward for the whole stage and a ranking of those who finished it. The
// manager passes on the pushes of the stage's panel and of the city button's state, keeps the
// last button state, and makes the panel and claim requests. It keeps no panel: whoever shows one
// listens for it or asks.
#pragma once

#include "app/base_manager.h"
#include "net/wire/seasonal.h"

namespace r47 {

class TiggerHeroManager : public BaseManager {
public:
    // Every panel that comes, pushed or answered.
    Event<Ref<wire::SC_TiggerHeroPanel>> OnPanelChange;
    // Every button state that comes.
    Event<Ref<wire::SC_TiggerHeroBtn>> OnCityBtnChange;
    // The last button state; none until the first.
    Ref<wire::SC_TiggerHeroBtn> btnData;

    void OnPanel(const Ref<wire::SC_TiggerHeroPanel>& message);
    void OnCityBtn(const Ref<wire::SC_TiggerHeroBtn>& message);

    // None when no answer comes. The answer has gone out through OnPanelChange before it returns.
    static Task<Ref<wire::SC_TiggerHeroPanel>> GetPanel();
    // A target's reward, by its target id; a stage's, by its stage id.
    static Task<bool> GetConReward(int conId);
    static Task<bool> GetLastReward(int id);
    // A stage's ranking, and the reward of the lord's place in it.
    static Task<Ref<wire::SC_TiggerHeroFinishRank>> GetStageRank(int stageId, Handle<Object> asker);
    static Task<bool> ClaimRankReward(int stageId);
    // The visit's cards: the panel, a new draw of them, and taking every hero drawn.
    static Task<Ref<wire::SC_GetTiggerHeroVisitPanle>> GetVisitPanel(Handle<Object> asker);
    static Task<Ref<wire::SC_TiggerHeroRoll>> RollVisit(Handle<Object> asker);
    static Task<bool> TakeVisitHeroes(Handle<Object> asker);

private:
    void AddListener(MessageDispatcher& dispatcher) override;
};

}  // namespace r47
