// The timed state under a war city's name: a camp box to take, the public boxes, a city being
// taken, the player's army gathering or being supplied there, or the short flash of where his army
// stands. It keeps the end of each, shows the one that wins now, and runs its count-down or bar.
#pragma once

#include "engine/scene/node.h"
#include "net/wire/tripartite.h"

namespace r47 {

class Image;
class Label;

class WarMapCityState : public Component {
public:
    enum class CityState {
        None = 0,
        OwnerBox = 1,
        Box = 2,
        Occupy = 3,
        Gather = 4,
        Supply = 5,
        Defend = 6
    };
    // The bar's kinds.
    static constexpr int BarOccupy = 1;
    static constexpr int BarGather = 2;
    static constexpr int BarSupply = 3;
    // The army mark shows while the Defend end is this, for this long.
    static constexpr std::int64_t DefendMark = -1;
    static constexpr float DefendSeconds = 4;
    // A gathering's bar fills over its last ten seconds, however long it lasts.
    static constexpr float GatherBarMilliseconds = 10000;

    // Milliseconds of the server's clock; one not after now is off.
    void SetState(CityState cityState, std::int64_t endTime);
    // The box's icon, and the box text with the count.
    void SetBoxInfo(int boxType, int count);
    // The taking camp's icon, the taking text and the bar's full length.
    void SetOccupyInfo(const wire::HeroesWarCityInfo& info);
    void RefreshState();
    // The sprite of a box type: the public box for 0, else the last pair of the settings' list.
    static std::string GetBoxSprite(int boxType);

    CityState curState = CityState::None;
    std::int64_t EndOf(CityState cityState) const;
    float maxTime = 0;

    Handle<Node> slider;
    Handle<Node> hero;
    Handle<Node> box;
    Handle<Node> army;
    Handle<Label> state;
    Handle<Label> time;
    Handle<Image> sliderIcon;
    Handle<Image> heroIcon;
    Handle<Image> BoxIcon;

private:
    void InitState();
    void RefreshComponent(CityState cityState);
    void RefreshOwnerBoxState(std::int64_t endTime);
    Task<> RefreshArmyState(int kind, std::int64_t endTime);
    Task<> RefreshDefend();

    bool inited_ = false;
    Dict<int, std::int64_t> stateDic_;
    // Each bar loop knows its number; a newer loop ends the older.
    int barRun_ = 0;
};

}  // namespace r47
