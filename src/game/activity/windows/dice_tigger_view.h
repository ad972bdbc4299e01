// The dice event's slot machine: five reels of the prizes of the edition's table rows. A pull of
// the normal token spins the three middle reels, of the gold one all five; the server picks the
// row each reel stops on and a multiplier of the prizes. The reels start one after another,
// speed up, run and slow down, each stopping on its row.
#pragma once

#include "game/activity/windows/dice_view.h"

namespace r47 {

class DiceTiggerCloumnItem : public Component {
public:
    // One cell of a reel.
    struct ItemInfo {
        Handle<Node> obj;
        Handle<Image> img_bg;
        Handle<Image> img_icon;
        Handle<Label> text_num;
        Ref<DiceTiggerDefine> currentDefine;

        void SetPos(Vector2 position);
        void SetIndex(const Ref<DiceTiggerDefine>& row) { currentDefine = row; }
    };

    // The step durations: faster, running, slower.
    static List<float> SpeedProfile();

    float itemHeight = 100;
    List<ItemInfo> itemlist;
    Handle<Node> obj_disable;
    Handle<Node> obj_moveeff;
    Handle<Node> obj_selecteff;
    List<float> _tlist;
    List<Ref<DiceTiggerDefine>> defineList;
    Ref<DiceTiggerDefine> _select;

    void Init(const List<Ref<DiceTiggerDefine>>& rows);
    void ShowDisable(bool disabled);
    Task<> PlayRun(Ref<DiceTiggerDefine> result, Action<> onStop);
    void ChangeImg(ItemInfo& cell, bool result);
    void OnCellClick(int index);

protected:
    void Awake() override;

private:
    Task<> MoveImg(int cell, float duration, bool result, Action<> onMoved);
};

class DiceTigerRound : public Component {
public:
    List<Handle<DiceTiggerCloumnItem>> itemlist;
    bool isRuning = false;

    void ShowPanel(const List<List<Ref<DiceTiggerDefine>>>& groups);
    void PlayRound(const List<Ref<DiceTiggerDefine>>& rows, int per);
    void MoveFinish(const List<Ref<DiceTiggerDefine>>& rows, int per);

protected:
    // Reels that their window's closing stops halfway are done with: the next pull turns them
    // again, and the item tips go on.
    void OnDisable() override;

private:
    Task<> StartReels(List<Ref<DiceTiggerDefine>> rows, int per, int first);
    int stopped_ = 0;
};

class DiceTiggerView : public Component, public IDiceGameView {
public:
    Handle<Image> img_item1;
    Handle<Label> text_item1;
    Handle<Image> img_item2;
    Handle<Label> text_item2;
    Handle<DiceTigerRound> roundPanel;

    // False while the reels turn; a pull that waits for its answer keeps no window open.
    bool canclose() const override { return !(roundPanel && roundPanel->isRuning); }
    void Init() override;
    void UpdateUseItem();
    Task<> OnClick_Normal() { return Pull(false); }
    Task<> OnClick_Gold() { return Pull(true); }
    void OnClick_Shop();
    void ShowResult(const wire::SC_DiceTigger& reply);

private:
    Task<> Pull(bool gold);

    bool pulling_ = false;
};

}  // namespace r47
