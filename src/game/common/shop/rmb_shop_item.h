// A cell of a page of the gold shop, or of another window that sells the gold shop's packs: the
// window knows it only as this, and each kind of pack fills it its own way.
#pragma once

#include "engine/scene/component.h"
#include "game/common/shop/rmb_shop_display_row.h"

namespace r47 {

class IRmbShopItem : public Component {
public:
    virtual void SetData(const RmbShopDisplayRow& data) = 0;
    // The window's scroll view, for a cell that lets drags through to it.
    virtual void SetScrollRect(const Handle<Node>&) {}
    // Asks the store to sell the pack, after the cell's own checks.
    void OnClickBuy();

    // What the store asks for the pack, as it writes it; empty until the store has named it.
    static std::string PriceText(int id);
    // The price times the ratio, rounded up; 0 without a price.
    static int OldPrice(int id, float valueSlogan);

protected:
    virtual bool CanBuy() const { return true; }
    // While the cell times, whether the interval has passed since it last did, counting from
    // SetData.
    bool IntervalPassed(float interval);
    void StartTiming() {
        elapsed_ = 0;
        timing_ = true;
    }

    // The row of the pack that the cell shows; null when it shows none.
    Ref<RmbShopDefine> _config;
    bool timing_ = false;

private:
    float elapsed_ = 0;
};

}  // namespace r47
