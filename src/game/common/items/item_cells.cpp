/*
 * Shows items in cells of several forms: icon, background by grade, name and count. ItemShow and
 * UIItem first complete their own parts, by searching child nodes or copying images they already
 * have, and hand themselves to a controller that fills them in through ShowItemToView. The plainer
 * cells set their sprites and texts directly from the item's table row. The handlers for presses
 * read the cell's stored config id when they run, so a cell that is given another item opens the
 * window of that one.
 */
#include "game/common/items/item_cells.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/effects.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/widgets/button.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/common/jumps.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"
#include "ui/widgets/gestures.h"

namespace r47 {

R47_COMPONENT(ItemShow, BaseListViewItem,
              Optional(hideWhenEnglish, viewNum, viewName, viewDec, selectImg, viewIcon, HeroIcon,
                       ItemBG, HeroBg, ItemButton, ViewButton, vItemLevel, VItemLevelSceneObject,
                       ItemIconHead, ItemIconHeadImg, EquipStrenthText));
R47_COMPONENT(UIItem, Component,
              Optional(hideWhenEnglish, viewIcon, viewName, viewNumber, viewHeroIcon, ItemBG,
                       HeroBG, ActionButton, LongPressEventTrigger, EquipStrenthText));
R47_COMPONENT(UIResourceItem, Component, Optional(IconImg, NumTxt, NameTxt));
R47_COMPONENT(IconAndText, Component, Fields(Icon, Num), Methods(OnAddClick));
R47_COMPONENT(ItemIconAndBack, Component, Fields(img_back, img_icon),
              Optional(text_num, pressTrigger, itemeff));

namespace {

constexpr float IconSide = 72;
constexpr Vector3 HeadLabelOffset{2.4F, 31.8F, 0};
constexpr float HeadLabelScale = 0.8F;

using wire::ItemType;

bool IsKind(const Ref<ItemDefine>& item, ItemType kind) {
    return item->kind == static_cast<int>(kind);
}

// A copy of an image beside it, for the hero's head and its frame.
Handle<Image> CloneImage(const Handle<Image>& original) {
    const Handle<Node> copy = Instantiate(original->node(), original->node()->Parent());
    // The copy hangs under the same parent, so the original's local scale and position put it in
    // exactly the same place.
    copy->SetLocalScale(original->node()->LocalScale());
    copy->SetLocalPosition(original->node()->LocalPosition());
    return copy->GetComponent<Image>();
}

void SetHeroFrame(const Handle<Image>& frame) {
    frame->SetSprite(AC_UI::GetAsset<Sprite>(AC_UI::Items::TY040_Head01BG));
}

}  // namespace

// Completes the parts that the prefab left unset. The order counts: the hero's frame is copied
// from the background and the hero's icon from the item's icon, so the originals must be found
// first.
void ItemShow::BuildView() {
    // Both default actions are assigned whenever the view is built, replacing what was set before;
    // an action of the caller's own has to be set after that.
    OnItemLongPressedAction = {this, [this] {
                                   Jumps::Open("OpenItemDetailWindow",
                                               {.texts = {std::to_string(ItemConfigID), "0"}});
                               }};
    OnItemClickedAction = {this, [] { Log::Info("clicked"); }};
    if (!ItemButton) {
        if (const Handle<Node> icon = node()->Find("showItemIcon")) {
            ItemButton = icon->GetOrAddComponent<LongPressEventTrigger>();
            // The handler calls through the field, so exchanging the action later takes effect
            // without registering again.
            ItemButton->onLongPress.Add(this, [this] { OnItemLongPressedAction(); });
            if (const Handle<Button> button = icon->GetComponent<Button>()) {
                button->onClick.Add(this, [this] { OnItemClickedAction(); });
            }
        }
    }
    if (!ItemBG) {
        if (const Handle<Node> back = node()->Find("showItemBG")) {
            ItemBG = back->GetComponent<Image>();
        }
    }
    // Without a background there is nothing to copy, and the cell goes without a hero's frame.
    if (!HeroBg && ItemBG) {
        HeroBg = CloneImage(ItemBG);
        SetHeroFrame(HeroBg);
    }
    if (viewIcon) {
        viewIcon->node()->SetSize(Vector2(IconSide));
        if (!HeroIcon) {
            HeroIcon = CloneImage(viewIcon);
            // CloneImage carries over scale and position but sets no size, so the side is given to
            // the copy explicitly.
            HeroIcon->node()->SetSize(Vector2(IconSide));
            CutToJigsaw(HeroIcon);
        }
    }
    if (!ItemIconHead && viewNum) {
        const Handle<Node> copy = Instantiate(viewNum->node(), node());
        // The number label may be hidden in the prefab, and a copy would then be hidden too; its
        // copied text is cleared below for the same reason.
        copy->SetActive(true);
        copy->SetLocalScale(HeadLabelScale);
        // With the icon at (10, 0, 0) the label lands at (12.4, 31.8, 0); without an icon the
        // offset counts from the origin.
        copy->SetLocalPosition((viewIcon ? viewIcon->node()->LocalPosition() : Vector3()) +
                               HeadLabelOffset);
        ItemIconHead = copy->GetComponent<Label>();
        ItemIconHead->SetText("");
        ItemIconHead->SetAlignment(TextAnchor::MiddleCenter);
    }
    if (viewNum) {
        viewNum->node()->GetOrAddComponent<Outline>()->SetEffectColor(Colors::Black);
    }
    ViewBuilded = true;
}

void ItemShow::SetData(const Any& data, Handle<ListView> listView) {
    if (!ViewBuilded) {
        // Building first gives the controller the complete set of parts when show runs below. The
        // flag keeps later calls from building again.
        BuildView();
    }
    BaseListViewItem::SetData(data, listView);
    // The list must supply its data as Ref<ItemBase>.
    itemBase = data.As<Ref<ItemBase>>();
    show(static_cast<int>(itemBase->ModelID()), itemBase->ItemNumer());
    itemNum = itemBase->ItemNumer();
    if (selectImg) {
        // A cell that receives new data must not keep the selection mark of the item it showed
        // before.
        selectImg->SetEnabled(false);
    }
}

void ItemShow::show(int id, int n) {
    ItemConfigID = id;
    con_->SetConfigID(id, n)->ShowItemToView(*this);
    if (!ViewBuilded) {
        BuildView();
    }
}

void ItemShow::showItemByConfigID(int itemConfigID, int count) { show(itemConfigID, count); }

void ItemShow::showItemByID(std::int64_t id) {
    con_->SetItemUUID(id);
    // The controller finds the config id from the uuid, so it is read after SetItemUUID; the long
    // press needs it to open the right window.
    ItemConfigID = con_->ConfigID();
    con_->ShowItemToView(*this);
    if (!ViewBuilded) {
        BuildView();
    }
}

void ItemShow::Selected() {
    if (selectImg) {
        selectImg->SetEnabled(true);
    }
    con_->SetSelected(true);
    // Drawing again lets the controller apply the selected state to the view.
    con_->ShowItemToView(*this);
}

void ItemShow::ShowNumber(int number) {
    if (viewNum) {
        // A count below 1 clears the label instead of showing 0.
        viewNum->SetText(number < 1 ? "" : ToString(number));
    }
}

void UIItem::BuildView() {
    ViewBuilded = true;
    if (!LongPressEventTrigger) {
        LongPressEventTrigger = node()->GetOrAddComponent<r47::LongPressEventTrigger>();
    }
    if (!ItemBG) {
        if (const Handle<Node> back = node()->Find("TY059_IconBg01")) {
            ItemBG = back->GetComponent<Image>();
        }
    }
    if (!HeroBG && ItemBG) {
        // The copy is made just when the field is empty, so repeated builds do not pile up frames.
        HeroBG = CloneImage(ItemBG);
        SetHeroFrame(HeroBG);
    }
    if (viewIcon) {
        viewIcon->node()->SetSize(Vector2(IconSide));
        if (!viewHeroIcon) {
            viewHeroIcon = CloneImage(viewIcon);
        }
    }
    if (!ActionButton) {
        ActionButton = node()->GetOrAddComponent<Button>();
    }
    if (HeroBG) {
        // Takes the place of the frame that SetHeroFrame gave a fresh copy, and reaches a
        // background set in the prefab as well.
        HeroBG->SetSprite(AC_UI::GetAsset<Sprite>(AC_UI::Items::TY273_HeadJigsawBg));
    }
}

void UIItem::SetData(std::int64_t configID, int needNumber) {
    // Runs at each call, without looking at ViewBuilded; the tests inside it keep the parts from
    // being made twice.
    BuildView();
    ItemConfigID = configID;
    itemNeedNum = needNumber;
    const int id = static_cast<int>(configID);
    const Ref<ItemBase> first = Manager<ItemManager>().GetItemBaseByModelID(id);
    const int have = first ? first->ItemNumer() : 0;
    // An item that is not held counts as 0: 5 held for a need of 8 is too few and turns the text
    // red, while a need of 0 is met even with nothing held.
    enaugh = have >= needNumber;
    if (viewNumber) {
        viewNumber->SetColor(enaugh ? ColorUtils::GREEN : ColorUtils::RED);
        viewNumber->SetText(UIUtils::ResourceFormatByInt(have) + "/" +
                            UIUtils::ResourceFormatByInt(needNumber));
    }
    ItemShowControler::Make()
        ->SetConfigID(id, UIUtils::GetItemNumByConfigId(id))
        ->ShowItemToView(*this);
}

void UIResourceItem::Awake() {
    for (const Ref<Node>& child : node()->Children()) {
        // A child's role comes from its name, tested in the order Icon, Num, Name: "IconNum" would
        // be taken for an icon. The first match for a role wins, and a part set in the prefab is
        // kept.
        if (child->name.find("Icon") != std::string::npos) {
            if (!IconImg) {
                IconImg = child->GetComponent<Image>();
            }
        } else if (child->name.find("Num") != std::string::npos) {
            if (!NumTxt) {
                NumTxt = child->GetComponent<Label>();
            }
        } else if (child->name.find("Name") != std::string::npos && !NameTxt) {
            NameTxt = child->GetComponent<Label>();
        }
    }
}

void UIResourceItem::SetData(int id, int count) { SetData(id, UIUtils::ResourceFormat(count)); }

// Takes the count as finished text, so a caller can show something other than a plain number; the
// overload above formats its number and ends here.
void UIResourceItem::SetData(int id, std::string count) {
    if (IconImg) {
        IconImg->SetSprite(Manager<ItemManager>().GetSpriteByConfigID(id));
    }
    if (NumTxt) {
        NumTxt->SetText(std::move(count));
    }
    if (NameTxt) {
        const Ref<ItemDefine> row = TabtoyLoaderExtension::ToItemDefine(id);
        // An id without a row clears the name, so that the previous item's name does not remain.
        NameTxt->SetText(row ? LanguageManager::ToLanguage(row->nameId) : "");
    }
}

void IconAndText::Show(int id, int numNeed) {
    const Ref<ItemDefine> row = TabtoyLoaderExtension::ToItemDefine(id);
    // Without a row the icon stays as it is, but the id and the count text are still updated.
    if (row) {
        Icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(row->iconName));
    }
    Id = id;
    Num->SetText(UIUtils::GetItemNumHaveAndNeedString(numNeed, id));
}

