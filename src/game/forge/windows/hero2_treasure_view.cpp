/*
 * Draws the treasure a hero wears, or a default one in grey when none is worn, and handles raising
 * its attributes and its star. Show looks up the table data for the item and star, passes a value
 * to each attribute row, and reads back which rows are full to choose between the raise, star-up
 * and top-star states. The rows then move by themselves from the values on screen to the new ones.
 * The click handlers check the costs and send a request but do not redraw, so Show has to run
 * again to display a result. A successful star-up plays a presentation under a window mask, which
 * is lifted at its end or when the tab is disabled.
 */
#include "game/forge/windows/hero2_treasure_view.h"

#include <cmath>

#include "app/language_manager.h"
#include "catalog/ac_audio.h"
#include "catalog/ac_ui.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/common.h"
#include "config/tables/equipment.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/faces/heroes.h"
#include "game/common/heroes/hero.h"
#include "game/common/items/item_cells.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_view.h"
#include "game/forge/blacksmith_manager.h"
#include "game/forge/windows/equip_cells.h"
#include "game/forge/windows/treasure_info_window.h"
#include "game/forge/windows/treasure_make_window.h"
#include "net/wire/equipment.h"
#include "net/wire/items.h"
#include "texts/forge.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/hero_texts.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/choice_widgets.h"

