/*
 * Runs the pages of the rank fight and a separate label with an activity's remaining time. For a
 * page, OnAddPage notes the code, WaitForShow finds its table row and awaits the panel, and Show
 * draws the banner, the places and the lord's standing. Update then recomputes the time left, and
 * OnTimeChange closes the page when it runs out by calling Show without a panel. The buttons work
 * from the row and the panel kept along the way, so those must be set before they can do anything.
 */
#include "game/pvp/arena/windows/rank_activity_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/rank_fight_obj.h"
#include "config/table_lookups.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "core/date_time_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/scroll_view.h"
#include "game/common/activity/activity_manager.h"
#include "game/common/faces/items.h"
#include "game/common/heroes/hero_head.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/jumps.h"
#include "game/pvp/arena/ranking/ranking_manager.h"
#include "texts/pvp_arena.h"
#include "texts/ui_utils.h"
#include "ui/pages/tab_page_hub.h"
#include "ui/utils/icons.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {

R47_COMPONENT(RankActivityWindow, CommonTabPageWindow);
R47_COMPONENT(RankActivityViewItem, Component,
              Fields(IndexTxt, ThreeOderObgs, NameTxt, HeadIcon, RankTxt, HeroIcon, HeroBg,
                     HeroName, HeroFightTxt, Items, EmptyObjs, NotEmptyObjs));
R47_COMPONENT(RankActivityView, Component,
              Fields(OpenItems, NotOpenItems, ScrollView, TittleTxt, MyIndexTxt, TimeTxt, GotoTxt,
                     BanerImgBg, BanerImgFront, BanerImgFrontLeft, ItemMod),
              Methods(OnMyRewardBtn, OnGotoBtn));
R47_COMPONENT(RankActivityTime, Component, Fields(activityId, timeTxt));

namespace {

// 24 hours of 3600 seconds of 1000 milliseconds.
constexpr std::int64_t DayMilliseconds = 86'400'000;

Ref<Sprite> UISprite(const std::string& name) {
    // The catalogue is asked for the asset only after it confirms the name; an empty or unknown
    // name gives a null sprite.
    return !name.empty() && AC_UI::IsIn_AC_UI(name) ? AC_UI::GetAssetFromUI<Sprite>(name) : nullptr;
}

// Grey, in the mark-up of the page's texts.
std::string Grey(int value) { return Format("<color=#c5c5c5>{0}</color>", value); }

}  // namespace

void RankActivityWindow::OpenWindowByType(int rankType) {
    const Ref<RankFightDefine> row =
        TabtoyLoader::Config().RankFight.Find([&](const Ref<RankFightDefine>& each) {
            // nameId doubles as the page code that WaitForShow looks up, so a row without a
            // positive one cannot be opened as a page.
            return each->ranktype == rankType && each->nameId > 0;
        });
    if (!row) {
        UIUtils::SimpleTips(Localized(Texts::RankFightNoPage));
        return;
    }
    TabPageHub::Open(row->nameId);
}

// A place

void RankActivityViewItem::Show(const Ref<wire::RankFightStruct>& data, int type) {
    IndexTxt->SetText(UIUtils::CountText(data->index));
    // The first three places carry a mark instead of a number: place 2 switches on the second mark
    // and hides the label, place 4 shows the label and none of the first three marks.
    IndexTxt->SetActive(data->index > 3);
    for (int k = 0; k < ThreeOderObgs.Count(); ++k) {
        ThreeOderObgs[k]->SetActive(data->index == k + 1);
    }
    // A place without a name is vacant, as are those that Places adds; its rewards are still
    // listed below.
    const bool empty = data->name.empty();
    for (const Handle<Node>& shown : EmptyObjs) {
        shown->SetActive(empty);
    }
    for (const Handle<Node>& shown : NotEmptyObjs) {
        shown->SetActive(!empty);
    }
    if (!empty) {
        const bool hero = type == RankActivityView::HeroType;
        if (hero) {
            // For heroes arg2 holds the hero id as text and arg1 the value ranked. An id that does
            // not parse leaves the name blank and the head empty.
            const std::optional<int> heroId = TryParseInt(data->arg2);
            const Ref<HeroDefine> row =
                heroId ? TabtoyLoaderExtension::ToHeroDefine.Find(*heroId) : nullptr;
            HeroHead::ShowOrEmpty(HeroBg, HeroIcon, row);
            HeroName->SetText(row ? ColorUtils::withColor(Localized(row->nameId), row->grade) : "");
            HeroFightTxt->SetText(data->arg1);
        }
        RankTxt->SetText(data->arg1);
        // The parent node is switched, so everything placed beside the hero's name appears and
        // vanishes with it.
        HeroName->node()->Parent()->SetActive(hero);
        HeadIcon->SetSprite(UIUtils::GetIconByString(data->avatar));
        RankTxt->SetActive(!hero);
        NameTxt->SetText(data->name);
    }
    // Items are reused from the pool, so every cell is hidden first; otherwise rewards of the
    // place shown before could remain.
    for (const Handle<ItemShowView>& cell : Items) {
        cell->SetActive(false);
    }
    const Ref<RankFightObj> rewards = TabtoyLoaderExtension::ToRankFightObjDefine(type);
    if (!rewards) {
        Log::Error("rankfight配置有问题,rankType:{0}", type);
        return;
    }
    const List<IntPair> pairs = rewards->GetReward(data->index);
    // Bounded by both lists: with 5 rewards and 4 cells the first 4 are shown, with 2 rewards the
    // other cells stay hidden.
    for (int i = 0; i < pairs.Count() && i < Items.Count(); ++i) {
        Items[i]->SetActive(true);
        RewardRow::Show(*Items[i], pairs[i]);
    }
}

