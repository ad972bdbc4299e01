/*
 * Draws one item, resource or hero into a cell whose parts may be missing. A controller is first
 * bound by SetConfigID or SetItemUUID, which store the id and count; ShowItemToView then remembers
 * the cell and ShowItem writes its parts one by one. Items that stand for a hero leave that path
 * early for UIUtils::ShowHeroToItemShow, which draws gold through a second controller and lays the
 * portrait over it. The later setters reach the cell through View(), so they leave it alone once
 * it is gone.
 */
#include "game/common/items/item_show_controler.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "game/common/items/item_manager.h"
#include "game/common/jumps.h"
#include "game/common/player/game_setting_manager.h"
#include "net/wire/equipment.h"
#include "texts/items.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/hero_head.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"
#include "ui/widgets/gestures.h"

namespace r47 {
namespace {

using wire::ItemType;

constexpr std::string_view ButtonMaskSprite = "TY037_Masking";
constexpr int EnglishLanguage = 1;

bool IsKind(const Ref<ItemDefine>& item, ItemType kind) {
    return item->kind == static_cast<int>(kind);
}

void SetNodeActive(const Handle<Component>& part, bool active) {
    if (part) {
        part->node()->SetActive(active);
    }
}

}  // namespace

// With a config id the count comes from what the player holds; with a uuid SetItemUUID takes both
// id and count from the bag's item.
Ref<ItemShowControler> ItemShowControler::GetNewItemShowControler(std::int64_t configIdOrUuid,
                                                                  bool isConfigID) {
    const Ref<ItemShowControler> controler = Make();
    if (isConfigID) {
        const int configId = static_cast<int>(configIdOrUuid);
        return controler->SetConfigID(configId, UIUtils::GetItemNumByConfigId(configId));
    }
    return controler->SetItemUUID(configIdOrUuid);
}

// The raw pointer can't tell whether the cell still exists, so the handle to the same object is
// tested first. A view that is not a Component gives a null handle in ShowItemToView, and nothing
// is drawn into it.
IItemShowView* ItemShowControler::View() const { return viewComponent_ ? view_ : nullptr; }

// An id without a row is logged but still stored. ShowItem then finds no definition and returns
// before touching the cell.
Ref<ItemShowControler> ItemShowControler::SetConfigID(int itemConfigId, int itemNum) {
    itemNum_ = itemNum;
    configId_ = itemConfigId;
    if (!TabtoyLoaderExtension::ToItemDefine.Find(itemConfigId)) {
        Log::Error("该物品在表中不存在,ConfigID={0}", itemConfigId);
    }
    return this;
}

Ref<ItemShowControler> ItemShowControler::SetItemUUID(std::int64_t uuid) {
    uuid_ = uuid;
    const Handle<ItemManager> items = FindManager<ItemManager>();
    const Ref<ItemBase> item = items ? items->GetItemBaseByID(uuid) : nullptr;
    if (!item) {
        Log::Error("ItemShowControler 没有此物品");
        return this;
    }
    // Id and count are copied here, so a later change in the bag shows only after binding again or
    // through SetItemNum.
    itemNum_ = item->ItemNumer();
    configId_ = static_cast<int>(item->ModelID());
    itemData = item;
    return this;
}

// The order matters: ShowItem reads the cell through View(), so both members are set first, and
// TryInitView comes before the drawing because it may create parts that the drawing fills.
// SetControler comes last because a hero item is drawn by an inner controller that registers
// itself with the cell; this call puts the outer one back.
Ref<ItemShowControler> ItemShowControler::ShowItemToView(IItemShowView& view) {
    view_ = &view;
    viewComponent_ = dynamic_cast<Component*>(&view);
    if (const Handle<LongPressEventTrigger> trigger = view.GetLongPressEventTrigger()) {
        trigger->BothClick = view.IsClickShowDetail();
    }
    view.TryInitView();
    ShowItem(configId_);
    view.SetControler(this);
    return this;
}

void ItemShowControler::ShowItem(int configID) {
    IItemShowView* cell = View();
    const Handle<ItemManager> items = FindManager<ItemManager>();
    const Ref<ItemDefine> item = items ? items->GetItemDefineByID(configID) : nullptr;
    if (!cell || !item) {
        return;
    }
    // For this kind the item's data field holds the hero's id. Text that is not a number becomes
    // 0, and an id the hero table lacks ends in the error below, with the cell left undrawn.
    if (IsKind(item, ItemType::ItemHero)) {
        const Ref<HeroDefine> hero =
            TabtoyLoaderExtension::ToHeroDefine.Find(TryParseInt(item->data).value_or(0));
        if (hero) {
            // The level of -1 is not above 0, so the count label stays blank, however many are
            // held.
            UIUtils::ShowHeroToItemShow(hero, *cell, -1);
            // The item that brings the hero says so in its own words.
            if (const Handle<Label> description = cell->GetItemDecText()) {
                description->SetText(LanguageManager::ToLanguage(item->descId));
            }
        } else {
            Log::Error("id 为{0}的道具的类型是武将,但是其打他字段并没有配置存在于Hero表的武将id",
                       item->id);
        }
        return;
    }
    // Both frames get their sprite whatever the kind; the scaling further down decides which one
    // is seen.
    if (const Handle<Image> frame = cell->GetHeroItemImageViewBG()) {
        frame->SetSprite(UIUtils::GetItemIconBgByQuatity(item->grade, ItemIconType::ItemFrag));
    }
    if (const Handle<Image> frame = cell->GetNomalItemImageViewBG()) {
        frame->SetSprite(UIUtils::GetItemIconBgByQuatity(item->grade, ItemIconType::Item));
    }
    if (const Handle<Label> name = cell->GetItemNameText()) {
        name->SetText(
            ColorUtils::withColor(LanguageManager::ToLanguage(item->nameId), item->grade));
    }
    if (const Handle<Label> count = cell->GetItemNumText()) {
        // A count below 1 leaves the label empty, so binding with 0 draws the item without a
        // number.
        count->SetText(itemNum_ < 1 ? "" : UIUtils::GetItemNumStringByConfigId(configID, itemNum_));
    }
    if (const Handle<Label> description = cell->GetItemDecText()) {
        description->SetText(LanguageManager::ToLanguage(item->descId));
    }

    // Chooses between two pairs of icon and frame. These two kinds use the hero pair and other
    // kinds the normal one. Both pairs are set on each draw, so a cell that goes from a fragment
    // to an ordinary item swaps them completely.
    const bool heroStyle = IsKind(item, ItemType::ItemFrag) || IsKind(item, ItemType::ItemHerosp);
    SetImgHide(cell->GetNomalItemImageView(), heroStyle);
    SetImgHide(cell->GetNomalItemImageViewBG(), heroStyle);
    SetImgHide(cell->GetHeroItemImageView(), !heroStyle);
    SetImgHide(cell->GetHeroItemImageViewBG(), !heroStyle);
    SetImgHide(cell->GetHeroSlectedImg(), true);
    SetImgHide(cell->GetItemSelectedImg(), true);

    Handle<Image> icon = heroStyle ? cell->GetHeroItemImageView() : cell->GetNomalItemImageView();
    if (icon) {
        // ItemHerosp shows the head of the hero it belongs to, while a fragment keeps its own item
        // icon.
        icon->SetSprite(IsKind(item, ItemType::ItemHerosp)
                            ? UIUtils::GetHeroHeadIcon(UIUtils::HeroIdOfItem(item))
                            : UIUtils::GetItemIconByConfigID(configID));
    }
    // Has to follow the lines that hide both marks, or the selection would be wiped out again.
    SetImgHide(cell->GetItemSelectedImg(), !isSelected);

    if (const Handle<Button> button = cell->GetItemActionButton()) {
        if (const Handle<Image> look = button->node()->GetComponent<Image>()) {
            look->SetSprite(AC_UI::GetAssetFromUI<Sprite>(ButtonMaskSprite));
        }
    }
    if (const Handle<LongPressEventTrigger> trigger = cell->GetLongPressEventTrigger()) {
        // The trigger outlives a draw. Without clearing it, a reused cell would gather a listener
        // per draw, and one press would open the details of earlier items too.
        trigger->onLongPress.Clear();
        trigger->onLongPress.Add(this, &ItemShowControler::OnLongPress);
    }
    if (const Handle<Label> head = cell->GetHeadText()) {
        head->node()->SetActive(true);
        // An iconNameExId of 0 means no head text; the label is then emptied and its background
        // scaled away.
        const std::string label =
            item->iconNameExId ? LanguageManager::ToLanguage(item->iconNameExId) : "";
        head->SetText(label);
        SetImgHide(cell->GetHeadTextBG(), label.empty());
        if (!label.empty()) {
            // Scale alone is not enough here: ItemShowView creates this background inactive, so
            // the first item with a head text must also activate it.
            SetNodeActive(cell->GetHeadTextBG(), true);
        }
    }
    // The level badge is switched off first and comes back only through SetItemLevel, so gear
    // drawn earlier leaves no level behind. The strength badge below works the same way.
    if (const Handle<Node> level = cell->GetItemLevelSceneObject()) {
        level->SetActive(false);
    }
    // True only for a bag item bound by uuid, of the outfit kind and with an equipment record. The
    // order of the tests guards the reads of the record below.
    const bool ownedGear = itemData && IsKind(itemData->ItemDefine(), ItemType::ItemOutfit) &&
                           itemData->itemData->equip;
    if (ownedGear) {
        SetItemLevel(itemData->itemData->equip->level);
    }
    SetNodeActive(cell->GetEquipStrenthText(), false);
    if (ownedGear) {
        SetItemStrenth(itemData->itemData->equip->qhLevel);
    }
    ShowParticularEffect(item->grade);
    HideName();
}

// Flag and id are read at the press, not at the draw, so changing IsShowTips afterwards still
// takes effect.
void ItemShowControler::OnLongPress() {
    if (IsShowTips) {
        Jumps::Open("OpenItemDetailWindow", {.texts = {std::to_string(configId_), "0"}});
    }
}

// Stores the number even without a cell, for the next draw. Unlike ShowItem it writes the plain
// number, so 0 shows as a zero and a negative one appears in red.
void ItemShowControler::SetItemNum(int number) {
    itemNum_ = number;
    IItemShowView* cell = View();
    if (!cell) {
        Log::Info("需要先设置ItemShowView");
        return;
    }
    if (const Handle<Label> count = cell->GetItemNumText()) {
        count->SetText(ToString(number));
        count->SetColor(number < 0 ? ColorUtils::RED : Colors::White);
    }
}

// Needs both the badge and its text; with either missing the badge stays as it was.
void ItemShowControler::SetItemLevel(int level) {
    IItemShowView* cell = View();
    const Handle<Node> badge = cell ? cell->GetItemLevelSceneObject() : nullptr;
    const Handle<Label> text = cell ? cell->GetItemLevelText() : nullptr;
    if (badge && text) {
        text->SetText(Localized(Texts::ItemLevel, level));
        badge->SetActive(true);
    }
}

// The number goes into a child called "Text" under the badge: 3 gives "x3", while 0 hides the
// whole badge. Without that child the badge is still switched, only its text is not written.
void ItemShowControler::SetItemStrenth(int strenth) {
    IItemShowView* cell = View();
    const Handle<Label> badge = cell ? cell->GetEquipStrenthText() : nullptr;
    if (!badge) {
        return;
    }
    if (const Handle<Node> text = badge->node()->Find("Text")) {
        if (const Handle<Label> label = text->GetComponent<Label>()) {
            label->SetText("x" + ToString(strenth));
        }
    }
    badge->node()->SetActive(strenth != 0);
}

// The quality is the index of the child to show: 2 activates the third effect and turns the others
// off. A value outside the range turns all of them off.
void ItemShowControler::ShowParticularEffect(int quatity) {
    IItemShowView* cell = View();
    const Handle<Node> holder = cell ? cell->GetViewTransform() : nullptr;
    const Handle<Node> effects = holder ? holder->Find("Effects") : nullptr;
    if (!effects) {
        return;
    }
    for (int index = 0; index < effects->ChildCount(); ++index) {
        effects->Child(index)->SetActive(index == quatity);
    }
}

void ItemShowControler::HideName() {
    IItemShowView* cell = View();
    if (!cell || GameSettingManager::GetInstance().Languange() != EnglishLanguage) {
        return;
    }
    for (const Handle<Node>& part : cell->GetHideWhenEnglish()) {
        if (part) {
            part->SetActive(false);
        }
    }
}

// Showing sets the scale to exactly 1, so a different scale given to the image in the layout does
// not survive a draw.
void ItemShowControler::SetImgHide(const Handle<Image>& img, bool isHide) {
    if (img) {
        img->node()->SetLocalScale(isHide ? 0.0F : 1.0F);
    }
}

Vector2 ItemShowControler::LocalScale() const {
    IItemShowView* cell = View();
    const Handle<Node> node = cell ? cell->GetTransform() : nullptr;
    return node ? Vector2(node->LocalScale()) : Vector2(1);
}

void ItemShowControler::SetLocalScale(Vector2 scale) {
    IItemShowView* cell = View();
    if (const Handle<Node> node = cell ? cell->GetTransform() : nullptr) {
        node->SetLocalScale(Vector3(scale.x, scale.y, 0));
    }
}

}  // namespace r47

