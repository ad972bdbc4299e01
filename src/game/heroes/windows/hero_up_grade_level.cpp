/*
 * Raises a hero's level with experience items, either one kind in a chosen amount or a one-key
 * request that names neither. Show leads to Refresh, which fills the item cells and selects one;
 * SelectItem sets the slider's range, and RefreshDynamicUI turns the slider's number into a
 * preview of level and bars. Slider changes come back through OnDataChanged to the same preview.
 * Both requests pass through Send, which notes the starting level before it waits. After success
 * the hero is fetched again and the panel closes.
 */
#include "game/heroes/windows/hero_up_grade_level.h"

#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "core/color_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "engine/widgets/slider.h"
#include "game/common/faces/items.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_base.h"
#include "game/common/items/item_manager.h"
#include "net/wire/common.h"
#include "net/wire/heroes.h"
#include "net/wire/items.h"
#include "texts/heroes.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/tips.h"

namespace r47 {
namespace {

using wire::propKey;

std::string LevelText(int level) {
    return Localized(Texts::HeroLevelPrefix) + std::to_string(level);
}

void Tip(int textId) { UIUtils::SimpleTips(LanguageManager::ToLanguage(textId)); }

// The experience is stored as text in the item's definition; text that is no number counts as 0,
// which SelectItem guards against.
float ExperienceOf(const Ref<ItemBase>& stack) {
    return TryParseFloat(stack->ItemDefine()->data).value_or(0);
}

}  // namespace

R47_COMPONENT(HeroUpLevelProp, Component, Fields(icon, selected, propName, addExp, num),
              Optional(iconBg), Methods(OnLongPress));
R47_COMPONENT(HeroUpGradeLevel, WindowBase,
              Fields(headIcon, bgHead, heroName, lv, next_lv, addExp, maxPropNum, slider_exp,
                     slider_addExp, heroUpLevelProps_Parent, panelMask, NumInputSlider),
              Optional(Effect), Methods(HeroUpLevel, OneKeyHeroUpLevel, Close));

void HeroUpLevelProp::Show(const Ref<ItemDefine>& itemDefine, Action<Handle<HeroUpLevelProp>> cb) {
    callback_ = std::move(cb);
    def_ = itemDefine;
    propName->SetText(
        ColorUtils::withColor(LanguageManager::ToLanguage(itemDefine->nameId), itemDefine->grade));
    // Where the background was not wired it is looked up by node name and kept in the field, so a
    // successful search is not repeated.
    if (!iconBg) {
        if (const Handle<Node> frame = node()->FindDescendant("TY059_IconBg01")) {
            iconBg = frame->GetComponent<Image>();
        }
    }
    if (iconBg) {
        iconBg->SetSprite(UIUtils::GetItemIconBgByQuatity(itemDefine->grade, ItemIconType::Item));
    }
    propId = itemDefine->id;
    const ItemManager& items = Manager<ItemManager>();
    icon->SetSprite(items.GetSpriteByConfigID(propId));
    addExp->SetText("+" + itemDefine->data);
    // Stays empty when the bag holds none of the item, and the panel takes an empty itemBase to
    // mean that there is nothing to spend.
    itemBase = items.GetItemBaseByModelID(propId);
    num->SetText(itemBase ? std::to_string(itemBase->ItemNumer()) : "0");
}

void HeroUpLevelProp::ShowSelected(bool show) { selected->node()->SetActive(show); }

void HeroUpLevelProp::OnPointerClick(const PointerEvent&) {
    if (callback_) {
        callback_(this);
    }
}

void HeroUpLevelProp::OnLongPress() {
    if (def_) {
        UIUtils::OpenItemDetailWindow(def_->id, false);
    }
}

void HeroUpGradeLevel::OnAwake() {
    // Only cells active at this moment are gathered. They are paired with the definitions by
    // position, so the order of both lists matters.
    heroUpLevelProps =
        heroUpLevelProps_Parent->GetComponentsInChildren<HeroUpLevelProp>(Search::Active);
    itemDefines = ItemManager::GetItemDefinesByKind(wire::ItemType::ItemHeroexp);
}

void HeroUpGradeLevel::OfferTo(const Ref<Hero>& hero) {
    // The top level is tested first, so a hero who is both at the top and busy gets the message
    // about his level.
    if (hero->isMaxLevel()) {
        UIUtils::SimpleTips(Localized(Texts::HeroAtTopLevel));
    } else if (HeroTrainManager::CanHeroGrow(*hero)) {
        if (const auto panel = UIManager::Instance().OpenWindow<HeroUpGradeLevel>(PopUp)) {
            panel->Show(hero);
        }
    } else {
        UIUtils::SimpleTips(Localized(Texts::HeroBusyForLevel));
    }
}

void HeroUpGradeLevel::Show(const Ref<Hero>& sourHero) {
    node()->SetActive(true);
    hero_ = sourHero;
    HeroHead::Show(bgHead, headIcon, *hero_);
    heroName->SetText(hero_->NameWithColor());
    Refresh();
}

void HeroUpGradeLevel::Refresh() {
    // At the cap there is nothing to choose, so the panel closes before any cell is filled. Show
    // can therefore end with the panel already hidden.
    if (hero_->dynamicData()->level >= Hero::ToCanLevelUpMaxLevel()) {
        Tip(Texts::HeroAtLevelCap);
        Close();
        return;
    }
    // The shorter list ends the loop: with five definitions and four cells the fifth item is not
    // shown.
    for (int i = 0; i < itemDefines.Count() && i < heroUpLevelProps.Count(); ++i) {
        heroUpLevelProps[i]->Show(itemDefines[i], {this, &HeroUpGradeLevel::SelectItem});
    }
    int index = 0;
    // The selection survives a refresh only while its stack exists. A used-up item, or a cell no
    // longer in the list, falls back to the first cell.
    if (currSelectItem && currSelectItem->itemBase) {
        index = std::max(0, heroUpLevelProps.IndexOf(currSelectItem));
    }
    SelectItem(heroUpLevelProps.GetOr(index));
}

void HeroUpGradeLevel::SelectItem(const Handle<HeroUpLevelProp>& item) {
    currSelectItem = item;
    if (!item || !item->itemBase) {
        // With nothing to spend the slider gets an empty range and no listener, which leaves no
        // amount to send.
        NumInputSlider->Set(0, 0, nullptr, 0, 1);
        maxPropNum->SetText("0");
    } else {
        const float one = ExperienceOf(item->itemBase);
        // The number of items that would take the hero from his present experience to the cap; an
        // item worth nothing gives 0 and skips that calculation.
        const int need = one > 0
                             ? hero_->HeroUpLevelToTargetLevelNeedItemNum(
                                   hero_->dynamicData()->level, Hero::ToCanLevelUpMaxLevel(),
                                   static_cast<float>(hero_->GetCurrAttrVal(propKey::CurrExp)), one)
                             : 0;
        const int held = item->itemBase->ItemNumer();
        // The range ends at the smaller of stock and need, so items are not spent past the cap:
        // with 30 held and 12 needed the slider stops at 12, while the label still shows 30.
        NumInputSlider->Set(0, std::min(held, need), this, 1, 1);
        maxPropNum->SetText(std::to_string(held));
    }
    RefreshDynamicUI();
}

void HeroUpGradeLevel::OnDataChanged(int /*newNum*/) { RefreshDynamicUI(); }

void HeroUpGradeLevel::RefreshDynamicUI() {
    // The amount is read back from the slider, so SelectItem must set the slider before it calls
    // this.
    currPropNum = NumInputSlider->Num.Value();
    float pending = 0;
    if (currSelectItem && currSelectItem->itemBase) {
        pending = ExperienceOf(currSelectItem->itemBase) * static_cast<float>(currPropNum);
    }
    const int level = hero_->dynamicData()->level;
    const float exp = static_cast<float>(hero_->GetCurrAttrVal(propKey::CurrExp));
    const float need = hero_->HeroUpLevelExp(level);
    _nextLevel = hero_->HeroUpLevelToLevel(level, exp, pending);
    _pendingAddExp = pending;
    addExp->SetText(pending > 0 ? Format("+{0}", pending) : "");
    lv->SetText(LevelText(level));
    // The label shows the level after the one reached, held at the cap: reaching 12 shows 13, or
    // 12 if the cap is 12.
    next_lv->SetText(LevelText(std::min(Hero::ToCanLevelUpMaxLevel(), _nextLevel + 1)));
    slider_exp->SetValue(need > 0 ? exp / need : 0);
    // Both bars are measured against the need of the present level: with 30 experience, 50 pending
    // and a need of 200 they stand at 0.15 and 0.4. The second value passes 1 when the items carry
    // the hero over a level.
    slider_addExp->SetValue(need > 0 ? (exp + pending) / need : 0);
    for (const Handle<HeroUpLevelProp>& prop : heroUpLevelProps) {
        prop->ShowSelected(prop == currSelectItem);
    }
}

void HeroUpGradeLevel::HeroUpLevel() {
    if (!currSelectItem) {
        Tip(Texts::ChooseExperienceItem);
        return;
    }
    // UpLevel reads the selected item's stack without a check, so a cell without one has to be
    // stopped here by its amount of 0.
    if (currPropNum < 1) {
        Tip(Texts::ChooseExperienceCount);
        return;
    }
    UpLevel();
}

Task<bool> HeroUpGradeLevel::Send(int heroId, std::int64_t itemId, int count) {
    // The bar and the level are noted before the wait, while hero_ still holds the values from
    // before the level-up.
    BakeLevelBarSnapShot();
    HeroTrainManager& heroes = Manager<HeroTrainManager>();
    heroes.SetStartLvupHeroId(heroId);
    heroes.startLvupHeroLv = hero_->dynamicData()->level;
    co_return co_await HeroTrainManager::UpLevel(heroId, itemId, count);
}

Task<> HeroUpGradeLevel::UpLevel() {
    const int heroId = hero_->dynamicData()->heroId;
    // The request names the item by its model id, not by a single stack. A refusal leaves the
    // panel open with the selection as it was.
    if (!co_await Send(heroId, currSelectItem->itemBase->itemData->modelId, currPropNum)) {
        co_return;
    }
    // The record held here may be out of date after the reply, so the hero is taken from the
    // manager again.
    hero_ = Manager<HeroTrainManager>().GetHeroById(heroId);
    Close();
    Manager<HeroTrainManager>().TryShowHeroLvAttriPanale(heroId);
}

void HeroUpGradeLevel::OneKeyHeroUpLevel() {
    if (Manager<ItemManager>().GetItemsByItemType(wire::ItemType::ItemHeroexp).IsEmpty()) {
        Tip(Texts::NoExperienceItems);
        return;
    }
    OneKey();
}

Task<> HeroUpGradeLevel::OneKey() {
    const int heroId = hero_->dynamicData()->heroId;
    // Zero for both item and amount marks the one-key request.
    if (co_await Send(heroId, 0, 0)) {
        hero_ = Manager<HeroTrainManager>().GetHeroById(heroId);
        next_lv->SetText(
            LevelText(std::min(Hero::ToCanLevelUpMaxLevel(), hero_->dynamicData()->level + 1)));
        Close();
    }
    Manager<HeroTrainManager>().TryShowHeroLvAttriPanale(heroId);
}

void HeroUpGradeLevel::Close() {
    // Without a selection the next Show on this panel starts at the first cell.
    currSelectItem = nullptr;
    // Opened as a pop-up, it leaves the stack, or the next back key would close it again unseen.
    if (IsOnStack()) {
        FinishWindow();
        return;
    }
    node()->SetActive(false);
}

void HeroUpGradeLevel::BakeLevelBarSnapShot() {
    startLevel_ = hero_->dynamicData()->level;
    startPercent_ = slider_exp->Value();
}

void HeroUpGradeLevel::SetLevelBarAnimating(bool animating) {
    levelBarAnimating_ = animating;
    panelMask->SetActive(animating);
}

Task<> HeroUpGradeLevel::LevelBarAnimation(int endLevel, float endPercent, float delay) {
    SetLevelBarAnimating(true);
    AudioManagerExtension::PlaySound(AC_Audio::Items::jingyan_zhengjia);
    // The way to go, measured in levels: from level 10 at 0.4 to level 12 at 0.25 it is 2 - 0.15 =
    // 1.85.
    const float total = (endPercent - startPercent_) + static_cast<float>(endLevel - startLevel_);
    int shown = startLevel_;
    float travelled = 0;
    while (std::abs(travelled - total) >= 0.001F) {
        // The whole part of distance plus starting share gives the levels passed, and the fraction
        // fills the bar: starting at 10 and 0.4, a distance of 0.7 makes 1.1, so level 11 with the
        // bar at 0.1.
        const int level = startLevel_ + static_cast<int>(std::floor(travelled + startPercent_));
        if (level != shown) {
            shown = level;
            if (level == endLevel) {
                LevelUpEffect();
            }
        }
        lv->SetText(LevelText(shown));
        slider_addExp->SetValue(shown == endLevel ? endPercent : 1);
        const float reached = travelled + startPercent_;
        slider_exp->SetValue(reached - std::floor(reached));
        // The step assumes the target frame rate rather than measuring time; the lower bound of 1
        // avoids dividing by zero or by a negative rate.
        const float frame = 1.0F / static_cast<float>(std::max(1, Time::TargetFrameRate()));
        // The speed is twice the remaining distance per second, but at least half a level, so the
        // bar slows near the end yet still arrives. Capping at total lets the loop condition end
        // it.
        travelled = std::min(total, travelled + std::max(0.5F, 2 * (total - travelled)) * frame);
        co_await Wait::NextFrame(node());
    }
    slider_exp->SetValue(slider_addExp->Value());
    lv->SetText(LevelText(endLevel));
    // The loop can stop before it has seen the last level: from level 10 at 0.4 to level 11 at 0
    // it ends at 0.6 with 10 still shown, so the effect is played here.
    if (shown != endLevel) {
        LevelUpEffect();
    }
    co_await Wait::Seconds(delay, node());
    SetLevelBarAnimating(false);
}

void HeroUpGradeLevel::LevelUpEffect() {
    AudioManagerExtension::PlaySound(AC_Audio::Items::wujiang_shengji);
    if (Effect) {
        Effect->Play();
    }
}

}  // namespace r47
