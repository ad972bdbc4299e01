// Awakening raises a hero of five stars beyond them, through god stars 1 to 5. The awaken tab shows
// the step to the next god star: the heads before and after, what each attribute comes to, the
// items it costs and the button; at god star 5 only the finished head.
#pragma once

#include "config/table_lists.h"
#include "engine/scene/node.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class Hero;
class HeroStarItemNeedView;
class Image;
class Label;

// A row of two attribute changes, or of one on half the width.
class HeroAwakenAttrItem : public Component {
public:
    struct AddData {
        int type = 0;
        int oldvalue = 0;
        int newvalue = 0;
    };

    Handle<Image> img_bg;
    Handle<Node> obj_left;
    Handle<Label> textl_name;
    Handle<Label> textl_num;
    Handle<Label> textl_numnow;
    Handle<Node> obj_right;
    Handle<Label> textr_name;
    Handle<Label> textr_num;
    Handle<Label> textr_numnow;

    void SetItemData(const AddData& left, const std::optional<AddData>& right);

protected:
    void Awake() override;

private:
    float startSize_x = 0;
    float startSize_y = 0;
};

using AwakenAddData = HeroAwakenAttrItem::AddData;

class HeroAwakenView : public Component {
public:
    // A head with its god stars.
    struct AwakenHeadInfo {
        Handle<Node> mObj;
        Handle<Image> img_headbg;
        Handle<Image> img_head;
        List<Handle<Image>> starlist;

        // With `next`, one god star more than the hero has.
        void SetData(Hero& hero, bool next) const;
        void SetStar(int count) const;
    };

    AwakenHeadInfo headinfo_old;
    AwakenHeadInfo headinfo_new;
    AwakenHeadInfo headinfo_empty;
    Handle<Label> text_tip;
    Handle<HeroAwakenAttrItem> attritem;
    Handle<HeroStarItemNeedView> needitem;
    List<Handle<Node>> obj_show;
    List<Handle<Node>> obj_empty;
    Handle<Node> redpoint;

    Ref<Hero> hero;
    bool isEnough = false;

    void Show(const Ref<Hero>& shown);
    Task<> OnClick_Trails();
    void ShowEmpty(bool empty);
    void Show_AttrAdd();
    void Show_TrialsNeed();

    // What the step from the hero's god star to the next changes, growth first.
    static List<AwakenAddData> AttrChanges(Hero& hero, const Ref<HeroStarGodDefine>& current,
                                           const Ref<HeroStarGodDefine>& next);
    // The hero's row of a god star, or null.
    static Ref<HeroStarGodDefine> StarGodRow(int heroId, int star);
    // Two to a row through the pool, the last row half when the count is odd.
    static void LayOut(GamePool<HeroAwakenAttrItem>& pool, List<Handle<HeroAwakenAttrItem>>& shown,
                       const List<AwakenAddData>& changes);

private:
    std::optional<GamePool<HeroAwakenAttrItem>> attrPool_;
    List<Handle<HeroAwakenAttrItem>> attrsShown_;
    std::optional<GamePool<HeroStarItemNeedView>> needPool_;
    List<Handle<HeroStarItemNeedView>> needsShown_;
};

namespace HeroAwakening {

// The tip of the first item that is short, one for each; then the cells shake. False when any is.
bool CheckItems(const List<Handle<HeroStarItemNeedView>>& cells, bool isEnough);
// Sends the awakening and shows the hero before and after it; true when the server agreed.
Task<bool> Awaken(Ref<Hero> hero);

}  // namespace HeroAwakening
}  // namespace r47
