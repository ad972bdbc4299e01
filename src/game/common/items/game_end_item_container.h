// The row of reward cells that pop in one after another, at the end of a battle and in the popup of
// items just received.
#pragma once

#include "engine/animation/curve.h"
#include "engine/scene/component.h"

namespace r47 {

class ItemShowView;
class UIGridCount;

struct ItemConfigIdAndNumber {
    int ItemConfigId = 0;
    int ItemNum = 0;
};

class GameEndItemContainer : public Component {
public:
    Curve ItemScaleCurve = Ease::OutBack;

    void Init();
    // Ends when the last cell has popped in.
    Task<List<Handle<ItemShowView>>> Show(List<ItemConfigIdAndNumber> items);

private:
    static Task<List<Handle<ItemShowView>>> PopIn(Handle<GameEndItemContainer> self,
                                                  List<ItemConfigIdAndNumber> items);

    Handle<UIGridCount> Grid();
};

}  // namespace r47
