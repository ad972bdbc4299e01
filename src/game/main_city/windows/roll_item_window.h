// The luck of a harvest: four cards face down, one for each prize that the server laid out. The
// player picks one, the server says which prize it was, and the others turn to show what else lay
// on the table; another pick, paid in gold, shuffles the cards not yet won first.
#pragma once

#include "bundles/go_pool.h"
#include "engine/animation/curve.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;
class RollItemWindow;

namespace wire {
struct HandResLuck;
struct SC_HandRes;
}  // namespace wire

struct HandResDataObj {
    Ref<wire::HandResLuck> item;
    bool isOpend = false;
};

class RollItemItem : public Component {
public:
    bool isOpened = false;
    bool clicked = false;
    Handle<Image> ItemImg;
    Handle<Label> ItemNum;
    Curve rotateCurve = Curve(Ease::InOutSine);
    float allTime = 0.4F;
    Handle<Node> front;
    Handle<Node> back;
    bool isFront = false;
    int index = 0;
    Handle<RollItemWindow> win;
    Handle<Image> costIcon;
    Handle<Label> costName;
    Handle<Node> Goted;
    Curve flyCurve = Curve(Ease::OutCubic);

    const Ref<wire::HandResLuck>& lukGot() const { return _lukGot; }
    // Shows the prize on the card's face, with the cost of the next pick.
    void SetLukGot(const Ref<wire::HandResLuck>& value);
    // Face down, out of nobody's hand, as a card fresh from the pool.
    void ResetFace();

    Task<> RotateCard();
    Task<> FlyToPos(Vector3 pos, float ti);
    void OnClicked();
    void OnItemIcoClicked();
    void TestFly() { FlyToPos({}, 1); }
    void TestRotat() { RotateCard(); }

private:
    Ref<wire::HandResLuck> _lukGot;
};

class RollItemWindow : public WindowBase {
public:
    enum State {
        Idle = 0,
        Shuffling = 1,
        WaitingForPick = 2,
        Revealed = 3,
        Revealing = 4,
        Asking = 5
    };

    Handle<RollItemItem> itemMod;
    List<Handle<Node>> poses;
    Handle<Node> mask;
    List<Handle<Node>> showWhenWaitClick;
    float changeTimeMin = 0.15F;
    float changeTimeMax = 0.45F;
    int changecount = 5;
    float RotateTime = 0.5F;
    // Picks locally, without the server; for trying the table out only.
    bool isTest = false;

    void Show(const Ref<wire::SC_HandRes>& mes);
    void OnCardClicked(const Handle<RollItemItem>& clickedItem);
    void OnAginClicked();
    void ShowMask(bool isSHow);
    static bool DataEqual(const Ref<wire::HandResLuck>& a, const Ref<wire::HandResLuck>& b);
    // The gold that pick number `rollIndex`, from 0, costs by the table's list of pairs.
    static int RollCost(int rollIndex);

    void TestShow();
    void onChangePos1();
    static void setIndex(const List<Handle<RollItemItem>>& li);
    Task<> StartAni();

    Task<> Ask();
    Task<> rotateItems();
    Task<> Change();

    List<Handle<RollItemItem>> itemList;
    List<HandResDataObj> datas;
    int rollIndex = 0;
    int state = Idle;
    bool aginClicked = false;
    Handle<RollItemItem> lastclickedItem;
    Ref<wire::HandResLuck> lukGot;

protected:
    void DoEnable() override {}
    void Update() override;

private:
    void ShowWaitClick(bool show);
    Task<> WinCard();

    std::optional<GoPool<RollItemItem>> _pool;
};

}  // namespace r47