namespace r47 {

// Drawing gold first resets the marks, badges and head text of the cell. Gold's own row must not
// be a hero item, or this function and ShowItem would keep calling each other.
void UIUtils::ShowHeroToItemShow(const Ref<HeroDefine>& hero, IItemShowView& view, int level) {
    const Ref<ItemShowControler> controler = ItemShowControler::Make();
    controler->IsShowTips = false;
    controler->SetConfigID(static_cast<int>(wire::ItemResType::Gold), 1)->ShowItemToView(view);
    const Handle<Image> icon = view.GetNomalItemImageView();
    const Handle<Image> frame = view.GetNomalItemImageViewBG();
    // Must come after the gold draw, which would otherwise put its own icon and frame over the
    // portrait.
    HeroHead::ShowPortrait(frame, icon, hero->id);
    if (const Handle<Label> name = view.GetItemNameText()) {
        name->SetText(TabtoyLoaderExtension::HeroNameWithColor(hero));
    }
    if (const Handle<Label> count = view.GetItemNumText()) {
        // Replaces the 1 of the gold draw: a level of 5 is shown as a level text, while 0 or -1
        // leaves the label blank.
        count->SetText(level > 0 ? Localized(Texts::ItemLevel, level) : "");
    }
    // The cell was drawn as gold to reset it: a hero has nothing of gold's description.
    if (const Handle<Label> description = view.GetItemDecText()) {
        description->SetText("");
    }
    if (frame) {
        if (icon) {
            // Keeps the portrait inside its frame: a frame of 100 by 100 gives an icon of 96 by
            // 96.
            icon->node()->SetSize(frame->node()->Size() - Vector2(4));
            icon->node()->SetPosition(frame->node()->Position());
        }
    }
    if (const Handle<LongPressEventTrigger> trigger = view.GetLongPressEventTrigger()) {
        // Removes the handler of the gold draw. The new one captures the id by value, so it needs
        // neither the controller nor the hero's row later.
        trigger->onLongPress.Clear();
        const int heroId = hero->id;
        trigger->onLongPress.Add(trigger, [heroId] {
            Jumps::Open("OpenHeroDetailWindow", {.texts = {ToString(heroId)}});
        });
    }
    // The gold draw lit the effect of gold's grade; this switches to that of the hero.
    controler->ShowParticularEffect(hero->grade);
}

}  // namespace r47
