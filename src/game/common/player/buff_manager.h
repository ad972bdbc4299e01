// The player's bonuses as the server totals them: for each type one flat amount and one share.
// The client adds nothing up; every push replaces the whole set.
#pragma once

#include "app/base_manager.h"
#include "game/common/player/additive_type_define.h"

namespace r47 {

namespace wire {
struct Additive;
struct SC_Additives;
}  // namespace wire

struct BuffData {
    int Type = 0;
    int Value = 0;
    // The share as a fraction: 0.15 for 15 %.
    float ValuePer = 0;
};

class BuffManager : public BaseManager {
public:
    BuffManager();

    void OnGameDocInit() override;

    // Null for a type that the server has not named.
    Ref<wire::Additive> GetBuffByType(int type) const;
    BuffData GetBuffPairByType(int type) const;
    // The share when there is one, else the flat amount.
    float GetValueByType(int type) const;
    // Raises a value by the bonus of the type, or lowers it (costs and times that a bonus cuts).
    int GetCurrentValueByType(int oldValue, int type, bool add) const;

    // Adds a flat bonus as though the server had sent it.
    void TestChangeBuff(int id, int value);

    Event<> OnBuffChange;

private:
    void AddListener(MessageDispatcher& dispatcher) override;
    void OnBuff(const Ref<wire::SC_Additives>& buffs);
    void AddToDic(const Ref<wire::Additive>& buff);

    Dict<int, Ref<wire::Additive>> buffDic_;
};

}  // namespace r47