void IconAndText::OnAddClick() {
    // The id is checked against the table, so nothing opens for an unknown item or before Show has
    // stored a known one.
    if (TabtoyLoaderExtension::ToItemDefine.Find(Id)) {
        Jumps::Open("OpenItemDetailWindow", {.texts = {std::to_string(Id), "0"}});
    }
}

void ItemIconAndBack::Awake() {
    node()->GetOrAddComponent<Button>()->onClick.Add(this, &ItemIconAndBack::OnItemClick);
    if (!pressTrigger) {
        pressTrigger = node()->GetOrAddComponent<r47::LongPressEventTrigger>();
    }
    // Click and long press share one handler and open the same window.
    pressTrigger->onLongPress.Add(this, &ItemIconAndBack::OnItemClick);
}

void ItemIconAndBack::OnItemClick() {
    Jumps::Open("OpenItemDetailWindow", {.texts = {std::to_string(ItemConfigID), "0"}});
}

void ItemIconAndBack::ShowData(int itemid, int num, bool showeff, float scale) {
    ItemConfigID = itemid;
    if (text_num) {
        text_num->SetText(ToString(num));
    }
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine(itemid);
    // The images stay as they were for an id without a row; the stored id and the number have
    // changed by then.
    if (!item) {
        return;
    }
    ItemIconType iconType = ItemIconType::Item;
    if (IsKind(item, ItemType::ItemHerosp)) {
        // A hero's shard shows the hero's head in the jigsaw cut, and its icon type selects the
        // matching background below.
        CutToJigsaw(img_icon);
        img_icon->SetSprite(UIUtils::GetHeroHeadIcon(UIUtils::HeroIdOfItem(item)));
        iconType = ItemIconType::ItemFrag;
    } else if (IsKind(item, ItemType::ItemFrag)) {
        // A piece of gear's fragment names the item it makes, not a hero: it shows its own icon.
        CutToJigsaw(img_icon);
        img_icon->SetSprite(UIUtils::GetItemIconByConfigID(itemid));
        iconType = ItemIconType::ItemFrag;
    } else {
        // The cell may have shown a fragment before, so the jigsaw cut is taken off before a whole
        // icon is set.
        UISpecialEffectExtension::ResetSpecialEffect(img_icon, &Manager<ItemManager>().itemMatPool);
        img_icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(item->iconName));
    }
    img_back->SetSprite(UIUtils::GetItemIconBgByQuatity(item->grade, iconType));
    if (showeff) {
        if (itemeff) {
            // The earlier effect is removed first, or showing data again would stack one effect on
            // another.
            Destroy(itemeff);
        }
        // The effect is requested for the cell's parent at the cell's own position, and receives
        // its scale separately. A grade may yield no effect, hence the test.
        itemeff =
            UIUtils::GetItemEffByGrade(item->grade, node()->Parent(), node()->LocalPosition());
        if (itemeff) {
            itemeff->SetLocalScale(scale);
        }
    }
}

Handle<UIItem> UIUtils::AddUiItem(std::int64_t itemConfigID, int needNumber,
                                  const Handle<Node>& parent) {
    const Handle<Node> cell = AC_UI::GetAsset<Node>(AC_UI::Items::UIItem, parent);
    const Handle<UIItem> item = cell->GetComponent<UIItem>();
    item->SetData(itemConfigID, needNumber);
    // Scale and position are set after the cell has been placed under its parent, so it sits at
    // the parent's origin at full size whatever the prefab holds.
    cell->SetLocalScale(1);
    cell->SetLocalPosition({});
    return item;
}

}  // namespace r47
