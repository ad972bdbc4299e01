// The dice board: a track of reward cells with a piece on it. A roll of the normal or the gold die
// is the server's; the board plays it back: the die, the piece's walk cell by cell, a move onward
// or back, the rewards, and the next lap's board when a lap is done. A gold roll lights every cell
// that the piece passes.
#pragma once

#include "config/tables/draws.h"
#include "net/wire/draws.h"
#include "net/wire/items.h"
#include "ui/pages/spring_view_base.h"

namespace r47 {

class Button;

// What the dice window asks of the view of each of its games.
class IDiceGameView {
public:
    virtual ~IDiceGameView() = default;
    // False while the game plays a result back.
    virtual bool canclose() const = 0;
    // Shows the game from the panel that the manager holds.
    virtual void Init() = 0;
};
class Image;
class Label;
class SkeletonGraphic;
struct ResourceInfoItem;

// One cell of the board: its reward, its taken look, and its lights.
class Item_DiceView : public Component {
public:
    Handle<Image> img_light;
    Handle<Image> img_icon;
    Handle<Label> text_num;
    Handle<Node> obj_eff;
    Handle<Node> obj_specialeff;

    Vector2 anchorPos() const;
    void SetData(const Ref<DiceDefine>& row);
    void SetData_Big(const Ref<DiceBigDefine>& row);
    void SetGet(bool collected);
    void ShowLight(bool shown);
    void ShowEff(bool shown);
    void ShowEff_Special(bool shown);
    // The flash of a cell that the piece passes.
    void ShowEff_Light();
    // The blink of the cell where the piece lands.
    void ShowEff_Select();

protected:
    void Awake() override;

private:
    Task<> Flash();
    Task<> Blink();
};

// The board's cells in walking order, and the piece.
class DiceRound : public Component {
public:
    // Between two steps of a walk.
    static constexpr float StepSeconds = 0.2F;

    Handle<Image> img_currentpos;
    List<Handle<Item_DiceView>> tranlist;
    int currentPos = 0;
    List<Handle<Item_DiceView>> goldlist;
    bool isRuning = false;

    // Puts the piece on a cell, lit alone, and ends a playback. A cell off the board takes the
    // nearest.
    void SetPos(int pos);
    void SetCurrentPos(int index);
    Task<> PlayRoll(int num, bool gold);
    Task<> Play_Run(int num, bool gold);
    // The move onward or back after a walk, to a cell from 0.
    Task<> PlayGoon_Run(int point, bool gold);

private:
    Task<> Pass(int index, bool gold, bool last);
    void BlinkGold();
};

class DiceView : public SpringViewBase, public IDiceGameView {
public:
    static constexpr int BoardType = 36;

    int dicetype = BoardType;
    Handle<Label> text_round;
    Handle<Item_DiceView> item_big;
    Handle<DiceRound> roundpanel;
    Handle<Button> btn_normal;
    Handle<Button> btn_gold;
    Handle<Label> text_normalNum;
    Handle<Label> text_goldNum;
    Handle<SkeletonGraphic> die;

    // False while a roll plays back. A roll that waits for its answer keeps no window open: a
    // lost connection would keep it waiting.
    bool canclose() const override { return !(roundpanel && roundpanel->isRuning); }
    // A second roll waits for the first's answer and its playback.
    bool CanRoll() const { return !rolling_ && canclose(); }

    void Init(Handle<Component> mainwindow, Handle<Component> tabitem) override;
    void CloseWindow() override;
    // Lays the board out from the panel.
    void Init() override;
    void SetItemNum();
    void SetItemGray();
    Task<> OnClick_Normal() { return Roll(false); }
    Task<> OnClick_Gold() { return Roll(true); }
    void OnClick_Shop();
    Task<> DoDiceRoll(Ref<wire::SC_Dice> reply, bool gold);

protected:
    void OnEnable() override;

private:
    Task<> HostedInit();
    Task<> Roll(bool gold);
    void OnResEvent(const Dict<wire::ItemResType, Ref<ResourceInfoItem>>&);

    bool rolling_ = false;
};

}  // namespace r47
