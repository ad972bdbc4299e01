/*
 * Runs the star page of a hero: the present and next star, the attribute gains, the item costs and
 * the panel shown after success. Hero2StarView::Show rebuilds the page from pooled rows and cells
 * and leaves isEnough and nextStarProps for the button. On a click, UpStar first has the success
 * panel write down the old values, then sends the request, lets the effect play and opens the
 * panel. If items are missing, the short cost cells shake instead, each driven by its own Update.
 * The panel holds a screen mask that has to be given back once.
 */
#include "game/heroes/windows/hero_star_view.h"

#include "app/language_manager.h"
#include "catalog/audio_manager_extension.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/city/btn_unlock_controller.h"
#include "game/common/faces/items.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_show.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_controler.h"
#include "game/common/items/item_show_view.h"
#include "game/heroes/windows/hero2_window.h"
#include "game/heroes/windows/hero_up_star.h"
#include "net/wire/common.h"
#include "net/wire/heroes.h"
#include "texts/heroes.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/utils/items.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {

R47_COMPONENT(HeroStarAtrrAddView, Component, Fields(nameTxt, CurTxt, NextTxt, ArrowObj, BgObj));
R47_COMPONENT(HeroStarItemNeedView, Component, Fields(ItemView, ItemNeedTxt),
              Optional(ItemNeedButton, ShookXPosCurve, ShookScaleCurve, ShookTime),
              Methods(OnMoreBtnClick));
R47_COMPONENT(HeroUpStarSuccess, Component,
              Fields(upStarAddAttrs, oldheroUpStarHead, newheroUpStarHead, starDes),
              Methods(Close));
R47_COMPONENT(Hero2StarView, Component,
              Fields(HeroShowWithStar1, HeroShowWithStar2, AttrAddViewMod, ItemNeedView,
                     HeroUpStarSuccess, StarDescTxt, StarRedPoint, NotMaxObjs, MaxObjs),
              Optional(win), Methods(OnStarButtonClick));

namespace {

using namespace TabtoyLoaderExtension;

// The guided unlock that follows the first star-up.
constexpr int StarUpUnlock = 21;
// Seconds from the start of the effect to the success panel.
constexpr float EffectLead = 1;
// Seconds the success panel keeps the screen masked, unless it is closed sooner.
constexpr float MaskTime = 1.5F;

Ref<HeroUpDefine> StarRow(int heroId, int star) {
    // Hero id and star together pick the row. Callers have to allow for a null result.
    return TabtoyLoader::Config().HeroUp.Find(
        [&](const Ref<HeroUpDefine>& row) { return row->id == heroId && row->star == star; });
}

}  // namespace

// --- a cost cell -------------------------------------------------------------------------------

bool HeroStarItemNeedView::Show(int id, int need) {
    itemId = id;
    const int held = UIUtils::GetItemNumByConfigId(id);
    isEnough = held >= need;
    ItemShowControler::Make()->SetConfigID(id, 0)->ShowItemToView(*ItemView);
    // Held stands before needed, and only the held part is coloured, green when it suffices and
    // red when not.
    ItemNeedTxt->SetText(
        ColorUtils::withColor(UIUtils::ResourceFormatByInt(held), isEnough ? "00FF00" : "FF0000") +
        "/" + std::to_string(need));
    // The cell comes from a pool and may have been recycled in the middle of a shake, which would
    // leave its text scaled or shifted.
    ResetAnimAtion();
    return isEnough;
}

void HeroStarItemNeedView::OnMoreBtnClick() { UIUtils::OpenItemDetailWindow(itemId, false); }

void HeroStarItemNeedView::Shook() {
    // The page calls this on all its cells; those with enough items stay still.
    if (isEnough) {
        return;
    }
    _shook = true;
    _shookStart = Time::Now();
}

void HeroStarItemNeedView::ResetAnimAtion() {
    _shook = false;
    ItemNeedTxt->node()->SetLocalScale(1);
    ItemNeedTxt->node()->SetLocalPosition(Vector3());
}

void HeroStarItemNeedView::Update() {
    if (!_shook) {
        return;
    }
    const float t = static_cast<float>(Time::Now() - _shookStart);
    // Checked before the division, so a ShookTime of 0 ends the shake here. Otherwise the curves
    // are read by the share of time passed: 0.2 of 0.5 seconds reads them at 0.4.
    if (t >= ShookTime) {
        ResetAnimAtion();
        return;
    }
    const float x = ShookXPosCurve.Evaluate(t / ShookTime);
    const float s = ShookScaleCurve.Evaluate(t / ShookTime);
    ItemNeedTxt->node()->SetLocalScale(s);
    ItemNeedTxt->node()->SetLocalPosition(Vector3(x, 0, 0));
}