// The page

const List<Ref<RankFightDefine>>& RankActivityView::GetRanks() {
    struct Ranks {
        std::optional<List<Ref<RankFightDefine>>> rows;
    };
    Ranks& ranks = AppState<Ranks>();
    // The rows are filtered on the first call and kept in the application's state; later calls
    // return the same list without testing the texts again.
    if (!ranks.rows) {
        ranks.rows = TabtoyLoader::Config().RankFight.Where([](const Ref<RankFightDefine>& row) {
            return LanguageManager::HasText(row->nameId) && !Localized(row->nameId).empty();
        });
    }
    return *ranks.rows;
}

List<Ref<wire::RankFightStruct>> RankActivityView::Places(const wire::SC_GetRankFightPanel& mes) {
    List<Ref<wire::RankFightStruct>> places =
        mes.infos.Where([](const Ref<wire::RankFightStruct>& place) { return place != nullptr; });
    if (places.Count() < LeastPlaces) {
        // Vacant numbers carry on from the count: 7 places are followed by 8, 9 and 10. This
        // relies on the server numbering its places from 1 without gaps.
        for (int index = places.Count() + 1; index <= LeastPlaces; ++index) {
            places.Add(Share(wire::RankFightStruct{.index = index}));
        }
    }
    places.SortBy([](const Ref<wire::RankFightStruct>& place) { return place->index; });
    return places;
}

void RankActivityView::OnAddPage(int pageCode, const Any&) { _pageCode = pageCode; }

Task<bool> RankActivityView::WaitForShow() {
    const Ref<RankFightDefine> row = GetRanks().Find(
        [&](const Ref<RankFightDefine>& each) { return each->nameId == _pageCode; });
    _rank = row;
    _rankType = row ? row->ranktype : 0;
    const Ref<wire::SC_GetRankFightPanel> reply =
        co_await Manager<RankingManager>().GetRankFightPanel(_rankType);
    // A missing reply is still passed on, so the page is drawn as closed; without a table row
    // there is nothing to draw.
    if (_rank) {
        Show(reply, _rank);
    }
    co_return true;
}

