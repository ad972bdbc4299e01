// The popup of items just received: the cells pop in one after another, and a tap closes it once
// they all stand.
#pragma once

#include "engine/animation/curve.h"
#include "game/common/items/curve_controler.h"
#include "game/common/items/game_end_item_container.h"
#include "ui/framework/window_base.h"

namespace r47 {

class ItemShowView;
class Label;

class ItemsGainWindow : public WindowBase {
public:
    // A sine, for the pulse of the closing text.
    class TextCurve : public ICurveControlerFunction {
    public:
        void GetYbyX(float x) override;
        float Y = 0;
    };

    Handle<GameEndItemContainer> itemContainer;
    Handle<Node> animationO;
    Curve curve = Ease::OutQuad;
    Handle<Label> clickText;
    Handle<Node> normalTitleImg;
    Handle<Node> extraTitleImg;
    List<Handle<ItemShowView>> itemShowViews;

    Task<void> ShowItems(List<ItemConfigIdAndNumber> configIdAndNumber, bool extra);
    void OnClose();
    // The cells fly up and away one by one, and the window closes after the last.
    Task<void> FlyOnbyOne();
    void AnimationItemFly();

protected:
    void DoEnable() override { isClosed_ = false; }
    void DoDisable() override { isClosed_ = true; }

private:
    static Task<void> TextColor(Handle<ItemsGainWindow> window);
    static Task<void> ItemDispearAnimation(Handle<ItemsGainWindow> window, Handle<Node> tran,
                                           int index);

    bool isClosed_ = false;
    bool canCloseWindow_ = false;
};

}  // namespace r47
