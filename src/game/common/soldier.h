// One kind of soldier with a count: its table row, what it is made of, and whether the city can
// train it. Every list of soldiers in the client is a list of these, the lord's profile's among
// them, so it stands below every folder of the floor; what it asks of the training camps and the
// soldier manager, which stand above, it asks as facts.
#pragma once

#include "base/base.h"
#include "config/table_lists.h"
#include "ui/utils/fact.h"

namespace r47 {

class SoldierCamp;
class Sprite;

namespace wire {
enum class ItemResType : int;
enum class propKey : int;
}  // namespace wire

class Soldier : public Object {
public:
    Soldier(int id, int count, Handle<SoldierCamp> soldierCamp = nullptr);

    // A soldier without a row is logged and keeps empty maps.
    void Init(int id, int count);

    // Looked up until found, then kept.
    const Ref<SoldierDefine>& staticData();

    bool CanTraining() { return CanSoldierTraining(staticData()); }
    // Whether the next soldier of the line can already be trained.
    bool CanPromoted() const;
    // Whether the city's camp of the soldier's arm has reached its unlock level.
    static bool CanSoldierTraining(const Ref<SoldierDefine>& def);
    static bool CanTraningCampLv(int campLv, int soldierId);
    // Every soldier that has a battle figure, in table order, and whether it can be trained.
    static List<std::pair<int, bool>> GetSoldierUnlockState();
    // Applies the lord's training-cost bonus to `trainCost`.
    void AnalysisTrainCost();

    Ref<Sprite> HeadIcon();
    // The badge of an arm; the blade's for any arm but spear, bow and horse.
    static Ref<Sprite> GetSoldierSpriteByType(int soldierType);

    Handle<SoldierCamp> soldierCamp;
    Dict<wire::propKey, float> baseAttrProps;
    // For one soldier, by resource.
    Dict<wire::ItemResType, float> trainCost;
    Dict<wire::ItemResType, float> cureCost;
    int soldierId = 0;
    int num = 0;

private:
    Ref<SoldierDefine> staticData_;
};

namespace facts {
// Whether the next soldier of this soldier's line can already be trained; the training camps'
// manager answers.
inline constexpr Fact<"soldierPromoted", bool(int soldierId)> soldierPromoted;

// The soldier manager's own lists of the lord's soldiers, as the server last told them.
struct SoldierLists {
    List<Ref<Soldier>> idle;
    List<Ref<Soldier>> injured;
    List<Ref<Soldier>> deployed;
};
// Empty lists without the soldier manager, which answers.
inline constexpr Fact<"soldierLists", SoldierLists()> soldierLists;
}  // namespace facts

}  // namespace r47
