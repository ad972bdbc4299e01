/*
 * Draws one post of the ladder at a time from the panel the server sends. Show and Refetch store
 * the panel with its progress list and hand over to ShowOfficial, which picks the post and its two
 * neighbours, then redraws conditions, salary and functions. The arrows go back through
 * ShowOfficial without asking the server, while a pushed progress list redraws just the bonuses,
 * conditions and promotion state. Those steps read define, defineRight, isCurrent and
 * isNextDynamic, so ShowOfficial must set them first. Tasks hold a handle to the window and test
 * it after a wait, since the window may be gone by then.
 */
#include "game/court/windows/official_window.h"

#include "app/language_manager.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "core/timer.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "game/common/court/official_posts.h"
#include "game/common/faces/court.h"
#include "game/common/items/item_cells.h"
#include "game/common/player/player_manager.h"
#include "game/common/player/ui_sprite.h"
#include "game/court/official_manager.h"
#include "game/court/windows/court_state_group.h"
#include "game/court/windows/official_list_window.h"
#include "game/court/windows/official_rows.h"
#include "texts/court.h"
#include "texts/items.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/bonuses.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/realm_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/help_panels.h"

namespace r47 {

R47_COMPONENT(OfficialWindow, WindowBase,
              Fields(iconImage, iconImageLeft, iconImageRight, nameTxt, officialListBtn, buffGrid,
                     conditionGrid, salaryGrid, btnSelect, salaryBtn, officialBtn, upBtnSelect,
                     topPanelSelect, leftBtn, rightBtn, conName, progress, rightToggle,
                     conditionObj, funcObj, newFuncGrid, gotFuncGrid, newFuncNoObj, gotFuncNoObj,
                     timeTxt, dynamicHelpBtn, officialWinObj, officialWinObjKorean,
                     officialWinObjViet),
              Methods(OnSalaryClick, OnOfficialClick, OnListClick, OnLeftClick, OnRightClick,
                      OnRightMenuSelect, OnDynamicHelpCLicked));

namespace {

constexpr int UpperConditions = 1;
constexpr int UpperTop = 2;
constexpr int UpperNoPromotion = 4;
constexpr int PromotionOpen = 1;
constexpr int PromotionNotYet = 2;
constexpr int SalaryToCollect = 1;
constexpr int SalaryCollected = 2;
// Compared with the max column of a post, not with a post id.
constexpr int NoPromotionPost = 2;
constexpr float SalaryCellScale = 0.8F;

OfficialManager& Officials() { return Manager<OfficialManager>(); }

// Gives -1, 0 or 1, so a caller can weight the result by 10 or 100 without one key spilling into
// another. It also takes bools: false against true gives -1.
int Compare(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

Ref<wire::GuanZhiTargetInfo> EntryOf(const List<Ref<wire::GuanZhiTargetInfo>>& list, int id) {
    return list.Find([&](const Ref<wire::GuanZhiTargetInfo>& entry) { return entry->id == id; });
}

int NumOf(const List<Ref<wire::DongTaiGuanData>>& cities, int cityType) {
    const Ref<wire::DongTaiGuanData> entry = cities.Find(
        [&](const Ref<wire::DongTaiGuanData>& city) { return city->cityType == cityType; });
    return entry ? entry->num : 0;
}

int TrueGuanzhi() {
    const Ref<wire::PlayerData> lord = Manager<PlayerManager>().mPlayerData();
    return lord ? lord->trueGuanzhi : 0;
}

}  // namespace

void OfficialWindow::DoEnable() {
    Listen(Officials().OnOfficalConChange, &OfficialWindow::OnConditionsPushed);
    Listen(Officials().OnOfficalPanelChange, &OfficialWindow::Refresh);
    Listen(rightToggle->OnSelect, &OfficialWindow::OnRightMenuSelect);
    if (!dynamicTimer_) {
        dynamicTimer_ = Timer::EndlessRepeat(1, {WhileEnabled(), [this] { RefreshTime(); }});
    }
}

void OfficialWindow::DoDisable() {
    TimerExtension::TryKill(dynamicTimer_);
    dynamicTimer_ = nullptr;
}

void OfficialWindow::DoReactive() { Refetch(); }

void OfficialWindow::DynamicCall(const List<std::string>&) { FetchAndShow(); }

Task<> OfficialWindow::FetchAndShow() {
    const Handle<OfficialWindow> self = this;
    const Ref<wire::SC_GuanZhiPanel> panel = co_await Officials().GetOfficalPanel();
    if (!self) {
        co_return;
    }
    if (!panel || !panel->info) {
        UIUtils::SimpleTips(Localized(Texts::PanelUnavailable));
        co_return;
    }
    self->Show(panel, -1);
}

bool OfficialWindow::IsDynamyc(int guanzhiId) {
    return OfficialManager::IsDynamicOfficial(guanzhiId);
}

// Takes a whole new panel; a null one changes nothing. The progress list and the ladder ids are
// stored before ShowOfficial runs, because it returns at once on an empty ladder and passes
// conditions_ on.
void OfficialWindow::Show(Ref<wire::SC_GuanZhiPanel> panel, int defaultOpenLv) {
    if (!panel || !panel->info) {
        return;
    }
    dynamicHelpBtn->node()->SetActive(false);
    timeTxt->node()->SetActive(false);
    officialPanel = panel;
    officialData = panel->info;
    conditions_ = officialData->targetInfo;
    define = TabtoyLoaderExtension::ToGuanZhiDefine.Find(officialData->id);
    maxId = OfficialPosts::TopId();
    ids = OfficialPosts::LadderIds();
    ShowOfficial(defaultOpenLv == -1 ? officialData->id : defaultOpenLv);
    rightToggle->Select(0);
}

int OfficialWindow::IndexOf(int official) const {
    for (int i = 0; i < ids.Count(); ++i) {
        if (ids[i] == official) {
            return i;
        }
    }
    return -1;
}

// Makes the ladder a ring for the arrows: with 12 posts, -1 becomes 11 and 12 becomes 0. An empty
// ladder has no valid index, which ShowOfficial rules out before calling.
int OfficialWindow::Wrap(int index) const {
    if (index < 0) {
        return ids.Count() - 1;
    }
    return index >= ids.Count() ? 0 : index;
}

void OfficialWindow::ShowOfficial(int official) {
    if (!officialData || ids.IsEmpty()) {
        return;
    }
    // A post off the ladder, such as one that a queue names wrongly, shows the player's own.
    if (IndexOf(official) < 0) {
        // The first rung is the last resort, for a player whose own post is off the ladder too.
        official = IndexOf(officialData->id) >= 0 ? officialData->id : ids[0];
    }
    // Negative for a post below the one held, 0 for the one held, positive above it: with post 7
    // held, showing 9 gives 1. The salary button and canUp both need 0.
    isCurrent = Compare(official, officialData->id);
    define = TabtoyLoaderExtension::ToGuanZhiDefine.Find(official);
    if (!define) {
        return;
    }
    const int p = IndexOf(official);
    defineLeft = TabtoyLoaderExtension::ToGuanZhiDefine.Find(ids[Wrap(p - 1)]);
    defineRight = TabtoyLoaderExtension::ToGuanZhiDefine.Find(ids[Wrap(p + 1)]);
    // Decided by the neighbour on the right, not by the post shown. The null test here is what
    // lets SetDynamicConditions use defineRight unchecked.
    isNextDynamic = defineRight && defineRight->type == OfficialPosts::DynamicPost;
    dynamicHelpBtn->node()->SetActive(isNextDynamic);
    timeTxt->node()->SetActive(isNextDynamic);
    if (isNextDynamic) {
        upBtnSelect->Set(0);
    }
    leftBtn->node()->SetActive(defineLeft != nullptr);
    iconImageLeft->node()->SetActive(defineLeft != nullptr);
    rightBtn->node()->SetActive(defineRight != nullptr);
    iconImageRight->node()->SetActive(defineRight != nullptr);
    if (defineLeft) {
        PlayerUi::ShowSprite(iconImageLeft, defineLeft->icon);
    }
    if (defineRight) {
        PlayerUi::ShowSprite(iconImageRight, defineRight->icon);
    }
    PlayerUi::ShowSprite(iconImage, define->icon);
    nameTxt->SetText(OfficialPosts::ColoredName(define->id));

    SetConditionOrUp(conditions_);

    salaryRows_.Begin(salaryGrid);
    for (const IntPair& item : UIUtils::ToFixedDropItemsList(define->salary)) {
        const Handle<ItemIconAndBack> cell = salaryRows_.Take();
        cell->ShowData(item.x, item.y);
        cell->node()->SetLocalScale(SalaryCellScale);
    }
    salaryRows_.End();
    btnSelect->node()->SetActive(isCurrent == 0);
    btnSelect->Set(officialData->reward == 1 ? SalaryCollected : SalaryToCollect);
    ShowOfficialFunc(define);
}

// Redraws the post on screen without jumping to the player's own, as Refresh would. The list is
// kept because later paging passes conditions_ on again.
void OfficialWindow::OnConditionsPushed(const List<Ref<wire::GuanZhiTargetInfo>>& datas) {
    // The push is the whole progress of the post held: it stands until the next panel.
    conditions_ = datas;
    SetConditionOrUp(conditions_);
}

// A push can come before the first panel, hence the guard. The first case that fits wins: the top
// post, then a held post without promotion, then the conditions. Each of them sets the promotion
// button, so it does not keep the state of the post shown before.
void OfficialWindow::SetConditionOrUp(const List<Ref<wire::GuanZhiTargetInfo>>& datas) {
    if (!define || !officialData) {
        return;
    }
    SetBuffs();
    if (define->id == maxId) {
        topPanelSelect->Set(UpperTop);
        upBtnSelect->Set(0);
        return;
    }
    if (define->max == NoPromotionPost && isCurrent == 0) {
        topPanelSelect->Set(UpperNoPromotion);
        upBtnSelect->Set(0);
        return;
    }
    topPanelSelect->Set(UpperConditions);
    costList = OfficialPosts::IntPairs(define->cost, '|');
    // Three things must hold: the post shown is the one held, no progress entry is in state 0, and
    // each cost is covered by stock. Holding 29 of an item that costs 30 gives false. An empty
    // cost list passes.
    canUp = isCurrent == 0 && !datas.Exists([](const Ref<wire::GuanZhiTargetInfo>& entry) {
        return entry->state == 0;
    }) && costList.All([](const IntPair& cost) {
        return UIUtils::GetItemNumByConfigId(cost.x) >= cost.y;
    });
    if (isNextDynamic) {
        SetDynamicConditions();
        upBtnSelect->Set(0);
        return;
    }
    SetConditions(datas);
    upBtnSelect->Set(canUp ? PromotionOpen : PromotionNotYet);
    upBtnSelect->node()->SetActive(define->max != NoPromotionPost);
}

void OfficialWindow::SetConditions(const List<Ref<wire::GuanZhiTargetInfo>>& datas) {
    List<int> targets = OfficialPosts::Ids(define->targets);
    // Those without progress first, then those not met, each group by id.
    targets.Sort([&](int x, int y) {
        const Ref<wire::GuanZhiTargetInfo> a = EntryOf(datas, x);
        const Ref<wire::GuanZhiTargetInfo> b = EntryOf(datas, y);
        // The weights rank the keys: a missing entry weighs 100, the state 10, the id 1. Two
        // entries with states 0 and 1 and ids 12 and 5 give -10 + 1 = -9, so 12 comes first in
        // spite of its higher id.
        int key = 100 * Compare(a != nullptr, b != nullptr);
        if (a && b) {
            key += 10 * Compare(a->state, b->state);
        }
        return key + Compare(x, y);
    });
    // A positive extraId stands in for the post held here, unlike in isCurrent. With id 10 and
    // extraId 14, showing post 10 gives isCurrent 0 but level -1.
    const int reference = officialData->extraId >= 1 ? officialData->extraId : officialData->id;
    const int level = Compare(define->id, reference);
    int done = 0;
    conditionRows_.Begin(conditionGrid);
    for (const int id : targets) {
        Ref<wire::GuanZhiTargetInfo> entry = EntryOf(datas, id);
        // The panel's king list is a second source of progress. It is asked after the sort, so a
        // target found just there keeps its place among those without progress.
        if (!entry && officialPanel) {
            entry = EntryOf(officialPanel->king, id);
        }
        if (conditionRows_.Take()->Show(id, entry, level)) {
            ++done;
        }
    }
    // Costs follow the targets and count like them: 3 targets and 2 costs with 4 met read 4/5.
    for (const IntPair& cost : costList) {
        if (conditionRows_.Take()->ShowItem(cost.x, cost.y, level)) {
            ++done;
        }
    }
    conditionRows_.End();
    SetTitle(done, targets.Count() + costList.Count());
}

// The needs come from the post on the right, the counts from the standing in the panel. If the
// panel has none, an empty one stands in and the city counts are 0.
void OfficialWindow::SetDynamicConditions() {
    RefreshTime();
    const List<IntPair> guild = OfficialPosts::IntPairs(defineRight->dtGct);
    const List<IntPair> player = OfficialPosts::IntPairs(defineRight->dtPct);
    const Ref<wire::DongTaiGuanInfo> standing = officialPanel && officialPanel->dongtai
                                                    ? officialPanel->dongtai
                                                    : Share(wire::DongTaiGuanInfo{});
    int done = 0;
    conditionRows_.Begin(conditionGrid);
    const auto row = [&](const std::string& text, int held, int need, bool counted) {
        const Handle<OfficialConditionItem> item = conditionRows_.Take();
        item->node()->SetActive(true);
        item->define = nullptr;
        item->IsItem = false;
        item->SetContent(text);
        const bool met = held >= need;
        item->stateSelect->Set(met ? 2 : 0);
        item->SetNum(false, held, need);
        item->SetGoBtn(true);
        if (met && counted) {
            ++done;
        }
    };
    for (const IntPair& pair : guild) {
        row(Localized(Texts::OfficialGuildCities, pair.y, UIUtils::GetCityTypeByInt(pair.x)),
            NumOf(standing->gangCity, pair.x), pair.y, true);
    }
    for (const IntPair& pair : player) {
        row(Localized(Texts::OfficialPlayerCities, pair.y, UIUtils::GetCityTypeByInt(pair.x)),
            NumOf(standing->playerCity, pair.x), pair.y, true);
    }
    row(Localized(Texts::OfficialWeekKills, defineRight->dtKillnum), standing->weekKillNum,
        defineRight->dtKillnum, true);
    // The post requirement gets its own row but stays out of the tally: 2 guild pairs, 1 player
    // pair and the week's kills make a total of 4 over 5 rows.
    const bool marshal = TrueGuanzhi() >= OfficialPosts::DynamicNeedsPost;
    const Handle<OfficialConditionItem> last = conditionRows_.Take();
    last->node()->SetActive(true);
    last->define = nullptr;
    last->SetContent(Localized(Texts::OfficialNeedMarshal));
    last->stateSelect->Set(marshal ? 2 : 1);
    last->SetNum(false, marshal ? 1 : 0, 1);
    last->SetGoBtn(true);
    conditionRows_.End();
    SetTitle(done, guild.Count() + player.Count() + 1);
}

// The title depends on max: NoPromotionPost names the post shown, a value below 1 names the next
// on the ladder, and other values leave the title alone. The tally is written in each case.
void OfficialWindow::SetTitle(int done, int total) {
    if (define->max == NoPromotionPost) {
        conName->SetText(
            Localized(Texts::OfficialConditionsFor, OfficialPosts::ColoredName(define->id)));
    } else if (define->max < 1) {
        const int p = IndexOf(define->id);
        if (p >= 0 && p + 1 < ids.Count()) {
            conName->SetText(
                Localized(Texts::OfficialConditionsFor, OfficialPosts::ColoredName(ids[p + 1])));
        }
    }
    progress->SetText(Format("{0}/{1}", done, total));
}

// Joins the bonuses of the post shown with those of the post in extraId, so that a type found in
// both takes one row. With 5 of type 1 and 3 of type 2 here, and 4 of type 2 and 1 of type 3
// there, the rows read 7, 5, 1: joined ones first, then the rest of this post, then the rest of
// the extra.
void OfficialWindow::SetBuffs() {
    List<Ref<AdditiveDefine>> extra;
    if (officialData->extraId > 0) {
        if (const Ref<GuanZhiDefine> post =
                TabtoyLoaderExtension::ToGuanZhiDefine.Find(officialData->extraId)) {
            for (const int id : post->buff) {
                if (const Ref<AdditiveDefine> row =
                        TabtoyLoaderExtension::ToAdditiveDefine.Find(id)) {
                    extra.Add(row);
                }
            }
        }
    }
    List<Ref<AdditiveDefine>> normal;
    for (const int id : define->buff) {
        if (const Ref<AdditiveDefine> row = TabtoyLoaderExtension::ToAdditiveDefine.Find(id)) {
            normal.Add(row);
        }
    }
    List<IntPair> shown;
    // Runs from the back, so removing entry i does not shift those still to be visited. The break
    // matters too: after the removal i no longer belongs to this bonus, and a second match would
    // add it twice.
    for (int i = extra.Count() - 1; i >= 0; --i) {
        const Ref<AdditiveDefine> plus = extra[i];
        for (int j = 0; j < normal.Count(); ++j) {
            if (normal[j]->type == plus->type) {
                shown.Add({normal[j]->id, normal[j]->value + plus->value});
                normal.RemoveAt(j);
                extra.RemoveAt(i);
                break;
            }
        }
    }
    for (const Ref<AdditiveDefine>& row : normal) {
        shown.Add({row->id, row->value});
    }
    for (const Ref<AdditiveDefine>& row : extra) {
        shown.Add({row->id, row->value});
    }
    buffRows_.Begin(buffGrid);
    for (const IntPair& pair : shown) {
        buffRows_.Take()->ShowData(pair);
    }
    buffRows_.End();
}

// The timer can fire before a panel has come, hence the blank. The difference is in milliseconds:
// 90500 left shows 90 seconds, and a moment already past shows 0. The clamp runs on 64 bits,
// before the narrowing to int.
void OfficialWindow::RefreshTime() {
    if (!officialPanel) {
        timeTxt->SetText("");
        return;
    }
    const std::int64_t left = officialPanel->nextChangeTime - UIUtils::ClientTimeMillisecond();
    const int seconds = static_cast<int>(std::max<std::int64_t>(0, left / 1000));
    timeTxt->SetText(
        Localized(Texts::OfficialNextChange, UIUtils::ToTimespanFormatStr(seconds, true)));
}

void OfficialWindow::ShowOfficialFunc(const Ref<GuanZhiDefine>&) {
    SetNewFuncGrid();
    SetGotFuncGrid();
}

void OfficialWindow::SetNewFuncGrid() {
    const List<Vec2<std::string, std::string>> funcs =
        OfficialPosts::StringPairs(define->unlockFunc);
    newFuncRows_.Begin(newFuncGrid);
    for (const auto& [icon, text] : funcs) {
        if (const std::optional<int> id = TryParseInt(text)) {
            newFuncRows_.Take()->ShowData(icon, *id);
        }
    }
    newFuncRows_.End();
    newFuncNoObj->SetActive(newFuncRows_.Rows().IsEmpty());
}

// The pairs run the other way round from those of SetNewFuncGrid: the bonus id first, the icon
// second. An id that is no number or has no table row gives no row, and the empty notice counts
// the rows made, not the pairs parsed.
void OfficialWindow::SetGotFuncGrid() {
    const List<Vec2<std::string, std::string>> bonuses =
        OfficialPosts::StringPairs(define->otherBuff);
    gotFuncRows_.Begin(gotFuncGrid);
    for (const auto& [additive, icon] : bonuses) {
        const std::optional<int> id = TryParseInt(additive);
        const Ref<AdditiveDefine> row =
            id ? TabtoyLoaderExtension::ToAdditiveDefine.Find(*id) : nullptr;
        if (row) {
            gotFuncRows_.Take()->ShowData(icon, LanguageManager::ToLanguage(row->descId),
                                          UIUtils::GetAdditiveValueDes(row));
        }
    }
    gotFuncRows_.End();
    gotFuncNoObj->SetActive(gotFuncRows_.Rows().IsEmpty());
}

void OfficialWindow::OnRightMenuSelect(const std::string& index) {
    conditionObj->SetActive(index == "1");
    funcObj->SetActive(index != "1");
}

void OfficialWindow::OnLeftClick() {
    if (defineLeft && define && defineLeft->id != define->id) {
        ShowOfficial(defineLeft->id);
    }
}

void OfficialWindow::OnRightClick() {
    if (defineRight && define && defineRight->id != define->id) {
        ShowOfficial(defineRight->id);
    }
}

void OfficialWindow::OnListClick() {
    if (const Handle<OfficialListWindow> window =
            UIManager::Instance().OpenWindow<OfficialListWindow>()) {
        window->Show(define);
    }
}

void OfficialWindow::OnDynamicHelpCLicked() {
    if (const Handle<TipPanelColorWindow> window =
            UIManager::Instance().OpenWindow<TipPanelColorWindow>(PopUp)) {
        window->Show(Localized(Texts::OfficialDynamicHelp),
                     Localized(Texts::OfficialDynamicHelpTitle));
    }
}

void OfficialWindow::OnSalaryClick() { CollectSalary(); }

// The tests run left to right: define before the request, the window after it. The button is
// switched to collected at once, and Refetch then settles it from the server's reward value.
Task<> OfficialWindow::CollectSalary() {
    const Handle<OfficialWindow> self = this;
    if (!define || !co_await Officials().GetOfficialSalary() || !self) {
        co_return;
    }
    UIUtils::SimpleItemTipsResList(UIUtils::ToFixedDropItemsList(self->define->salary));
    self->btnSelect->Set(SalaryCollected);
    co_await self->Refetch();
}

// Fails silently and leaves the old picture, unlike FetchAndShow. It does not reload ids or maxId,
// so Show must have filled the ladder once before this can draw.
Task<> OfficialWindow::Refetch() {
    const Handle<OfficialWindow> self = this;
    const Ref<wire::SC_GuanZhiPanel> panel = co_await Officials().GetOfficalPanel();
    if (self && panel && panel->info) {
        self->officialPanel = panel;
        self->officialData = panel->info;
        self->conditions_ = panel->info->targetInfo;
        self->ShowOfficial(panel->info->id);
    }
}

void OfficialWindow::OnOfficialClick() {
    if (!define) {
        return;
    }
    std::string cost;
    for (const IntPair& pair : OfficialPosts::IntPairs(define->cost, '|')) {
        if (const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(pair.x)) {
            cost += ColorUtils::withColor(LanguageManager::ToLanguage(item->nameId), item->grade) +
                    "x" + UIUtils::ResourceFormatByInt(pair.y) + " ";
        }
    }
    // Blank when the post costs nothing or no cost has an item row; the promotion then goes out
    // unasked.
    if (IsBlank(cost)) {
        Promote();
        return;
    }
    // The answer can come after the window has closed and the callback holds this, so WhileEnabled
    // goes with it.
    UIUtils::MsgWindowAsk(
        Localized(Texts::OfficialAskPromote, OfficialPosts::ColoredName(define->id + 1), cost),
        {WhileEnabled(), [this] { Promote(); }});
}

Handle<OfficialWinObj> OfficialWindow::Banner() const {
    switch (LanguageManager::CurLanguageType()) {
    case LanguageType::Ko:
        return officialWinObjKorean;
    case LanguageType::Vn:
        return officialWinObjViet;
    default:
        return officialWinObj;
    }
}

// The panel is fetched again after the promotion, because the banner needs the post just gained
// and define may still be the old one. A refusal or a failed fetch ends it without a banner.
Task<> OfficialWindow::Promote() {
    const Handle<OfficialWindow> self = this;
    if (!co_await Officials().UpOfficial() || !self) {
        co_return;
    }
    const Ref<wire::SC_GuanZhiPanel> panel = co_await Officials().GetOfficalPanel();
    if (!self || !panel || !panel->info) {
        co_return;
    }
    if (const Handle<OfficialWinObj> banner = self->Banner()) {
        co_await banner->Show(TabtoyLoaderExtension::ToGuanZhiDefine.Find(panel->info->id));
    }
}

void OfficialWindow::Test() {
    if (const Handle<OfficialWinObj> banner = Banner(); banner && define) {
        banner->Show(define);
    }
}

namespace {

// Fetches before opening, so that a failure leaves a tip and no empty window. A post of -1 is
// passed on, and Show turns it into the player's own.
Task<> OpenAt(int post) {
    const Ref<wire::SC_GuanZhiPanel> panel = co_await Officials().GetOfficalPanel();
    if (!panel || !panel->info) {
        UIUtils::SimpleTips(Localized(Texts::PanelUnavailable));
        co_return;
    }
    if (const Handle<OfficialWindow> window = UIManager::Instance().OpenWindow<OfficialWindow>()) {
        window->Show(panel, post);
    }
}

}  // namespace

void UIUtils::OpenOfficalWindow(int defaultOpenLv) { OpenAt(defaultOpenLv); }

}  // namespace r47