// --- the success panel -------------------------------------------------------------------------

void HeroUpStarSuccess::SetOldHero(const Ref<Hero>& hero, const List<IntPair>& newStarProps) {
    oldHero = hero;
    oldheroUpStarHead->Show(hero, 0);
    for (const Handle<UpStarAddAttr>& row : upStarAddAttrs) {
        row->SetActive(false);
    }
    for (int i = 0; i < newStarProps.Count() && i < upStarAddAttrs.Count(); ++i) {
        const auto [key, gain] = newStarProps[i];
        // Old and new values become text here, before the request, so a later change of the hero
        // does not alter them. An old value of 120 with a gain of 15 gives 120 and 135.
        const int old = hero->GetCurrAttrVal(static_cast<wire::propKey>(key));
        const Ref<PropertyDefine> property = ToPropertyDefine(key);
        upStarAddAttrs[i]->Show(
            property ? LanguageManager::ToLanguage(property->nameId) : std::to_string(key),
            std::to_string(old), std::to_string(old + gain));
    }
}

Task<> HeroUpStarSuccess::Show(Ref<Hero> hero) {
    UICanvasRoot::OpenMask();
    holdsMask_ = true;
    newHero = hero;
    SetActive(true);
    newheroUpStarHead->Show(hero, 0);
    starDes->SetText(Localized(Texts::StarReached, hero->dynamicData()->star));
    // The panel can be used as soon as the mask goes; the wait is given the panel as its owner.
    co_await Wait::Seconds(MaskTime, this);
    HideMask();
}

// The mask goes with the panel even when it is closed within its first moments, by its button or
// with its window, whose going would otherwise leave the screen covered for good.
void HeroUpStarSuccess::HideMask() {
    // Show, OnDisable and Close can all arrive here for a single OpenMask. The exchange lets the
    // first one release it and turns the others into no-ops.
    if (std::exchange(holdsMask_, false)) {
        UICanvasRoot::HideMask();
    }
}

void HeroUpStarSuccess::OnDisable() { HideMask(); }

Task<> HeroUpStarSuccess::Close() {
    HideMask();
    SetActive(false);
    // The guide starts after mask and panel are gone, and is passed over when there is no
    // controller.
    if (const Handle<BtnUnlockController> unlock = BtnUnlockController::Instance()) {
        co_await unlock->ExcuteGuideBtnUnlock(StarUpUnlock);
    }
}

// --- the tab -----------------------------------------------------------------------------------

void Hero2StarView::OnEnable() {
    if (const Handle<ItemManager> items = FindManager<ItemManager>()) {
        Listen(items->OnItemChangeAction, &Hero2StarView::OnItemChange);
    }
    // A hero given earlier is drawn again, since the items may have changed while the page was
    // disabled.
    Refresh();
}

void Hero2StarView::OnDisable() {}

void Hero2StarView::Refresh() {
    if (_hero) {
        Show(_hero);
    }
}