namespace r47 {

// A row may lack the last two: PlayEffect does nothing without the flying effect and skips the
// flight without a target.
R47_COMPONENT(Hero2treasureBasePrrop, Component,
              Fields(ballView, nameTxt, valTxt, expAddEffect, aniTime, curve),
              Optional(expFlyEffect, target));
R47_COMPONENT(Hero2treasureView, HeroPage,
              Fields(props, addProps, treasureIcon, nameTxt, stars, upStarEffect,
                     haveTreasureShowpObjs, haveNoTreasureShowpObjs, normalObj, maxPropObj,
                     maxStarObj, costItemMod, oneTimeConsume, tenTimeConsume, starAnimCurve,
                     starAnimTime),
              Methods(OnTreasureClicked, OnGotoMakeClicked, OnUpClick, OnStarUpClick));

namespace {

using namespace TabtoyLoaderExtension;
using Sound = AC_Audio::Items;

void ShowAll(const List<Handle<Node>>& nodes, bool shown) {
    for (const Handle<Node>& node : nodes) {
        if (node) {
            node->SetActive(shown);
        }
    }
}

// Compares ids, so a new object for the same item still counts as the same treasure. Two nulls do
// not match, so rows of a hero without a treasure are set directly instead of animated.
bool SameTreasure(const Ref<ItemBase>& a, const Ref<ItemBase>& b) {
    return a && b && a->id == b->id;
}

// Every needed item held in its count, each count rounded up.
bool HoldsAll(const List<ParseExcelStringTool::Paras>& costs, float times) {
    // Rounding comes after the multiplication: a cost of 1.5 needs 2 items for one raise, but 15
    // for ten, not 20. An empty list counts as held.
    for (const ParseExcelStringTool::Paras& cost : costs) {
        const int needed = static_cast<int>(std::ceil(cost.val * times));
        if (UIUtils::GetItemNumByConfigId(cost.key) < needed) {
            return false;
        }
    }
    return true;
}

Handle<Node> MainWindow() { return UIUtils::HeroWindowMask(); }

void SetMask(const Handle<Node>& mask, bool shown) {
    if (mask) {
        mask->SetActive(shown);
    }
}

}  // namespace

// --- an attribute row -------------------------------------------------------------------------

void Hero2treasureBasePrrop::Show(int shownKey, const Ref<Hero>& hero, const Ref<ItemBase>& equip,
                                  const Ref<EquipOnlyCatchData>& data, int val) {
    // Has to come first: it compares the new hero, treasure and value with the row's previous
    // ones, which the lines below overwrite.
    ShowAdd(this, shownKey, hero, equip, val);
    const bool same = hero == _hero && SameTreasure(equip, _equip);
    _ani = false;
    _hero = hero;
    _equip = equip;
    key = shownKey;
    newVal = val;
    newStar = data->def->star;
    // oldVal is still the earlier value here, so the effect shows only for a rise.
    expAddEffect->SetActive(oldVal < newVal);
    valTxt->SetText(std::to_string(val));
    const int min = data->MinProps().GetOr(key);
    const int max = data->MaxProps().GetOr(key);
    if (min == 0 || max == 0) {
        Log::Error("min ==0 ||max ==0");
    }
    // The slider holds the star in its whole part and the progress within that star in its
    // fraction. With a range of 100 to 200 at star 2, a value of 150 gives 2.5. Equal limits count
    // as full, which also avoids a division by zero.
    float slider = 0;
    if (max == min) {
        slider = static_cast<float>(newStar + 1);
    } else {
        // Zero stands for an attribute with no value yet. Without this case it would lie below the
        // minimum and give a negative fraction, -1 for a range of 100 to 200.
        const float fraction =
            val == 0 ? 0 : static_cast<float>(val - min) / static_cast<float>(max - min);
        slider = static_cast<float>(newStar) + fraction;
    }
    isFull = slider == static_cast<float>(newStar + 1);
    if (isFull) {
        // Keeps a full row within its own star: 3.0 at star 2 becomes 2.999. Update cuts the
        // slider to a whole number to get the star, so 3.0 would read as star 3 with an empty
        // ball. isFull is taken before this step, while the comparison is still exact.
        slider -= 0.001F;
    }
    SliderVal = slider;
    nameTxt->SetText(UIUtils::PropertyName(key));
    // Another hero or treasure has no common starting point, so the row jumps to its values.
    if (!same) {
        SetVal(SliderVal, newVal, newStar);
        return;
    }
    // Starts from what is on screen, not from the last target, so a Show in the middle of an
    // animation carries on without a jump.
    _oldSlidVal = _inShowSlideVal;
    oldVal = static_cast<int>(_inShowTextVal);
    oldStar = _inShowStar;
    _ani = true;
    _startTime = Time::Now();
}

void Hero2treasureBasePrrop::Update() {
    if (!_ani) {
        return;
    }
    // The lower bound keeps an animation time of zero from dividing by zero; such a row finishes
    // on its first update after time has moved on.
    float t = static_cast<float>((Time::Now() - _startTime) / std::max(aniTime, 0.001F));
    const bool ended = t >= 1;
    if (ended) {
        _ani = false;
        expAddEffect->SetActive(false);
        t = 1;
    }
    const float k = curve.Evaluate(t);
    // Star and progress move as one number, so the ball fills, empties and fills again across a
    // star. From 2.5 to 3.25, k = 0.5 gives 2.875, a ball at 0.875 of star 2; k = 0.8 gives 3.1, a
    // ball at 0.1 of star 3.
    const float s = _oldSlidVal + k * (SliderVal - _oldSlidVal);
    const float v = static_cast<float>(oldVal) + k * static_cast<float>(newVal - oldVal);
    ShowVallToTextAndBall(s, static_cast<int>(v), static_cast<int>(s));
    _inShowSlideVal = s;
    _inShowTextVal = v;
    _inShowStar = static_cast<int>(s);
    if (ended) {
        // Writes the exact targets, whatever the curve returns at 1 and however the floats were
        // rounded.
        SetVal(SliderVal, newVal, newStar);
    }
}

void Hero2treasureBasePrrop::SetVal(float sliderVal, int val, int star) {
    // Old and displayed values are set alike, so the next Show measures its change and starts its
    // animation from here.
    _oldSlidVal = sliderVal;
    _inShowSlideVal = sliderVal;
    _inShowTextVal = static_cast<float>(val);
    _inShowStar = star;
    oldVal = val;
    oldStar = star;
    ShowVallToTextAndBall(sliderVal, val, star);
}

void Hero2treasureBasePrrop::ShowVallToTextAndBall(float sliderVal, int val, int star) {
    // Only the part beyond the star reaches the ball: 2.5 at star 2 sets it to 0.5.
    ShowValToBall(sliderVal - static_cast<float>(star));
    valTxt->SetText(std::to_string(val));
}

void Hero2treasureBasePrrop::ShowValToBall(float val) { ballView->SetVal(val); }

Task<> Hero2treasureBasePrrop::ShowAdd(Handle<Hero2treasureBasePrrop> row, int /*key*/,
                                       Ref<Hero> hero, Ref<ItemBase> equip, int val) {
    // Read before the first wait, while the row still holds its previous state. During an
    // animation oldVal is the value it started from, so a second Show midway counts the change
    // from there.
    const int changed = val - row->oldVal;
    const bool show = row->_hero == hero && SameTreasure(equip, row->_equip) && changed != 0;
    const Handle<Node> found = row->node()->FindDescendant("AddNum");
    const Handle<Label> text = found ? found->GetComponent<Label>() : nullptr;
    if (!text) {
        co_return;
    }
    // Clears the number of an earlier change, also when there is nothing new to show.
    text->SetText("");
    text->SetActive(false);
    if (!show) {
        co_return;
    }
    co_await Wait::NextFrame(row->node());
    // The label may be gone after the wait, so its handle is tested again.
    if (!text) {
        co_return;
    }
    text->SetColor(changed < 0 ? Colors::Red : Colors::Green);
    // A negative number brings its own sign: 120 to 135 reads "+15", 120 to 110 reads "-10".
    text->SetText((changed >= 1 ? "+" : "") + std::to_string(changed));
    text->SetActive(true);
}

Task<> Hero2treasureBasePrrop::PlayEffect() {
    if (!expFlyEffect) {
        co_return;
    }
    // The previous flight left the effect at the target, so it goes back to its start, and stays
    // off for a frame before it flies again.
    expFlyEffect->SetLocalPosition(Vector3());
    expFlyEffect->SetActive(false);
    co_await Wait::NextFrame(node());
    expFlyEffect->SetActive(true);
    if (target) {
        co_await Tweens::Move(expFlyEffect, target->Position(), 0.6F)->SetEase(Ease::InQuad);
    }
    if (expFlyEffect) {
        expFlyEffect->SetActive(false);
    }
}

// --- the tab ----------------------------------------------------------------------------------

void Hero2treasureView::Show(const Ref<Hero>& hero) {
    // Cleared up front so that no early return leaves the data of an earlier hero for
    // ShowStarAnim.
    _inShowData = nullptr;
    const bool another = hero != _hero;
    _hero = hero;
    if (!hero) {
        return;
    }
    const Ref<ItemBase> treasure = GetTreasureOnHero(hero->Id());
    ShowAll(haveTreasureShowpObjs, treasure != nullptr);
    ShowAll(haveNoTreasureShowpObjs, treasure == nullptr);
    Ref<EquipOnlyCatchData> data;
    Ref<wire::EquipOnlyInfo> info;
    if (treasure) {
        // An item without treasure data of its own is shown as star 1 with no attributes.
        info = treasure->itemData->equipOnly ? treasure->itemData->equipOnly
                                             : Share(wire::EquipOnlyInfo{.star = 1});
        const std::optional<TreasureItemData> parsed =
            GetTreasureDataOfItem(treasure->ItemDefine());
        data = parsed ? GetData(parsed->id, info->star) : nullptr;
        if (data && data->ItemDefine() != treasure->ItemDefine()) {
            Log::Error("cdata.ItemDefine !=treasure.ItemDefine");
            Log::Error("{0} != {1}", data->ItemDefine() ? data->ItemDefine()->id : 0,
                       treasure->ItemDefine()->id);
        }
    } else {
        // No treasure worn: previews the first entry of the hero's default group, with its
        // attributes at zero.
        const int id = GetDelfaultTreasureOfHero(hero->Id());
        const List<Ref<EquipOnlyDefine>>* group = GetEquipOnly().Find(id);
        if (group && !group->IsEmpty()) {
            data = GetData(group->First());
        }
        if (data) {
            info = Share(wire::EquipOnlyInfo{.star = data->def->star});
            for (const auto& [key, value] : data->MinProps()) {
                info->props.Add(Share(wire::Propertys{.key = key, .value = 0}));
            }
        }
    }
    if (!data) {
        // A hero without a treasure of the tables: nothing to show but the empty state.
        ShowAll(normalObj, false);
        ShowAll(maxPropObj, false);
        ShowAll(maxStarObj, false);
        return;
    }
    _inShowData = data;
    // While a star-up request is pending, a refresh for the same hero leaves the stars as they
    // are, because ShowStarAnim brings in the new count afterwards. Another hero ends that state
    // and gets its stars at once.
    if (another) {
        _isInStarUp = false;
        ShowStars(data->def->star);
    } else if (!_isInStarUp) {
        ShowStars(data->def->star);
    }
    const Ref<ItemDefine> item = data->ItemDefine();
    if (item) {
        treasureIcon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(item->iconName));
        nameTxt->SetText(ItemNameWithColor(item));
    }
    if (!_mPool) {
        _mPool.emplace();
    }
    // Full colour for a worn treasure, grey for the preview.
    UISpecialEffectExtension::SetSaturation(treasureIcon, treasure ? 1 : 0, &*_mPool);
    if (!stars.IsEmpty() && stars.First()->Parent() && stars.First()->Parent()->Parent()) {
        stars.First()->Parent()->Parent()->SetActive(treasure != nullptr);
    }
    const List<int> keys = GetBaseProps();
    // Rows and keys are paired by index up to the shorter list. With no pair at all this stays
    // true, and the tab takes the full state.
    bool allFull = true;
    for (int i = 0; i < keys.Count() && i < props.Count(); ++i) {
        const Ref<wire::Propertys> prop =
            info->props.Find([&](const Ref<wire::Propertys>& p) { return p->key == keys[i]; });
        const int value = prop ? static_cast<int>(prop->value) : 0;
        props[i]->Show(keys[i], hero, treasure, data, value);
        // Relies on the row's Show having set isFull before it returns; the animation does not
        // delay it.
        allFull = allFull && props[i]->isFull;
    }
    // An entry without a raise cost marks the top star. Exactly one of the three groups below is
    // shown.
    const bool topStar = data->CosumeItems().IsEmpty();
    ShowAll(normalObj, !topStar && !allFull);
    ShowAll(maxPropObj, !topStar && allFull);
    ShowAll(maxStarObj, topStar);
    addProps->Show(data);
    _starUpCost = data->StarUpCosumeItems();
    _propUpCost = data->CosumeItems();
    if (!_costPool) {
        _costPool.emplace(costItemMod->node(), costItemMod->node()->Parent(), 0);
    }
    // The cells go back before new ones are taken, so that they can be used again for this list.
    _costPool->RecycleItems(_costCells);
    _costCells.Clear();
    if (allFull) {
        for (const ParseExcelStringTool::Paras& cost : _starUpCost) {
            const Handle<ItemShowView> cell = _costPool->GetItem();
            cell->SetConfigId(cost.key, 0, true);
            const int held = UIUtils::GetItemNumByConfigId(cost.key);
            if (const Handle<Label> name = cell->GetItemNameText()) {
                name->SetColor(Colors::White);
                // Held amount first, then the cost: 5 held for a cost of 3 is green, 2 held is
                // red.
                name->SetText(Format("<color={0}>{1}</color>/{2}",
                                     cost.val <= static_cast<float>(held) ? "green" : "red",
                                     UIUtils::ResourceFormatByInt(held), GeneralNumber(cost.val)));
            }
            _costCells.Add(cell);
        }
    }
    _costPool->ClearTmpRecycledItem();
    // The single and tenfold prices belong to the raise state only.
    if (topStar || allFull) {
        return;
    }
    oneTimeConsume->SetActive(!_propUpCost.IsEmpty());
    tenTimeConsume->SetActive(!_propUpCost.IsEmpty());
    if (!_propUpCost.IsEmpty()) {
        // The buttons have room for one item, so only the first cost is displayed, while OnUpClick
        // checks the whole list.
        const ParseExcelStringTool::Paras& first = _propUpCost.First();
        oneTimeConsume->Show(first.key, static_cast<int>(first.val));
        tenTimeConsume->Show(first.key, static_cast<int>(first.val * 10));
    }
}

