/*
 * A ready-made item cell that a controller draws into, and that builds the parts its layout lacks.
 * Setup runs once, at the first draw or the first Update, whichever comes earlier, and is guarded
 * by inited_. It masks the hero icon, makes a head label out of copies of the icon and the count,
 * and adds a strength badge if the cell asks for one.
 */
#include "game/common/items/item_show_view.h"

#include "catalog/ac_ui.h"
#include "core/color_utils.h"
#include "engine/canvas/effects.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/widgets/button.h"
#include "game/common/items/item_manager.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/widgets/gestures.h"

namespace r47 {

R47_COMPONENT(ItemShowView, Component,
              Optional(hideWhenEnglish, vNum, vItemName, vItemDec, vItemLevel, vNomalItemImg,
                       vNomalItemImgBG, vHeroItemImg, vHeroItemImgBG, VItemLevelSceneObject,
                       vItemActionButton, vLongPressEventTrigger, BgEffect, ItemSelect, HeroSelect,
                       ItemIconHead, ItemIconHeadBg, EquipStrenthText),
              Fields(clickShowDetail, IsBigUi, ShowStrenthTxt));

namespace {

constexpr Vector3 HeadLabelOffset{2.4F, 28.8F, 0};
constexpr Vector3 BigHeadLabelOffset{2.4F, 36.8F, 0};
constexpr float HeadLabelScale = 0.8F;
constexpr float HeadLabelHeightShare = 3.5F;

}  // namespace

// Does nothing without an image or an ItemManager, whose pool supplies the material. InitView does
// not try again later, so the manager should exist before the first cell is set up.
void CutToJigsaw(const Handle<Image>& image) {
    if (const Handle<ItemManager> items = image ? FindManager<ItemManager>() : nullptr) {
        UISpecialEffectExtension::SetMultiplyTex(
            image, AC_UI::GetAsset<Texture>(AC_UI::Items::TY273_HeadJigsaw2), &items->itemMatPool);
    }
}

// Makes a new controller on each call and returns it, so the caller can go on with, say,
// SetItemNum.
Ref<ItemShowControler> ItemShowView::SetConfigId(int configId, int num, bool longPressTip) {
    TryInitView();
    const Ref<ItemShowControler> controler = ItemShowControler::Make();
    controler->IsShowTips = longPressTip;
    return controler->SetConfigID(configId, num)->ShowItemToView(*this);
}

void ItemShowView::TryInitView() {
    if (!inited_) {
        InitView();
    }
}

void ItemShowView::Update() { TryInitView(); }

void ItemShowView::InitView() {
    CutToJigsaw(vHeroItemImg);
    // Only for a layout without a head label that has both parts to copy from.
    if (!ItemIconHead && vNomalItemImg && vNum) {
        const Handle<Node> parent = vNomalItemImg->node()->Parent();
        const Handle<Node> back = Instantiate(vNomalItemImg->node(), parent);
        back->name = "IconHead";
        back->SetLocalPosition(IsBigUi ? BigHeadLabelOffset : HeadLabelOffset);
        back->SetLocalScale(HeadLabelScale);
        const Vector2 size = vNomalItemImg->node()->Size();
        // Full width but a fraction of the height: an icon of 98 by 98 gives a strip of 98 by 28.
        back->SetSize({size.x, size.y / HeadLabelHeightShare});
        ItemIconHeadBg = back->GetComponent<Image>();
        ItemIconHeadBg->SetSprite(AC_UI::GetAsset<Sprite>(AC_UI::Items::TY065_WujiangNameBG02));
        back->SetActive(false);

        const Handle<Node> text = Instantiate(vNum->node(), parent);
        // The copy takes over the state of the count label, which may be hidden and hold a number;
        // hence the activation here and the emptied text below.
        text->SetActive(true);
        text->SetLocalScale(vNum->node()->LocalScale());
        text->SetLocalPosition(back->LocalPosition());
        ItemIconHead = text->GetComponent<Label>();
        ItemIconHead->SetText("");
        ItemIconHead->SetColor(ColorUtils::LightYellow);
        ItemIconHead->SetAlignment(TextAnchor::MiddleCenter);
        if (const Handle<Outline> outline = text->GetComponent<Outline>()) {
            outline->SetEnabled(false);
        }
    }
    if (vNum) {
        // Done after the copying, so an outline added here does not end up on the head label.
        vNum->node()->GetOrAddComponent<Outline>()->SetEffectColor(Colors::Black);
    }
    AddStrenthText();
    inited_ = true;
}

// The frame's active state is tested only during setup, so a frame switched on later gets no
// badge. The badge starts hidden until a strength other than 0 is drawn.
void ItemShowView::AddStrenthText() {
    if (!ShowStrenthTxt || EquipStrenthText || !vNomalItemImgBG ||
        !vNomalItemImgBG->node()->ActiveSelf()) {
        return;
    }
    const Handle<Node> badge =
        AC_UI::GetAsset<Node>(AC_UI::Items::equipStarItem, vNomalItemImgBG->node()->Parent());
    badge->SetLocalScale(1);
    badge->SetLocalPosition({});
    EquipStrenthText = badge->GetComponent<Label>();
    badge->SetActive(false);
}

}  // namespace r47