void Hero2StarView::Show(const Ref<Hero>& hero) {
    if (!hero || !hero->dynamicData() || !hero->staticData()) {
        return;
    }
    // The button works on the manager's hero, while the page is filled from the one passed in. If
    // the manager gives none, the page still fills but a click does nothing.
    _hero = Manager<HeroTrainManager>().GetHeroById(hero->Id());
    const Ref<HeroDefine>& define = hero->staticData();
    const int star = hero->dynamicData()->star;
    StarRedPoint->SetActive(hero->CanStar());
    const Ref<HeroUpDefine> current = StarRow(hero->Id(), star);
    HeroShowWithStar1->Show(define, star, false);
    const bool atMax = star >= define->maxStar;
    for (const Handle<Node>& part : NotMaxObjs) {
        part->SetActive(!atMax);
    }
    for (const Handle<Node>& part : MaxObjs) {
        part->SetActive(atMax);
    }
    if (atMax) {
        StarDescTxt->SetText(Localized(Texts::StarAtTop));
    } else {
        // The slot comes from the row of the star to be reached, whereas the cost further down
        // comes from the row of the present star.
        const Ref<HeroUpDefine> next = StarRow(hero->Id(), star + 1);
        const int slot = next ? next->unlockSkillGrid : -1;
        const int opened =
            hero->skillList.FindIndex([&](const Hero::Skill& skill) { return skill.pos == slot; });
        // A slot that is not in the hero's list, or is already unlocked, counts as nothing new.
        if (opened < 0 || hero->skillList[opened].unlock) {
            StarDescTxt->SetText(Localized(Texts::StarOpensNoSlot));
        } else {
            StarDescTxt->SetText(Localized(Texts::StarOpensSlot) + std::to_string(slot));
        }
        HeroShowWithStar2->Show(define, star + 1, false);
    }

    // Both pools are created together, so testing one is enough.
    if (!_attrPool) {
        _attrPool.emplace(AttrAddViewMod->node(), AttrAddViewMod->node()->Parent(), 0);
        _itemPool.emplace(ItemNeedView->node(), ItemNeedView->node()->Parent(), 0);
    }
    for (const Handle<HeroStarAtrrAddView>& row : _rows) {
        _attrPool->RecycleItem(row);
    }
    for (const Handle<HeroStarItemNeedView>& cell : _cells) {
        _itemPool->RecycleItem(cell);
    }
    _rows.Clear();
    _cells.Clear();

    // Kept as a member because UpStar hands the same gains to the success panel.
    nextStarProps = atMax ? List<IntPair>() : HeroUpStar::StarGains(hero->Id(), star);
    for (int i = 0; i < nextStarProps.Count(); ++i) {
        const auto [key, gain] = nextStarProps[i];
        const Handle<HeroStarAtrrAddView> row = _attrPool->GetItem();
        // Reused rows may sit in another order, so each is moved to the end to follow the list.
        row->node()->SetAsLastSibling();
        const int now = hero->GetCurrAttrVal(static_cast<wire::propKey>(key));
        const Ref<PropertyDefine> property = ToPropertyDefine(key);
        if (property) {
            row->nameTxt->SetText(LanguageManager::ToLanguage(property->nameId));
        } else {
            // An unknown attribute is logged but keeps its row, with the bare key as its name.
            Log::Error("HeroUp表中的id:{0} , star:{1} 的AddAttr字段中有无效的属性:({2})",
                       current ? current->id : hero->Id(), star, key);
            row->nameTxt->SetText(std::to_string(key));
        }
        row->CurTxt->SetActive(true);
        row->ArrowObj->SetActive(true);
        row->CurTxt->SetText(std::to_string(now));
        row->NextTxt->SetText(std::to_string(now + gain));
        // Rows 0, 2, 4 and so on get the background, which stripes the list.
        row->BgObj->SetActive(i % 2 == 0);
        _rows.Add(row);
    }

    if (!atMax && current) {
        // Set afresh on each fill; one short cell turns it false. The loop still goes on, so the
        // remaining costs are shown too.
        isEnough = true;
        for (const IntPair cost : ParseExcelStringTool::GetIntVec2(current->consume)) {
            const Handle<HeroStarItemNeedView> cell = _itemPool->GetItem();
            cell->node()->SetAsLastSibling();
            if (!cell->Show(cost.x, cost.y)) {
                isEnough = false;
            }
            _cells.Add(cell);
        }
    }
    _attrPool->ClearTmpRecycledItem();
    _itemPool->ClearTmpRecycledItem();
}

void Hero2StarView::OnStarButtonClick() {
    if (!_hero) {
        return;
    }
    // Asked before the items, so a hero who cannot grow now gets that reason and no cells shake.
    if (!HeroTrainManager::CanHeroGrow(*_hero)) {
        UIUtils::SimpleTips(Localized(Texts::HeroBusyForStar));
        return;
    }
    if (isEnough) {
        UpStar();
        return;
    }
    UIUtils::SimpleTips(Localized(Texts::StarItemsMissing));
    for (const Handle<HeroStarItemNeedView>& cell : _cells) {
        cell->Shook();
    }
}

Task<> Hero2StarView::UpStar() {
    // A local reference, because a refresh during the wait may replace _hero.
    const Ref<Hero> hero = _hero;
    const Handle<Hero2StarView> self = this;
    // Done before the request, while the hero still has the attributes of the old star.
    HeroUpStarSuccess->SetOldHero(New<Hero>(hero->dynamicData()), nextStarProps);
    const int heroId = hero->dynamicData()->heroId;
    const bool done = co_await HeroTrainManager::UpStar(heroId);
    // The tab may have closed with its window meanwhile: then nothing more is shown.
    if (!self || !done) {
        co_return;
    }
    const Ref<Hero> newHero = Manager<HeroTrainManager>().GetHeroById(heroId);
    if (win && win->startUpEffct) {
        // Switching it off and on restarts an effect still active from an earlier star-up.
        win->startUpEffct->SetActive(false);
        win->startUpEffct->SetActive(true);
    }
    co_await Wait::Seconds(EffectLead, this);
    // Not awaited, so the sound starts with the panel and not after its mask time.
    HeroUpStarSuccess->Show(newHero);
    AudioManagerExtension::PlaySound(AC_Audio::Items::wujiang_shengxing);
}

}  // namespace r47