void Hero2treasureView::ShowStars(int star) {
    for (int i = 0; i < stars.Count(); ++i) {
        stars[i]->SetActive(i < star);
    }
}

// Brings the stars in one after another, each scaled by the curve. The count comes from
// _inShowData, so a Show with the new star must have run before. Returns false when there is no
// data to show.
Task<bool> Hero2treasureView::ShowStarAnim() {
    if (!_inShowData) {
        co_await Wait::NextFrame(node());
        co_return false;
    }
    const int star = _inShowData->def->star;
    if (star <= 0) {
        co_return true;
    }
    ShowStars(0);
    for (int i = 0; i < stars.Count(); ++i) {
        const Handle<Node> each = stars[i];
        each->SetActive(i < star);
        if (i >= star) {
            continue;
        }
        AudioManagerExtension::PlaySound(Sound::duanzhao);
        const double start = Time::Now();
        for (;;) {
            float t = static_cast<float>((Time::Now() - start) / std::max(starAnimTime, 0.001F));
            const bool ended = t >= 1;
            t = std::min(t, 1.0F);
            if (each) {
                each->SetLocalScale(starAnimCurve.Evaluate(t));
            }
            // Tested after the scale is set, so the curve is also evaluated at exactly 1 before
            // the loop ends.
            if (ended) {
                break;
            }
            co_await Wait::NextFrame(node());
        }
        if (each) {
            each->SetLocalScale(1);
        }
    }
    co_return true;
}

