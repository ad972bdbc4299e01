/*
 * Shows what the next god star brings a hero and carries out the step. Show stores the hero and
 * draws either the finished head alone or the two heads, the attribute rows and the cost cells,
 * the last two worked out from the star's table row. Show_TrialsNeed leaves the cells and isEnough
 * behind, and OnClick_Trails relies on both when it checks the items. Awaken then sends the
 * request and opens the result window, after which the tab draws itself again from the manager's
 * hero.
 */
#include "game/heroes/windows/hero_awaken_view.h"

#include <cmath>

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/heroes/windows/hero_awaken_success.h"
#include "game/heroes/windows/hero_star_view.h"
#include "texts/heroes.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/hero_texts.h"
#include "ui/utils/icons.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(HeroAwakenAttrItem, Component,
              Fields(img_bg, obj_left, textl_name, textl_num, textl_numnow, obj_right, textr_name,
                     textr_num, textr_numnow));
R47_RECORD(HeroAwakenView::AwakenHeadInfo, Fields(mObj, img_headbg, img_head, starlist));
R47_COMPONENT(HeroAwakenView, Component,
              Fields(headinfo_old, headinfo_new, headinfo_empty, text_tip, attritem, needitem,
                     obj_show, obj_empty, redpoint),
              Methods(OnClick_Trails));

namespace {

using namespace TabtoyLoaderExtension;
using wire::propKey;

constexpr int LastGodStar = 5;

// The hero's growth of each attribute per level.
Dict<int, float> GrowthOf(Hero& hero) {
    const Ref<HeroDefine>& row = hero.staticData();
    try {
        return ParseExcelStringTool::ParseAttrToNewDic<int>(row->propsUp, "Hero.propsUp");
    } catch (const FormatError& error) {
        // The hero's row id goes ahead of the parser's message, so that a malformed cell can be
        // traced to its hero.
        throw FormatError(Localized(Texts::HeroGrowthMalformed, row->id) + error.what());
    }
}

}  // namespace

// --- the rows of changes ---------------------------------------------------------------------

void HeroAwakenAttrItem::Awake() {
    // The designed size is kept here because SetItemData halves the width for a single change and
    // has to restore it when the same row later holds two.
    startSize_x = img_bg->node()->Size().x;
    startSize_y = img_bg->node()->Size().y;
}

void HeroAwakenAttrItem::SetItemData(const AddData& left, const std::optional<AddData>& right) {
    textl_name->SetText(UIUtils::PropertyName(left.type));
    textl_num->SetText(std::to_string(left.oldvalue));
    textl_numnow->SetText(std::to_string(left.newvalue));
    // Rows are reused, so both branches set the size and the right side's visibility. The half is
    // taken from the stored width and not from the present one, so a row used twice for a single
    // change does not shrink further.
    if (right) {
        img_bg->node()->SetSize({startSize_x, startSize_y});
        obj_right->SetActive(true);
        textr_name->SetText(UIUtils::PropertyName(right->type));
        textr_num->SetText(std::to_string(right->oldvalue));
        textr_numnow->SetText(std::to_string(right->newvalue));
    } else {
        img_bg->node()->SetSize({startSize_x / 2, startSize_y});
        obj_right->SetActive(false);
    }
}

// --- the heads -------------------------------------------------------------------------------

void HeroAwakenView::AwakenHeadInfo::SetData(Hero& shown, bool next) const {
    const int god = shown.dynamicData()->godStar;
    HeroHead::ShowAwakened(img_headbg, img_head, shown);
    // Just the star count looks ahead, while the head is drawn from the hero as he is. At god star
    // 2 the next head shows 3 stars.
    SetStar(next ? god + 1 : god);
}

void HeroAwakenView::AwakenHeadInfo::SetStar(int count) const {
    for (int i = 0; i < starlist.Count(); ++i) {
        starlist[i]->SetActive(i < count);
    }
}

// --- the tab ---------------------------------------------------------------------------------

Ref<HeroStarGodDefine> HeroAwakenView::StarGodRow(int heroId, int star) {
    return TabtoyLoader::Config().HeroStarGod.Find([&](const Ref<HeroStarGodDefine>& row) {
        return row->heroId == heroId && row->star == star;
    });
}

