/*
 * Shows one country's heroes, bonuses and reward boxes, filled from the handbook manager's lists.
 * ShowUI picks the first country through SetType; after that a tab move ends in OnAnimationCall,
 * which switches the country, flies the panels in and only then refills them. Composing a hero
 * from a cell raises the manager's onHeroMake, which brings the window to OnHeroMake and a new
 * request. The three paths end in UpdateShowView, ShowAdd and ShowAward, which work from
 * currentType and the lists the window holds.
 */
#include "game/heroes/windows/hero_handbook_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "engine/widgets/toggle.h"
#include "game/common/faces/heroes.h"
#include "game/common/faces/items.h"
#include "game/common/heroes/hero.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/items/item_base.h"
#include "game/common/items/item_manager.h"
#include "game/heroes/windows/hero_handbook_detail.h"
#include "game/heroes/windows/hero_handbook_layout.h"
#include "texts/city.h"
#include "texts/heroes.h"
#include "texts/items.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/messages.h"
#include "ui/utils/motion.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"
#include "ui/utils/widget_chores.h"

namespace r47 {

R47_COMPONENT(HeroHandbookItem, Component,
              Fields(img_bg, img_head, img_god, text_name, text_level, text_num, obj_stars,
                     img_star, img_starbg, obj_active),
              Methods(OnBtnClick));
R47_COMPONENT(HeroHandbookLineItem, ListRow);
R47_COMPONENT(HeroHandbookAddItem, ListRow,
              Fields(img_font, text_tiaojian, text_jiacheng, img_back));
R47_COMPONENT(HeroHandbookAward, Component,
              Fields(text_num, obj_unComplete, obj_received, obj_canget), Methods(OnBtnClick));
R47_COMPONENT(HeroHandbookWindow, WindowBase,
              Fields(heroLayout, btnImgs, btnImgs_eff, rect_topleft, rect_topright, rect_bottom,
                     obj_View1, obj_View2, tran_Hero, toggle_pinzhi, toggle_shoucangdu, listview,
                     tran_Add, addListview, tran_Award, awardNum, img_progress, rect_layout, award),
              Methods(OnClose));

namespace {

using namespace TabtoyLoaderExtension;

constexpr float StarEffectScale = 0.56F;
constexpr float CellSlide = 80;
constexpr float CellTime = 0.5F;
constexpr float CellStagger = 0.1F;
constexpr float PanelTime = 0.2F;
constexpr float AwardTime = 0.8F;
// Where the three panels wait before they fly in.
constexpr Vector2 TopLeftAway(-990, -250);
constexpr Vector2 TopRightAway(145, -251.915F);
constexpr Vector2 BottomAway(-377, -626);

Handle<HeroHandbookManager> Handbook() { return FindManager<HeroHandbookManager>(); }

// Gives only the sign, not the difference: Sort multiplies it by weights that hold only for -1, 0
// and 1.
int Compare(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

std::string CountryName(int city) {
    switch (city) {
    case 1:
        return Localized(Texts::CountryWei);
    case 2:
        return Localized(Texts::CountryShu);
    case 3:
        return Localized(Texts::CountryWu);
    case 4:
        return Localized(Texts::CountryQun);
    default:
        return "";
    }
}

}  // namespace

// --- the hero cells --------------------------------------------------------------------------

void HeroHandbookItem::Awake() {
    // The cell's own star art is kept here because SetItemData puts another sprite on the same
    // images for awakened heroes and needs a way back.
    for (const Handle<Image>& star : img_star) {
        ownStars_.Add(star->sprite());
    }
}

// Fills the cell for an owned or an unowned hero. Rows are reused, so a widget that one branch
// changes has to be set by the other as well, or the cell keeps traces of the hero it showed
// before.
void HeroHandbookItem::SetItemData(const Ref<HeroHandbookClientData>& entry, int entryIndex) {
    data = entry;
    index = entryIndex;
    const Ref<HeroDefine>& row = entry->Config;
    const Ref<wire::HeroInfoOne> record =
        entry->HeroData ? entry->HeroData->dynamicData() : nullptr;
    const int god = record ? record->godStar : 0;
    HeroHead::ShowAwakened(img_bg, img_head, row, god);
    text_level->SetActive(false);
    if (!record) {
        obj_stars->SetActive(false);
        img_starbg->SetActive(true);
        text_num->SetActive(true);
        // Red while fragments are short, green from the needed number on: 12/30 is red, 30/30 is
        // green, and then obj_active shows as well.
        const std::string_view format = entry->OwnNum < entry->ActivNum
                                            ? "<color=#FF0000>{0}</color>/{1}"
                                            : "<color=#00FF00>{0}</color>/{1}";
        text_num->SetText(Format(format, entry->OwnNum, entry->ActivNum));
        obj_active->SetActive(entry->OwnNum >= entry->ActivNum);
        text_name->SetText(HeroNameWithColor(row));
        img_head->SetGrey(true);
        img_bg->SetGrey(true);
        img_god->SetActive(false);
        return;
    }
    obj_stars->SetActive(true);
    img_starbg->SetActive(record->star > 0);
    text_num->SetActive(false);
    obj_active->SetActive(false);
    const Ref<Sprite> godSprite = AC_UI::Container()->GetAsset<Sprite>("TY020_Star02");
    // A godStar count of 1 or more replaces the plain stars. With star 3 and godStar 0 the first
    // three images show their own sprite; with godStar 2 the first two show godSprite. Each branch
    // turns the other's glow off, because the same image may have carried it before.
    for (int i = 0; i < img_star.Count(); ++i) {
        const Handle<Image>& star = img_star[i];
        if (god < 1) {
            star->SetSprite(ownStars_.GetOr(i));
            star->SetActive(i < record->star);
            UIUtils::ShowAwakenEff(star, false);
            if (const Handle<Node> glow = UIUtils::ShowHeroStarEff(star, true)) {
                glow->SetLocalScale(StarEffectScale);
            }
        } else {
            star->SetSprite(godSprite);
            star->SetActive(i < god);
            UIUtils::ShowHeroStarEff(star, false);
            if (const Handle<Node> glow = UIUtils::ShowAwakenEff(star, true)) {
                glow->SetLocalScale(StarEffectScale);
            }
        }
    }
    text_name->SetText(HeroNameWithColor(row) + " " + UIUtils::LevelText(record->level));
    img_head->SetGrey(false);
    img_bg->SetGrey(false);
    img_god->SetActive(god > 0);
}

// An owned hero, or one short of fragments, opens the detail window; enough fragments for an
// unowned hero lead to the question and the composing.
Task<> HeroHandbookItem::OnBtnClick() {
    if (!data) {
        co_return;
    }
    // The entry is held locally because the cell may be given another hero while the player
    // answers. From here on the coroutine uses no member of the cell.
    const Ref<HeroHandbookClientData> entry = data;
    Log::Info("On HeroHandbookItem Click:" + LogText(entry->Config->nameId));
    if (entry->HeroData || entry->OwnNum < entry->ActivNum) {
        if (const auto detail = UIManager::Instance().OpenWindow<HeroHandbookDetail>()) {
            detail->ShowUI(entry);
        }
        co_return;
    }
    const std::string fragment =
        entry->ItemConfig ? LanguageManager::ToLanguage(entry->ItemConfig->nameId) : "";
    if (!co_await UIUtils::MsgWindowAskAwait(
            Localized(Texts::AskComposeFragment, fragment, HeroNameWithColor(entry->Config)))) {
        co_return;
    }
    const Handle<ItemManager> items = FindManager<ItemManager>();
    // The item is looked up after the answer, not before the question, so that it reflects the
    // stock at that moment.
    const Ref<ItemBase> item = items ? items->GetItemBaseByModelID(entry->fragmentId) : nullptr;
    if (!item || !co_await items->ComposeHero(item, 1)) {
        co_return;
    }
    UIUtils::SimpleTips(
        Localized(Texts::HeroComposed, LanguageManager::ToLanguage(entry->Config->nameId)));
    UIUtils::OpenHeroGainWindow(entry->Config->id);
    if (const Handle<HeroHandbookManager> handbook = Handbook()) {
        handbook->onHeroMake.Invoke();
    }
}

// --- the lines -------------------------------------------------------------------------------

void HeroHandbookLineItem::Init(int childnum) {
    // Set before the check, so a row whose child count is wrong logs once and then stays without
    // cells; OnGetItemByIndex has nothing to fill in it.
    inited = true;
    if (node()->ChildCount() != childnum) {
        Log::Error("HeroHandbookLineItem 子级数量[{0}]和配置数量[{1}]不等", node()->ChildCount(),
                   childnum);
        return;
    }
    mItemList.Clear();
    for (int i = 0; i < childnum; ++i) {
        mItemList.Add(node()->Child(i)->GetComponent<HeroHandbookItem>());
    }
}

void HeroHandbookLineItem::ShowEffect() {
    for (int i = 0; i < mItemList.Count(); ++i) {
        const Handle<Node> cell = mItemList[i]->node();
        // Ends a slide still running, so that the position read below is the cell's real place.
        // Read halfway, it would become the new target and leave the cell beside its place.
        Tweens::Complete(cell);
        if (!cell->ActiveSelf()) {
            continue;
        }
        const Vector2 place = cell->AnchoredPosition();
        cell->SetAnchoredPosition(place - Vector2(CellSlide, 0));
        cell->SetLocalEulerAngles(Vector3(0, 90, 0));
        // The cells follow one another by 0.1 s: the fourth starts at 0.3 s and lands at 0.8 s.
        const float delay = static_cast<float>(i) * CellStagger;
        Tweens::AnchoredMove(cell, place, CellTime)->SetDelay(delay)->SetEase(Ease::OutBack);
        Tweens::LocalRotate(cell, Vector3(), CellTime)->SetDelay(delay)->SetEase(Ease::OutBack);
    }
}

// --- the bonus rows --------------------------------------------------------------------------

void HeroHandbookAddItem::SetItemData(const Ref<HeroHandbookAddData>& data, int index) {
    img_font->SetSprite(AC_UI::Container()->GetAsset<Sprite>(
        LanguageManager::ToLanguageAssetName("tujian_0" + std::to_string(index + 1))));
    text_tiaojian->SetText(Localized(data->LanguageId, data->Num, CountryName(data->City)));
    std::string bonus;
    img_back->SetActive(!data->isActive);
    for (int j = 0; j < data->AddId.Count(); ++j) {
        const Ref<AdditiveDefine> row = TabtoyLoader::Config().Additive.Find(
            [&](const Ref<AdditiveDefine>& r) { return r->id == data->AddId[j]; });
        if (!row) {
            continue;
        }
        // The amount shown is the row's value plus the entry at the same position in
        // prveAllValues, or plus 0 if that list is shorter. With fixOrPre 0 a sum of 500 is
        // written as it is; otherwise a format of 100 turns it into 5.
        const int value = row->value + data->prveAllValues.GetOr(j, 0);
        // A share without a divisor shows 0.
        const int shown = row->fixOrPre == 0 ? value
                          : row->format == 0 ? 0
                                             : Divide(value, row->format);
        if (j > 0) {
            bonus += "\n";
        }
        bonus += LanguageManager::ToLanguage(row->descId) + "<color=#43ff01>+" +
                 Format(row->valueFormat, shown) + "</color>";
    }
    text_jiacheng->SetText(bonus);
}

// --- the reward boxes ------------------------------------------------------------------------

void HeroHandbookAward::SetState(const Ref<HeroShowRewardDefine>& row, float x, float y) {
    // A reused box may still be in flight; that tween is finished first, or it would pull against
    // the new one.
    Tweens::Complete(node());
    define = row;
    UpdateState();
    text_num->SetText(std::to_string(row->num) + Localized(Texts::HandbookHeroes));
    node()->SetAnchoredPosition(Vector2());
    Tweens::AnchoredMove(node(), Vector2(x, y), AwardTime)->SetEase(Ease::OutBack);
}

void HeroHandbookAward::UpdateState() {
    const Handle<HeroHandbookManager> handbook = Handbook();
    currentState = handbook && define ? handbook->GetAwardState(define->id) : 0;
    obj_unComplete->SetActive(currentState == 0);
    obj_canget->SetActive(currentState == 1);
    obj_received->SetActive(currentState == 2);
}

void HeroHandbookAward::OnBtnClick() {
    if (!define) {
        return;
    }
    const List<IntPair> rewards = ParseExcelStringTool::GetIntVec2(define->reward);
    // The view opens in any state, so a reward can be looked at early; the comparison with 1 tells
    // it whether there is something to claim, and Recieve is its callback.
    UIUtils::OpenRewardView(rewards, {this, &HeroHandbookAward::Recieve}, currentState == 1, false,
                            Localized(Texts::HandbookRewardTitle));
}

Task<> HeroHandbookAward::Recieve(List<IntPair> items) {
    const Handle<HeroHandbookManager> handbook = Handbook();
    if (!handbook || !define) {
        co_return;
    }
    const Handle<HeroHandbookAward> self = this;
    // self is tested after the wait, since the box may be gone by the time the answer comes. A
    // failed request leaves the box as it was.
    if (!co_await handbook->Send_CS_GetHeroShowReward(define->id) || !self) {
        co_return;
    }
    UpdateState();
    UIUtils::ShowItemGotWindow(items, false);
}

// --- the window ------------------------------------------------------------------------------

const List<Ref<HeroHandbookClientData>>& HeroHandbookWindow::currentList() const {
    // An empty list stands in while no country is loaded, so callers can count and search without
    // a null test.
    static const List<Ref<HeroHandbookClientData>> none;
    return currentList_ ? *currentList_ : none;
}

const List<Ref<HeroHandbookAddData>>& HeroHandbookWindow::showList() const {
    static const List<Ref<HeroHandbookAddData>> none;
    return showList_ ? *showList_ : none;
}

void HeroHandbookWindow::OnAwake() {
    // The box set up in the scene is only a pattern for GetAwardIns to copy, so it is hidden.
    award->node()->SetActive(false);
    // The panels' home positions are noted before ShowLayoutEff first moves them away; it flies
    // them back to these.
    anchorPos_TL = rect_topleft->AnchoredPosition();
    anchorPos_TR = rect_topright->AnchoredPosition();
    anchorPos_B = rect_bottom->AnchoredPosition();
}

void HeroHandbookWindow::OnStart() {
    for (const List<Handle<Image>>* images : {&btnImgs, &btnImgs_eff}) {
        for (const Handle<Image>& image : *images) {
            if (image->sprite()) {
                image->SetOverrideSprite(AC_UI::Container()->GetAsset<Sprite>(
                    LanguageManager::ToLanguageAssetName(image->sprite()->name)));
            }
        }
    }
}

// The subscriptions end by themselves when the window goes.
void HeroHandbookWindow::DoEnable() {
    Listen(heroLayout->AnimationCall, &HeroHandbookWindow::OnAnimationCall);
    Listen(toggle_pinzhi->onValueChanged, &HeroHandbookWindow::OnToggleChange);
    Listen(toggle_shoucangdu->onValueChanged, &HeroHandbookWindow::OnToggleChange);
    if (const Handle<HeroHandbookManager> handbook = Handbook()) {
        Listen(handbook->onHeroMake, &HeroHandbookWindow::OnHeroMake);
    }
}

void HeroHandbookWindow::ShowUI(CountryType type) {
    SetType(type);
    heroLayout->SetCountry(type);
    // Grade order is the default at each opening. The toggle is set silently because a
    // notification would run UpdateShowView, which is called next anyway.
    toggle_pinzhi->SetOnWithoutNotify(true);
    UpdateShowView();
    ShowAdd();
    ShowAward();
}

void HeroHandbookWindow::SetType(CountryType type) {
    // An unchanged country returns without reloading its list. OnHeroMake, which needs new data
    // for the same country, therefore fetches the list itself instead of calling here.
    if (type == currentType) {
        return;
    }
    currentType = type;
    // Cleared first, so that without a manager the old country's heroes do not stay under the new
    // one.
    currentList_ = nullptr;
    if (const Handle<HeroHandbookManager> handbook = Handbook()) {
        handbook->GetHerosByCity(type);
        currentList_ = handbook->HeroDic.GetOr(type);
    }
    for (int i = 0; i < btnImgs.Count(); ++i) {
        const bool chosen = static_cast<int>(currentType) == i + 1;
        btnImgs[i]->SetActive(!chosen);
        if (btnImgs_eff.HasIndex(i)) {
            btnImgs_eff[i]->SetActive(chosen);
        }
    }
}

void HeroHandbookWindow::Sort(List<Ref<HeroHandbookClientData>>& list, bool byQuality) {
    // Folds several keys into one number. Each sign is -1, 0 or 1 and its weight exceeds the sum
    // of those after it, so an earlier key decides. An owned hero without fragments against an
    // unowned one with 50 gives -10000 + 1000, at most -8899 with grade and id, and comes first.
    // Swapped arguments put high grades and numbers first, while ids rise.
    const auto weigh = [byQuality](const HeroHandbookClientData& a,
                                   const HeroHandbookClientData& b) {
        const int grade = Compare(b.Config->grade, a.Config->grade);
        const int id = Compare(a.Config->id, b.Config->id);
        if (byQuality) {
            return 10 * grade + id;
        }
        const int owned = Compare(b.HeroData ? 20 : 1, a.HeroData ? 20 : 1);
        return 10000 * owned + 1000 * Compare(b.OwnNum, a.OwnNum) + 100 * grade + id;
    };
    list.Sort([&](const Ref<HeroHandbookClientData>& a, const Ref<HeroHandbookClientData>& b) {
        return weigh(*a, *b) < 0;
    });
}

void HeroHandbookWindow::Sort() {
    if (currentList_) {
        Sort(*currentList_, toggle_pinzhi->IsOn());
    }
}

void HeroHandbookWindow::UpdateShowView() {
    Sort();
    // Rounded up: 9 heroes at 4 a row give (9 + 3) / 4 = 3 lines.
    const int lines = (currentList().Count() + mItemCountPerRow - 1) / mItemCountPerRow;
    if (!isInit) {
        listview->Show(lines, {this, &HeroHandbookWindow::OnGetItemByIndex});
        isInit = true;
    } else {
        // The list is emptied first, so that the lines are built again even when their number has
        // not changed.
        listview->SetCount(0, true);
        listview->SetCount(lines, true);
    }
    // Runs after the rows are in place, since ShowEffect takes the cells' current positions as
    // their targets.
    for (const Handle<ListRow>& row : listview->ShownRows()) {
        if (const Handle<HeroHandbookLineItem> line =
                row->node()->GetComponent<HeroHandbookLineItem>()) {
            line->ShowEffect();
        }
    }
}

Handle<ListRow> HeroHandbookWindow::OnGetItemByIndex(Handle<RecyclingList> list, int index) {
    if (index < 0) {
        return nullptr;
    }
    const Handle<ListRow> row = list->TakeRow("LineItem");
    const Handle<HeroHandbookLineItem> line = row->node()->GetComponent<HeroHandbookLineItem>();
    if (!line->inited) {
        line->Init(mItemCountPerRow);
    }
    for (int s = 0; s < line->mItemList.Count(); ++s) {
        const int at = index * mItemCountPerRow + s;
        const Handle<HeroHandbookItem>& cell = line->mItemList[s];
        const Ref<HeroHandbookClientData> entry = currentList().GetOr(at);
        if (entry) {
            cell->SetItemData(entry, at);
        }
        cell->node()->SetActive(entry != nullptr);
    }
    return row;
}

void HeroHandbookWindow::OnToggleChange(bool /*on*/) { UpdateShowView(); }

Task<> HeroHandbookWindow::OnHeroMake() {
    const Handle<HeroHandbookManager> handbook = Handbook();
    if (!handbook) {
        co_return;
    }
    const Handle<HeroHandbookWindow> self = this;
    co_await handbook->Send_CS_HeroShowPanel();
    if (!self) {
        co_return;
    }
    // Uses the country of this moment, which may differ from the one shown when the request went
    // out.
    handbook->GetHerosByCity(currentType);
    currentList_ = handbook->HeroDic.GetOr(currentType);
    UpdateShowView();
    ShowAdd();
    ShowAward();
}

Task<> HeroHandbookWindow::OnAnimationCall(CountryType type) {
    // The country and its button art change at once; the lists and boxes follow when the panels
    // have landed.
    SetType(type);
    const Handle<HeroHandbookWindow> self = this;
    co_await ShowLayoutEff();
    if (!self) {
        co_return;
    }
    UpdateShowView();
    ShowAdd();
    ShowAward();
}

// Hides the contents, sends the panels off and flies them back to the places noted in OnAwake. The
// three flights start together and last 0.2 s each, so waiting for one covers all; the views come
// back before OnAnimationCall refills them.
Task<> HeroHandbookWindow::ShowLayoutEff() {
    rect_topleft->SetAnchoredPosition(TopLeftAway);
    rect_topright->SetAnchoredPosition(TopRightAway);
    rect_bottom->SetAnchoredPosition(BottomAway);
    obj_View1->SetActive(false);
    obj_View2->SetActive(false);
    ResetAward();
    co_await Wait::NextFrame(this);
    Tweens::AnchoredMove(rect_topleft, anchorPos_TL, PanelTime);
    Tweens::AnchoredMove(rect_topright, anchorPos_TR, PanelTime);
    co_await Tweens::AnchoredMove(rect_bottom, anchorPos_B, PanelTime);
    obj_View1->SetActive(true);
    obj_View2->SetActive(true);
}

void HeroHandbookWindow::OnClose() { FinishWindow(); }

void HeroHandbookWindow::FinishWindow() {
    // Without this, SetType would take the same country for unchanged at the next opening and skip
    // the load.
    currentType = CountryType::NONE;
    heroLayout->ResetViewPos();
    WindowBase::FinishWindow();
}

// --- bonuses and rewards ---------------------------------------------------------------------

void HeroHandbookWindow::ShowAdd() {
    showList_ = nullptr;
    if (const Handle<HeroHandbookManager> handbook = Handbook()) {
        handbook->GetAddListByCity(currentType);
        showList_ = handbook->AddDic.GetOr(currentType);
    }
    if (!addInit) {
        addListview->Show(showList().Count(), {this, &HeroHandbookWindow::OnGetItemByIndex_Add});
        addInit = true;
    } else {
        addListview->SetCount(0, true);
        addListview->SetCount(showList().Count(), true);
    }
    UIUtils::TweenScaleGridItem(addListview, false);
}

Handle<ListRow> HeroHandbookWindow::OnGetItemByIndex_Add(Handle<RecyclingList> list, int index) {
    if (index < 0 || !showList().HasIndex(index)) {
        return nullptr;
    }
    const Handle<ListRow> row = list->TakeRow("AddItem");
    row->node()->GetComponent<HeroHandbookAddItem>()->SetItemData(showList()[index], index);
    return row;
}

void HeroHandbookWindow::ShowAward() {
    // Hidden boxes are free ones to GetAwardIns, so hiding them here returns them for the loop
    // below.
    for (const Handle<HeroHandbookAward>& box : awardInsList_) {
        box->node()->SetActive(false);
    }
    const int owned = currentList().Count(
        [](const Ref<HeroHandbookClientData>& entry) { return entry->HeroData != nullptr; });
    const int total = currentList().Count();
    awardNum->SetText(std::to_string(owned));
    // A country without heroes shows an empty bar, its boxes at the start.
    img_progress->SetFillAmount(total > 0 ? static_cast<float>(owned) / static_cast<float>(total)
                                          : 0);
    Layout::ForceRebuild(*rect_layout);
    const float width = rect_layout->Size().x;
    for (const Ref<HeroShowRewardDefine>& row : TabtoyLoader::Config().HeroShowReward) {
        if (row->type != static_cast<int>(currentType)) {
            continue;
        }
        // Box and fill use the same total, so they line up: for 5 of 20 heroes on a bar 600 wide,
        // t is 0.25 and the box lands at -300 + 150 = -150. A number above the total is held at
        // the right end.
        const float t =
            total > 0
                ? std::clamp(static_cast<float>(row->num) / static_cast<float>(total), 0.0F, 1.0F)
                : 0;
        GetAwardIns()->SetState(row, -width / 2 + width * t, 0);
    }
}

Handle<HeroHandbookAward> HeroHandbookWindow::GetAwardIns() {
    // ActiveSelf looks at the box's own flag, so boxes under a hidden parent still count as taken.
    Handle<HeroHandbookAward> box = awardInsList_.Find(
        [](const Handle<HeroHandbookAward>& entry) { return !entry->node()->ActiveSelf(); });
    if (!box) {
        box = Instantiate(award, award->node()->Parent());
        box->node()->name = "box";
        box->node()->SetLocalScale(1);
        box->node()->SetLocalPosition(Vector3());
        awardInsList_.Add(box);
    }
    // Marks the box as taken; the next call would otherwise hand out the same one.
    box->node()->SetActive(true);
    return box;
}

void HeroHandbookWindow::ResetAward() {
    awardNum->SetText("");
    for (const Handle<HeroHandbookAward>& box : awardInsList_) {
        box->node()->SetActive(false);
    }
}

}  // namespace r47