void Hero2treasureView::OnTreasureClicked() {
    if (!_hero) {
        return;
    }
    if (const Ref<ItemBase> treasure = GetTreasureOnHero(_hero->Id())) {
        if (const auto window = UIManager::Instance().OpenWindow<TreasureInfoWindow>(PopUp)) {
            window->Show(treasure);
        }
    } else if (const auto window =
                   UIManager::Instance().OpenWindow<Hero2TreasureChangeWindow>(PopUp)) {
        window->Show(_hero);
    }
}

void Hero2treasureView::OnGotoMakeClicked() {
    if (!_hero) {
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<TreasureMakeWindow>(PopUp)) {
        window->Show(_hero->Id());
    }
}

void Hero2treasureView::OnUpClick(int num) {
    const Ref<ItemBase> treasure = _hero ? GetTreasureOnHero(_hero->Id()) : nullptr;
    if (!treasure) {
        UIUtils::SimpleTips(Texts::TreasureUpNone);
        return;
    }
    const Ref<EquipOnlyCatchData> data = GetData(treasure->ItemDefine());
    // The whole batch must be affordable: with num = 10 and a cost of 3, holding 29 is refused.
    if (!data || !HoldsAll(data->CosumeItems(), static_cast<float>(num))) {
        UIUtils::SimpleTips(Texts::TreasureShort);
        return;
    }
    EquipOnlyUp(treasure->id, num);
}