void RankActivityView::Show(Ref<wire::SC_GetRankFightPanel> mes, Ref<RankFightDefine> rank) {
    // The panel's time is the number of seconds left, so 0 or less means closed.
    open_ = mes && mes->time > 0;
    for (const Handle<Node>& shown : OpenItems) {
        shown->SetActive(open_);
    }
    for (const Handle<Node>& shown : NotOpenItems) {
        shown->SetActive(!open_);
    }
    BanerImgBg->SetSprite(UISprite(rank->bannerImgName));
    BanerImgFront->SetSprite(UISprite(rank->bannerTxtImgName));
    if (rank->bannerTxtImgName2.empty()) {
        BanerImgFrontLeft->SetColor({0, 0, 0, 0});
    } else {
        // The colour is restored because an earlier Show may have made the image transparent for
        // want of a second banner text.
        BanerImgFrontLeft->SetColor({1, 1, 1, 1});
        BanerImgFrontLeft->SetSprite(UISprite(rank->bannerTxtImgName2));
        BanerImgFrontLeft->SetNativeSize();
    }
    // Sized after the sprite is set, since the native size is that of the sprite.
    BanerImgFront->SetNativeSize();
    // The closed page ends here and keeps the earlier _mes, so the lord can still look up his
    // reward after the time has run out.
    if (!mes) {
        return;
    }
    _mes = mes;
    // The panel gives a duration, so the moment of its arrival is kept to measure against.
    _mesGetTime = DateTimeUtils::NowDateTimestampInSec();
    TittleTxt->SetText(Localized(rank->titleNameId));
    // The pool is made once from the template, which is then hidden so that it does not stand in
    // the list as a place.
    if (!_pool) {
        _pool.emplace(ItemMod);
        ItemMod->SetActive(false);
    }
    _pool->RecycleAll();
    const Vector3 position = ScrollView->content->LocalPosition();
    // Back to the top of the list; only the vertical position is reset.
    ScrollView->content->SetLocalPosition({position.x, 0, position.z});
    for (const Ref<wire::RankFightStruct>& place : Places(*mes)) {
        _pool->Get(true)->Show(place, mes->rankType);
    }
    if (mes->myIndex < 0) {
        const Ref<RankFightObj> rewards =
            TabtoyLoaderExtension::ToRankFightObjDefine(mes->rankType);
        MyIndexTxt->SetText(Format(Localized(Texts::RankFightUnranked),
                                   Grey(rewards ? rewards->GetMaxIndex() : 0)));
    } else {
        MyIndexTxt->SetText(Grey(mes->myIndex));
    }
    GotoTxt->SetText(Localized(rank->gotoNameId));
    // A new property drops the listener of an earlier Show, which would otherwise be called twice.
    // OnTimeChange runs from inside this property, and its call of Show returns before reaching
    // this line, so the property is not destroyed under its own callback.
    _timeCountDown.emplace();
    _timeCountDown->OnValueChanged.Add(this, &RankActivityView::OnTimeChange);
    UpdateTime();
}

void RankActivityView::Update() {
    if (_mes) {
        UpdateTime();
    }
}

void RankActivityView::UpdateTime() {
    const double left = _mesGetTime + _mes->time - DateTimeUtils::NowDateTimestampInSec();
    // Fractions are cut off: a panel received at 1000 with 90 seconds left gives 59.6 at 1030.4,
    // shown as 59. From below 1 second the value is 0, and the page closes.
    _timeCountDown->SetValue(static_cast<int>(std::trunc(left)));
}

void RankActivityView::OnTimeChange(int oldValue, int newValue) {
    // A long frame may step over 0: the contest closes as the time runs out, however far it went.
    if (oldValue > 0 && newValue <= 0) {
        Show(nullptr, _rank);
    }
    // The value goes on falling below 0 after the close, since Update keeps running; the label
    // stays at 0.
    TimeTxt->SetText(UIUtils::ToTimespanFormatStr(std::max(newValue, 0), false));
}

void RankActivityView::OnMyRewardBtn() {
    const Ref<RankFightObj> rewards =
        _rankType != 0 ? TabtoyLoaderExtension::ToRankFightObjDefine(_rankType) : nullptr;
    // Only places from 1 to the last rewarded one pass: if that is 100, place 100 opens the
    // rewards and 101 gets the tip.
    if (!_mes || !rewards || _mes->myIndex <= 0 || _mes->myIndex > rewards->GetMaxIndex()) {
        UIUtils::SimpleTips(Localized(Texts::RankFightNoReward));
        return;
    }
    UIUtils::OpenRewardView(rewards->GetReward(_mes->myIndex), nullptr, false, true,
                            Localized(Texts::RankFightMyReward));
}

void RankActivityView::OnGotoBtn() {
    if (!_rank) {
        return;
    }
    // The command is a comma-separated list, so "a,b" is handed over as the two texts "a" and "b".
    Jumps::Open("QuestsQuickOpen", {.texts = Split(_rank->gotoCmd, ',')});
}

// The time left of an activity

void RankActivityTime::OnEnable() {
    const Handle<ActivityManager> activities = FindManager<ActivityManager>();
    const Ref<ActivityInstance> activity = activities ? activities->Find(activityId) : nullptr;
    // Checked only when the label is enabled; an activity that opens later shows up at the next
    // enabling.
    const bool open = activity && activities->IsActivityOpen(activityId);
    timeTxt->SetActive(open);
    if (!open) {
        return;
    }
    const Handle<UITextTime> clock = timeTxt->node()->GetOrAddComponent<UITextTime>();
    // The countdown aims one day before the activity's end: with 3 days to the end it shows 2, and
    // for the whole last day it reads as ended.
    clock->SetTimeWithTarMilliTimestamp(
        activity->infoData->bigEndTime - DayMilliseconds,
        {this, [this](std::int64_t remaining) {
             const int seconds = UIUtils::SecondsToShow(remaining);
             timeTxt->SetText(seconds < 1 ? Localized(Texts::EventEnded)
                                          : UIUtils::ToTimespanFormatStrWithNoMinute(seconds));
         }});
}

}  // namespace r47
