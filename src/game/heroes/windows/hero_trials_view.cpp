/*
 * Shows the two tasks and the items a hero needs for his awakening, and starts it. Show fills the
 * tasks from the god star row for star 1, rebuilds the cost cells from a pool and leaves two
 * flags, one for the tasks and one for the items. The trials button relies on those flags instead
 * of counting again, so Show has to run again for a change in the hero or the bag to take effect.
 * The jump buttons are bound only while the view is enabled.
 */
#include "game/heroes/windows/hero_trials_view.h"

#include "app/language_manager.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/heroes/windows/hero_awaken_add_window.h"
#include "game/heroes/windows/hero_awaken_view.h"
#include "game/heroes/windows/hero_star_view.h"
#include "texts/heroes.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/tips.h"
#include "ui/utils/widget_chores.h"

namespace r47 {

R47_RECORD(HeroTrialsView::TrialsTaskInfo,
           Fields(mObj, text_desc, text_progress, btn_jump, obj_finish));
R47_COMPONENT(HeroTrialsView, Component,
              Fields(imgold_headbg, imgold_head, imgnew_headbg, imgnew_head, task0, task1, itemneed,
                     redpoint),
              Methods(OnClick_Trials, OnClick_Deatil));

namespace {

// Only the first number is coloured, green when the task is met and red when not: level 45 of 60
// gives a red 45 followed by a plain /60.
constexpr std::string_view Met = "<color=#67D940>{0}</color>/{1}";
constexpr std::string_view Short = "<color=#FF0000>{0}</color>/{1}";

}  // namespace

bool HeroTrialsView::TrialsTaskInfo::SetData(Hero& shown, const Ref<HeroStarGodDefine>& row,
                                             int type) {
    currentType = type;
    // An unused slot is hidden and counts as not met, so combining it into isTaskEnough would
    // block the trials; Show passes only 0 and 1.
    if (type == -1) {
        mObj->SetActive(false);
        return false;
    }
    mObj->SetActive(true);
    const std::string name = LanguageManager::ToLanguage(shown.staticData()->nameId);
    bool met = false;
    if (type == 0) {
        // Without a row the needed level is 0, which every level meets.
        const int need = row ? row->needLv : 0;
        const int level = shown.dynamicData()->level;
        met = level >= need;
        text_desc->SetText(Localized(Texts::TrialLevelTask, name, need));
        text_progress->SetText(Format(met ? Met : Short, level, need));
    } else {
        met = shown.DressShenbing() != nullptr;
        text_desc->SetText(Localized(Texts::TrialWeaponTask, name));
        text_progress->SetText(Format(met ? Met : Short, met ? 1 : 0, 1));
    }
    btn_jump->node()->SetActive(!met);
    obj_finish->SetActive(met);
    return met;
}

void HeroTrialsView::TrialsTaskInfo::OnClickJump() const {
    if (const Handle<HeroTrainManager> heroes = FindManager<HeroTrainManager>()) {
        heroes->action_jumptab.Invoke(currentType == 0 ? RightViewEnum::Attri
                                                       : RightViewEnum::treasure);
    }
}

void HeroTrialsView::OnEnable() {
    // The actions are kept in fields because OnDisable must remove the same ones that were added
    // here; otherwise a second enable would add another listener to each button.
    jump0_ = {this, [this] { task0.OnClickJump(); }};
    jump1_ = {this, [this] { task1.OnClickJump(); }};
    UIUtils::AddListener(task0.btn_jump, jump0_);
    UIUtils::AddListener(task1.btn_jump, jump1_);
}

void HeroTrialsView::OnDisable() {
    UIUtils::RemoveListener(task0.btn_jump, jump0_);
    UIUtils::RemoveListener(task1.btn_jump, jump1_);
}

void HeroTrialsView::Show(const Ref<Hero>& shown) {
    hero = shown;
    if (!hero) {
        return;
    }
    HeroHead::Show(imgold_headbg, imgold_head, *hero);
    HeroHead::Show(imgnew_headbg, imgnew_head, *hero);
    const Ref<HeroStarGodDefine> row = HeroAwakenView::StarGodRow(hero->Id(), 1);
    // Both results are taken before they are combined, so the second task is drawn even when the
    // first is not met.
    const bool level = task0.SetData(*hero, row, 0);
    const bool weapon = task1.SetData(*hero, row, 1);
    isTaskEnough = level && weapon;
    // The pool is built on the first Show, with the wired cell as its template and that cell's
    // parent as the place for the others.
    if (!pool_) {
        pool_.emplace(itemneed->node(), itemneed->node()->Parent(), 0);
    }
    // The cells of the last Show go back before new ones are taken, so the pool can hand them out
    // again.
    for (const Handle<HeroStarItemNeedView>& cell : shown_) {
        pool_->RecycleItem(cell);
    }
    shown_.Clear();
    isEnough = true;
    for (const IntPair cost :
         row ? ParseExcelStringTool::GetIntVec2(row->consume) : List<IntPair>()) {
        const Handle<HeroStarItemNeedView> cell = pool_->GetItem();
        // A reused cell may sit anywhere among its siblings; moving each to the end keeps the
        // cells in the order of the configured costs.
        cell->node()->SetAsLastSibling();
        // Show stands left of the && so that every cell is filled even after one has come up
        // short. Without costs the flag stays true.
        isEnough = cell->Show(cost.x, cost.y) && isEnough;
        shown_.Add(cell);
    }
    pool_->ClearTmpRecycledItem();
    redpoint->SetActive(isEnough && isTaskEnough);
}

Task<> HeroTrialsView::OnClick_Trials() {
    if (!hero) {
        co_return;
    }
    if (!HeroTrainManager::CanHeroGrow(*hero)) {
        UIUtils::SimpleTips(Localized(Texts::AwakenBusy));
        co_return;
    }
    if (!isTaskEnough) {
        const Ref<HeroStarGodDefine> row = HeroAwakenView::StarGodRow(hero->Id(), 1);
        // The level is named first: a hero who lacks both level and weapon hears only about the
        // level.
        const bool lowLevel = row && hero->dynamicData()->level < row->needLv;
        UIUtils::SimpleTips(Localized(lowLevel ? Texts::TrialLevelShort : Texts::TrialWeaponShort));
        co_return;
    }
    if (!HeroAwakening::CheckItems(shown_, isEnough)) {
        co_return;
    }
    // The view may be gone or show another hero when the reply comes, so the handle is tested
    // after the wait and the hero asked for is kept apart from the field.
    const Handle<HeroTrialsView> self = this;
    const Ref<Hero> before = hero;
    if (co_await HeroAwakening::Awaken(before) && self) {
        Show(Manager<HeroTrainManager>().GetHeroById(before->Id()));
    }
}

void HeroTrialsView::OnClick_Deatil() {
    if (!hero) {
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<HeroAwakenAddWindow>(PopUp)) {
        window->ShowUI(hero);
    }
}

}  // namespace r47