Task<> Hero2treasureView::EquipOnlyUp(std::int64_t id, int num) {
    // The request only tells a single raise from a batch; num itself is not sent. No member is
    // used after the wait, so no handle to the view is kept.
    const bool done = co_await Manager<BlackSmithManager>().EquipOnlyUp(id, num != 1);
    UIUtils::SimpleTips(done ? Texts::TreasureUpDone : Texts::TreasureUpFailed);
}

Task<> Hero2treasureView::OnStarUpClick() {
    const Ref<ItemBase> treasure = _hero ? GetTreasureOnHero(_hero->Id()) : nullptr;
    if (!treasure) {
        UIUtils::SimpleTips(Texts::TreasureStarUpNone);
        co_return;
    }
    const Ref<EquipOnlyCatchData> data = GetData(treasure->ItemDefine());
    if (!data || !HoldsAll(data->StarUpCosumeItems(), 1)) {
        UIUtils::SimpleTips(Texts::TreasureShort);
        co_return;
    }
    // Set before the request, since a refresh may arrive while it is pending and must not show the
    // new star early.
    _isInStarUp = true;
    const Handle<Hero2treasureView> self = this;
    const bool done = co_await Manager<BlackSmithManager>().EquipOnlyStarUp(treasure->id);
    if (!self) {
        co_return;
    }
    if (done) {
        UIUtils::SimpleTips(Texts::TreasureStarUpDone);
        // Not awaited, so _isInStarUp covers the request alone and not the presentation.
        UpStarEffect();
    } else {
        UIUtils::SimpleTips(Texts::TreasureStarUpFailed);
    }
    _isInStarUp = false;
}

Task<> Hero2treasureView::UpStarEffect() {
    const Handle<Hero2treasureView> self = this;
    _inPresentation = true;
    // Kept for OnDisable, which has to unmask the same node if the tab closes midway.
    _maskWindow = MainWindow();
    SetMask(_maskWindow, true);
    upStarEffect->SetActive(false);
    for (int i = 0; i < props.Count(); ++i) {
        co_await Wait::Seconds(0.1F, this);
        if (!self) {
            // With the view gone its members cannot be read, so the mask is looked up afresh
            // instead of through _maskWindow.
            SetMask(MainWindow(), false);
            co_return;
        }
        // The flights overlap, starting 0.1 seconds apart, and only the last is awaited. With
        // three rows they start at about 0.1, 0.2 and 0.3 seconds, and the icon follows after the
        // last one's 0.6 second flight.
        if (i + 1 < props.Count()) {
            props[i]->PlayEffect();
        } else {
            co_await props[i]->PlayEffect();
        }
    }
    if (!self) {
        SetMask(MainWindow(), false);
        co_return;
    }
    upStarEffect->SetActive(true);
    // The icon starts eight times its size and invisible, then shrinks and fades in within 0.35
    // seconds. The one second wait below outlasts both tweens, so the stars start on a settled
    // icon.
    treasureIcon->node()->SetLocalScale(8);
    treasureIcon->SetColor(Colors::White.WithAlpha(0));
    Tweens::Scale(treasureIcon->node(), 1, 0.35F)->SetEase(Ease::InQuad);
    Tweens::Fade(treasureIcon, 1, 0.35F);
    co_await Wait::Seconds(1, this);
    if (self) {
        upStarEffect->SetActive(false);
        co_await ShowStarAnim();
        _inPresentation = false;
    }
    SetMask(MainWindow(), false);
}

void Hero2treasureView::OnDisable() {
    // The presentation's waits end with the tab, and would leave the window masked for good.
    if (std::exchange(_inPresentation, false)) {
        SetMask(_maskWindow, false);
    }
    // Show creates this pool on first use, so a tab disabled before that has none to clear.
    if (_mPool) {
        _mPool->Clear();
    }
}

}  // namespace r47
