// How an item, a resource or a hero is drawn into a cell. A cell shows its parts through
// IItemShowView, any of which it may lack; a controller binds one item and draws it:
//
//     ItemShowControler::Make()->SetConfigID(id, count)->ShowItemToView(cell);
//
// Parts are hidden by scaling them to nothing, so that the layout of a cell never moves, and every
// draw sets each part again, so that a reused cell keeps nothing of its last item.
#pragma once

#include "config/table_lists.h"
#include "engine/scene/node.h"
#include "game/common/items/item_base.h"

namespace r47 {

class Button;
class Image;
class Label;
class LongPressEventTrigger;
class ItemShowControler;

class IItemShowView {
public:
    virtual ~IItemShowView() = default;

    virtual Handle<Image> GetNomalItemImageView() = 0;
    virtual Handle<Image> GetHeroItemImageView() = 0;
    virtual Handle<Image> GetNomalItemImageViewBG() = 0;
    virtual Handle<Image> GetHeroItemImageViewBG() = 0;
    virtual Handle<Label> GetItemNameText() = 0;
    virtual Handle<Label> GetItemNumText() = 0;
    virtual Handle<Label> GetItemDecText() = 0;
    virtual Handle<Label> GetItemLevelText() = 0;
    virtual Handle<Node> GetItemLevelSceneObject() = 0;
    virtual Handle<Button> GetItemActionButton() = 0;
    virtual Handle<LongPressEventTrigger> GetLongPressEventTrigger() = 0;
    virtual Handle<Label> GetEquipStrenthText() = 0;
    virtual Handle<Image> GetHeroSlectedImg() = 0;
    virtual Handle<Image> GetItemSelectedImg() = 0;
    virtual Handle<Label> GetHeadText() = 0;
    virtual Handle<Image> GetHeadTextBG() = 0;
    virtual Handle<Node> GetTransform() = 0;
    virtual Handle<Image> GetBgEffect() = 0;
    virtual Ref<ItemShowControler> GetControler() = 0;
    virtual void SetControler(Ref<ItemShowControler> controler) = 0;
    virtual void TryInitView() = 0;
    // Whether a plain tap opens the detail as a long press does.
    virtual bool IsClickShowDetail() = 0;
    // Switched off in English, whose words are longer.
    virtual List<Handle<Node>> GetHideWhenEnglish() = 0;
    // Holds the quality effects under a child "Effects".
    virtual Handle<Node> GetViewTransform() = 0;
};

class ItemShowControler : public Object {
public:
    static Ref<ItemShowControler> Make() { return New<ItemShowControler>(); }
    // Of an id with the count held, or of an owned item.
    static Ref<ItemShowControler> GetNewItemShowControler(std::int64_t configIdOrUuid,
                                                          bool isConfigID);

    Ref<ItemShowControler> SetConfigID(int itemConfigId, int itemNum);
    // Keeps the last id and count when the bag lacks the item.
    Ref<ItemShowControler> SetItemUUID(std::int64_t uuid);
    // Shows at the next ShowItemToView.
    void SetSelected(bool isSelected) { this->isSelected = isSelected; }
    Ref<ItemShowControler> ShowItemToView(IItemShowView& view);

    void SetItemNum(int number);
    void SetItemLevel(int level);
    void SetItemStrenth(int strenth);
    void ShowParticularEffect(int quatity);
    void HideName();
    static void SetImgHide(const Handle<Image>& img, bool isHide);

    int ItemNum() const { return itemNum_; }
    int ConfigID() const { return configId_; }
    std::int64_t Uuid() const { return uuid_; }
    Vector2 LocalScale() const;
    void SetLocalScale(Vector2 scale);
    bool GetHideWhenEnglish() const { return false; }

    // The cell it last drew into, while that lives.
    IItemShowView* View() const;

    bool isSelected = false;
    Ref<ItemBase> itemData;
    // Whether a long press opens the item's detail.
    bool IsShowTips = true;

private:
    void ShowItem(int configID);
    void OnLongPress();

    IItemShowView* view_ = nullptr;
    Handle<Component> viewComponent_;
    int itemNum_ = 0;
    int configId_ = 0;
    std::int64_t uuid_ = 0;
};

namespace UIUtils {

// A hero in an item cell: his head, name and frame; a level above 0 stands in the count.
void ShowHeroToItemShow(const Ref<HeroDefine>& hero, IItemShowView& view, int level);

}  // namespace UIUtils
}  // namespace r47