List<AwakenAddData> HeroAwakenView::AttrChanges(Hero& hero, const Ref<HeroStarGodDefine>& current,
                                                const Ref<HeroStarGodDefine>& next) {
    List<AwakenAddData> changes;
    if (!next) {
        return changes;
    }
    using ParseExcelStringTool::GetIntVec2;
    const Dict<int, float> growth = GrowthOf(hero);
    // Growth counts from level 2 on: a hero of level 1 has 0 levels of it, and the percentages
    // below then change nothing for him.
    const float levels = static_cast<float>(hero.dynamicData()->level - 1);
    // With no row for the present star its percentages count as 0, so those of the next row are
    // gained in full.
    const List<IntPair> nowPre = current ? GetIntVec2(current->propPre) : List<IntPair>();
    const List<IntPair> nextPre = GetIntVec2(next->propPre);
    for (int i = 0; i < nextPre.Count(); ++i) {
        const int key = nextPre[i].x;
        // The two rows are paired by position and not by key. Entry i of the present row is taken
        // to concern the same attribute as entry i of the next, so both cells must list their
        // attributes in the same order.
        const float p = static_cast<float>(nowPre.HasIndex(i) ? nowPre[i].y : 0);
        const float q = static_cast<float>(nextPre[i].y);
        const float up = growth.GetOr(key);
        const int cur = hero.GetCurrAttrVal(static_cast<propKey>(key));
        // Takes the growth at the old percentage out of the present value and puts the growth at
        // the new one in, leaving the rest of the value alone. With cur 500, up 2, level 11, p 25
        // and q 50 that is 500 - 2 * 1.25 * 10 + 2 * 1.5 * 10, or 505.
        const float value =
            static_cast<float>(cur) - up * (1 + p / 100) * levels + up * (1 + q / 100) * levels;
        changes.Add(
            {.type = key, .oldvalue = cur, .newvalue = static_cast<int>(std::floor(value))});
    }
    const List<IntPair> nowProp = current ? GetIntVec2(current->prop) : List<IntPair>();
    const List<IntPair> nextProp = GetIntVec2(next->prop);
    for (int i = 0; i < nextProp.Count(); ++i) {
        const int key = nextProp[i].x;
        const int cur = hero.GetCurrAttrVal(static_cast<propKey>(key));
        // The next star's flat bonus replaces the present one, which is taken to be inside cur
        // already. With 30 now and 50 next, the attribute rises by 20.
        const int a = nowProp.HasIndex(i) ? nowProp[i].y : 0;
        changes.Add({.type = key, .oldvalue = cur, .newvalue = cur + nextProp[i].y - a});
    }
    return changes;
}

void HeroAwakenView::LayOut(GamePool<HeroAwakenAttrItem>& pool,
                            List<Handle<HeroAwakenAttrItem>>& shown,
                            const List<AwakenAddData>& changes) {
    // The rows on screen go back to the pool before new ones are taken, so that a redraw can use
    // them again. The list is then emptied, or the next call would recycle the same rows twice.
    for (const Handle<HeroAwakenAttrItem>& row : shown) {
        pool.RecycleItem(row);
    }
    shown.Clear();
    // Here j counts rows and j * 2 is the left entry of each: 5 changes give the pairs 0 and 1, 2
    // and 3, and then 4 alone.
    for (int j = 0; j * 2 < changes.Count(); ++j) {
        const Handle<HeroAwakenAttrItem> row = pool.GetItem();
        // A reused row may stand anywhere among its siblings, so moving each to the end in turn
        // keeps the layout in the order of the changes.
        row->node()->SetAsLastSibling();
        const std::optional<AwakenAddData> right =
            changes.HasIndex(j * 2 + 1) ? std::optional(changes[j * 2 + 1]) : std::nullopt;
        row->SetItemData(changes[j * 2], right);
        shown.Add(row);
    }
    pool.ClearTmpRecycledItem();
}

void HeroAwakenView::Show(const Ref<Hero>& shown) {
    // Null is stored too: the tab then keeps its last drawing, but OnClick_Trails does nothing.
    hero = shown;
    if (!hero) {
        return;
    }
    // This holds from god star 5 up, so 4 is the last that still shows a step.
    if (hero->dynamicData()->godStar > LastGodStar - 1) {
        ShowEmpty(true);
        headinfo_empty.SetData(*hero, false);
        return;
    }
    ShowEmpty(false);
    headinfo_old.SetData(*hero, false);
    headinfo_new.SetData(*hero, true);
    text_tip->SetText("");
    Show_AttrAdd();
    Show_TrialsNeed();
}

void HeroAwakenView::ShowEmpty(bool empty) {
    for (const Handle<Node>& part : obj_show) {
        part->SetActive(!empty);
    }
    for (const Handle<Node>& part : obj_empty) {
        part->SetActive(empty);
    }
}

void HeroAwakenView::Show_AttrAdd() {
    if (!attrPool_) {
        attrPool_.emplace(attritem->node(), attritem->node()->Parent(), 0);
    }
    const int god = hero->dynamicData()->godStar;
    LayOut(*attrPool_, attrsShown_,
           AttrChanges(*hero, StarGodRow(hero->Id(), god), StarGodRow(hero->Id(), god + 1)));
}

void HeroAwakenView::Show_TrialsNeed() {
    if (!needPool_) {
        needPool_.emplace(needitem->node(), needitem->node()->Parent(), 0);
    }
    for (const Handle<HeroStarItemNeedView>& cell : needsShown_) {
        needPool_->RecycleItem(cell);
    }
    needsShown_.Clear();
    // Starts true and can only be lowered by a cell, so a step that costs nothing counts as
    // affordable.
    isEnough = true;
    const Ref<HeroStarGodDefine> next = StarGodRow(hero->Id(), hero->dynamicData()->godStar + 1);
    for (const IntPair cost :
         next ? ParseExcelStringTool::GetIntVec2(next->consume) : List<IntPair>()) {
        const Handle<HeroStarItemNeedView> cell = needPool_->GetItem();
        cell->node()->SetAsLastSibling();
        // The cell has to come first in this expression. The other way round, the first short item
        // would end the evaluation early and the cells after it would never be filled.
        isEnough = cell->Show(cost.x, cost.y) && isEnough;
        needsShown_.Add(cell);
    }
    needPool_->ClearTmpRecycledItem();
    redpoint->SetActive(isEnough);
}

Task<> HeroAwakenView::OnClick_Trails() {
    if (!hero) {
        co_return;
    }
    if (!HeroTrainManager::CanHeroGrow(*hero)) {
        UIUtils::SimpleTips(Localized(Texts::AwakenBusy));
        co_return;
    }
    if (!HeroAwakening::CheckItems(needsShown_, isEnough)) {
        co_return;
    }
    // Both are needed across the await: self tells whether the tab still exists once the reply is
    // in, and before keeps the hero that was asked for even if another Show changes the field
    // meanwhile.
    const Handle<HeroAwakenView> self = this;
    const Ref<Hero> before = hero;
    if (co_await HeroAwakening::Awaken(before) && self) {
        Show(Manager<HeroTrainManager>().GetHeroById(before->Id()));
    }
}

// --- shared by the trials and the awakening --------------------------------------------------

bool HeroAwakening::CheckItems(const List<Handle<HeroStarItemNeedView>>& cells, bool isEnough) {
    if (isEnough) {
        return true;
    }
    for (const Handle<HeroStarItemNeedView>& cell : cells) {
        // An id of 0 stands for a cell with nothing short, which gets no tip.
        if (const int id = cell->notEnoughId(); id != 0) {
            UIUtils::SimpleTips(
                Localized(Texts::AwakenItemShort, ItemNameWithColor(ToItemDefine(id))));
        }
    }
    for (const Handle<HeroStarItemNeedView>& cell : cells) {
        cell->Shook();
    }
    return false;
}

Task<bool> HeroAwakening::Awaken(Ref<Hero> hero) {
    // A note of the request, not a fault: the client's checks hold every logged error for one.
    Log::Info("执行觉醒");
    // The earlier hero has to be built before the request goes out, because the manager is asked
    // for the new one as soon as the server has agreed.
    const Ref<Hero> old = New<Hero>(hero->dynamicData());
    if (!co_await Manager<HeroTrainManager>().Send_CS_HeroGodStarUp(hero->Id())) {
        co_return false;
    }
    const Ref<Hero> now = Manager<HeroTrainManager>().GetHeroById(hero->Id());
    if (const auto window = UIManager::Instance().OpenWindow<HeroAwakenSuccess>(PopUp)) {
        // The window's task is not awaited, so the caller can redraw its tab without waiting for
        // the delayed effect. The result is true even if no window opens, since the awakening
        // itself has gone through.
        window->ShowUI(old, now);
    }
    co_return true;
}

}  // namespace r47
