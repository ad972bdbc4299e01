/*
 * Draws the race page from the last panel, kept in data. A panel comes either from the request in
 * WaitForShow or from a pushed message; both store it and run Refresh, which rebuilds the marks,
 * shows the one group of nodes that fits the state and draws the riders where the state has them.
 * Between panels, Update moves the background and the clock, and LateUpdate puts the marks and the
 * horse back on the track from the fractions that Refresh stored. The rows of marks, riders and
 * cheers come from pools created at first use.
 */
#include "game/fast_horse/windows/fast_horse_tab.h"

#include "app/language_manager.h"
#include "config/tables/seasonal.h"
#include "config/tabtoy_loader.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "engine/widgets/slider.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/player/player_manager.h"
#include "game/fast_horse/fast_horse_manager.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "texts/fast_horse.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {

R47_COMPONENT(FastHorseTabPlayer, Component, Fields(handBtn, nameTxt, skeleton),
              Methods(OnHandClicked));
R47_COMPONENT(FastHorseTabReward, Component, Fields(itemView, txt), Optional(buildIcon));
R47_COMPONENT(FastHorseTab, Component,
              Fields(timeTxt, distanceTxt, distanceSlider, time_H, time_m, time_s, runningHorse,
                     notStartedObj, canStartObject, startObject, toRewardObject, rewardItemView,
                     rewardTimeTxt, rewardleft, rewardRight, rewardGetItemSHowView, ThumbItem,
                     rewardItem, playerMod, loopImgs, loopImgWidth),
              Optional(activityId, loopImgSpeed),
              Methods(OnStartClick, OnRewardTimeClick, OnGetRewardClick));

namespace {

// ShowRiders also tells the lord's lane by this colour, so it must not appear among the
// LaneColors.
constexpr std::string_view OwnColor = "h";
// Taken by lane position. Lanes falls back to the first colour from the fifth lane on.
constexpr std::string_view LaneColors[] = {"c", "l", "z", "q"};
// The delay before the gallop that Cheer queues takes over again.
constexpr float CheerSeconds = 3;

// Plays an animation of the rider's skeleton, if the skeleton has it.
void Play(const Handle<SkeletonGraphic>& skeleton, const std::string& name) {
    if (skeleton && skeleton->HasAnimation(name)) {
        // Looped on track 0, so it runs on until another animation replaces it there.
        skeleton->SetAnimation(0, name, true);
    }
}

// The part of a free text of opening times in its last brackets: "Daily [20:00-20:30]".
std::string BracketedPart(const std::string& text) {
    // "Daily [20:00-20:30]" has its bracket at 6 and the closing one at 18, so 11 characters from
    // 7 are kept. With no opening bracket the text is taken from its start, with no closing one to
    // its end, so a text without brackets comes back whole.
    const std::size_t open = text.rfind('[');
    const std::size_t from = open == std::string::npos ? 0 : open + 1;
    const std::size_t close = text.find(']', from);
    return text.substr(from, close == std::string::npos ? std::string::npos : close - from);
}

// The first row holds the settings of the race. An empty table gives null, so each caller checks
// before reading.
Ref<FastHorseDefine> Settings() {
    const List<Ref<FastHorseDefine>>& rows = TabtoyLoader::Config().FastHorse;
    return rows.IsEmpty() ? nullptr : rows.First();
}

// A fraction of 0 gives the first node's position and 1 the second's; values outside that range
// are not clamped.
Vector3 AlongTrack(const Handle<Node>& from, const Handle<Node>& to, float fraction) {
    return from->Position() + (to->Position() - from->Position()) * fraction;
}

}  // namespace

// A rider.

void FastHorseTabPlayer::Show(std::int64_t id, int distance, const std::string& userName,
                              const std::string& color, bool showIcon) {
    thisColor = color;
    playerId = id;
    dis = distance;
    nameTxt->SetText(userName);
    playerName = userName;
    handBtn->SetActive(showIcon);
    // Started without waiting for it. The animation name is built after the frame's wait, from
    // thisColor as it stands then, so the colour must be set by this call.
    Gallop();
}

std::string FastHorseTabPlayer::AnimationName(int kind) const {
    return Format("knight_{0}_{1}", thisColor, kind);
}

// A frame later, once the rider's skeleton has woken.
Task<> FastHorseTabPlayer::Gallop() {
    co_await Wait::NextFrame(this);
    Play(skeleton, AnimationName(1));
}

Task<> FastHorseTabPlayer::Cheer() {
    // A cheer that does not go through ends here, with no animation and no tip.
    if (!co_await Manager<FastHorseManager>().Cheer(playerId, this)) {
        co_return;
    }
    Play(skeleton, AnimationName(2));
    if (skeleton && skeleton->HasAnimation(AnimationName(1))) {
        // The cheer loops, so without this queued gallop the rider would go on cheering.
        // AddAnimation does not pass through Play, which is why the name is checked here as well.
        skeleton->AddAnimation(0, AnimationName(1), true, CheerSeconds);
    }
    UIUtils::SimpleTips(Localized(Texts::HorseCheerSent, playerName), 0.6F, 1.2F);
}

// A reward mark.

void FastHorseTabReward::Show(const IntPair& mark, int itemId, int itemNum) {
    txt->SetText(Localized(Texts::HorseMarkDistance, mark.x));
    // An id below 1 means that there is no reward to show; Refresh passes 0 when the panel has no
    // award. Otherwise the mark multiplies the amount: 5 of an item at a mark of (300, 2) shows
    // 10.
    itemView->node()->SetActive(itemId >= 1);
    if (itemId >= 1) {
        RewardRow::Show(*itemView, {itemId, itemNum * mark.y});
    }
}

// The page.

int FastHorseTab::StateOf(const wire::SC_FastHorsePanel& panel) {
    // State 1 is decided by isStarted alone, any other state by isAward alone. An isAward of 0
    // leads to the reward page, and every other value to the waiting page.
    if (panel.state == 1) {
        return panel.isStarted == 1 ? Running : CanStart;
    }
    return panel.isAward == 0 ? ToReward : NotStarted;
}

List<IntPair> FastHorseTab::Marks() {
    const Ref<FastHorseDefine> settings = Settings();
    if (!settings) {
        return {};
    }
    // Marks at distance 0 or below are dropped. Marks and places are paired by index afterwards,
    // so the two columns of the table must stay in step once each has lost its own entries that
    // are not positive.
    return ParseExcelStringTool::GetIntVec2(settings->awardMultiple).Where([](const IntPair& mark) {
        return mark.x > 0;
    });
}

List<int> FastHorseTab::MarkPlaces() {
    const Ref<FastHorseDefine> settings = Settings();
    List<int> places;
    if (!settings) {
        return places;
    }
    for (const std::string& piece : Split(settings->awardMultipleView, ',')) {
        // A piece that is not a number counts as 0 and is dropped together with the places that
        // are not positive.
        if (const int place = TryParseInt(Trim(piece)).value_or(0); place > 0) {
            places.Add(place);
        }
    }
    return places;
}

// Straight between two marks, from distance 0 at the start; the last mark that covers the distance
// holds. A horse beyond the last mark stands on it: read by the marks alone, it would be back at
// the start, as if the horse that ran furthest had not run.
float FastHorseTab::Progress(int distance, const List<IntPair>& marks, const List<int>& places) {
    // With marks at 100 and 300 and places 20 and 60, a distance of 200 falls to the second mark:
    // 0.2 + 0.4 * 100 / 200 = 0.4. A distance of 400 is beyond the last mark and gives 0.6.
    // Without marks, lastDistance stays 0 and so does the result.
    float progress = 0;
    int lastDistance = 0;
    float lastPlace = 0;
    for (int i = 0; i < marks.Count() && i < places.Count(); ++i) {
        const float place = static_cast<float>(places[i]) / 100;
        // Passing this test means that the mark lies at least 1 beyond lastDistance, so the
        // division below cannot be by zero, even when two marks share a distance.
        if (lastDistance < distance && distance <= marks[i].x) {
            progress = lastPlace + (place - lastPlace) *
                                       static_cast<float>(distance - lastDistance) /
                                       static_cast<float>(marks[i].x - lastDistance);
        }
        lastDistance = marks[i].x;
        lastPlace = place;
    }
    return distance > lastDistance && lastDistance > 0 ? lastPlace : progress;
}

List<FastHorseTab::Lane> FastHorseTab::Lanes(const List<Ref<wire::KeyVue>>& others,
                                             Ref<wire::KeyVue> own) {
    // Sorted as a copy, which leaves the panel's own list in its order.
    List<Ref<wire::KeyVue>> sorted(others);
    sorted.SortBy([](const Ref<wire::KeyVue>& rider) { return rider->vue; });
    List<Ref<wire::KeyVue>> order;
    // The loop below adds the lord beside another rider, so with no others he has to be added
    // here.
    if (sorted.IsEmpty()) {
        order.Add(own);
    }
    // The lord goes in right after the rider at index count / 2, whatever his own distance. Three
    // others a, b, c give a, b, lord, c; four give a, b, c, lord, d.
    for (int i = 0; i < sorted.Count(); ++i) {
        order.Add(sorted[i]);
        if (i == sorted.Count() / 2) {
            order.Add(own);
        }
    }
    List<Lane> lanes;
    for (int k = 0; k < order.Count(); ++k) {
        // The index counts the lord's lane too, so the colour of his slot is passed over: with
        // three others the lanes read c, l, h, q. With four others the last rider has index 4 and
        // takes the first colour again.
        const bool isOwn = order[k] == own;
        lanes.Add({order[k], std::string(isOwn   ? OwnColor
                                         : k < 4 ? LaneColors[k]
                                                 : LaneColors[0])});
    }
    return lanes;
}

Task<bool> FastHorseTab::WaitForShow() {
    const Ref<wire::SC_FastHorsePanel> panel = co_await Manager<FastHorseManager>().AskPanel(this);
    // Without an answer the page keeps the panel that it had and reports that it cannot be shown.
    if (!panel) {
        co_return false;
    }
    data = panel;
    co_return co_await Refresh();
}

void FastHorseTab::OnEnable() {
    Listen(ServerConnector::MsgDispatcher().onSC_FastHorsePanel,
           &FastHorseTab::OnSC_FastHorsePanel);
    // The manager keeps the list of cheers, and the handler reads it from there, so this event
    // only says that it is time to draw. The manager may be absent, in which case only panels are
    // heard.
    if (const Handle<FastHorseManager> horses = FindManager<FastHorseManager>()) {
        Listen(horses->onSC_FastHorseThumbInfoChange, &FastHorseTab::OnSC_FastHorseThumbInfo);
    }
}

void FastHorseTab::OnSC_FastHorsePanel(const Ref<wire::SC_FastHorsePanel>& panel) {
    data = panel;
    // Not awaited, and the result is dropped: a pushed panel redraws the page but does not decide
    // whether it is shown.
    Refresh();
}

Ref<wire::KeyVue> FastHorseTab::OwnRecord(int distance) const {
    const Handle<PlayerManager> players = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> lord = players ? players->mPlayerData() : nullptr;
    // Shaped like the server's records of the other riders, so that Lanes and ShowRiders can treat
    // them all alike. Without player data the id is 0 and the name is empty.
    return Share(wire::KeyVue{.key = lord ? lord->id : 0,
                              .vue = distance,
                              .userName = lord ? lord->name : std::string()});
}

Task<bool> FastHorseTab::Refresh() {
    const Handle<ActivityManager> activities = FindManager<ActivityManager>();
    const Ref<ActivityInstance> instance =
        activities ? activities->activityInstancesList.Find(
                         [this](const Ref<ActivityInstance>& a) { return a->Id() == activityId; })
                   : nullptr;
    // Both the listed activity and a panel are needed. If either is missing, nothing has been
    // touched yet and the page stays as it was.
    if (!instance || !data) {
        co_return false;
    }
    const Ref<ActivityDefine> row = instance->activityDefine();
    timeTxt->SetText(Localized(Texts::HorseOpenHours, row ? BracketedPart(row->openTime) : ""));
    activityData = instance;
    // Drawn here as well, so that a page just shown has its cheers without waiting for the next
    // change.
    OnSC_FastHorseThumbInfo();

    const List<IntPair> marks = Marks();
    const List<int> places = MarkPlaces();
    // Only the first award is used: its key is the item's id and its vue the amount.
    const Ref<wire::KeyVue> award = data->myAward.IsEmpty() ? nullptr : data->myAward.First();
    if (!rewardPool) {
        rewardPool.emplace(rewardItem->node(), rewardItem->node()->Parent(), 0);
    }
    // The old marks go back before new ones are taken, and the pool's clear comes last. ShowRiders
    // and the list of cheers keep the same order.
    rewardPool->RecycleItems(marks_);
    marks_.Clear();
    markPlaces_.Clear();
    for (int i = 0; i < marks.Count(); ++i) {
        const Handle<FastHorseTabReward> mark = rewardPool->GetItem();
        mark->Show(marks[i], award ? static_cast<int>(award->key) : 0, award ? award->vue : 0);
        // The table gives each kept mark its place; a mark without one stands at the finish.
        markPlaces_.Add(i < places.Count() ? static_cast<float>(places[i]) / 100 : 1);
        marks_.Add(mark);
    }
    rewardPool->ClearTmpRecycledItem();

    progress_ = Progress(data->myDis, marks, places);
    distanceSlider->SetValueWithoutNotify(progress_);
    PlaceOnTrack();

    uiState = StateOf(*data);
    // All four groups are hidden before one is shown, so a node that belongs to several groups
    // ends up visible when the current state needs it.
    for (const List<Handle<Node>>* group :
         {&notStartedObj, &canStartObject, &startObject, &toRewardObject}) {
        ShowGroup(*group, false);
    }
    // Must exist before the switch, because ShowRiders uses the pool without checking it.
    if (!playerPool) {
        playerPool.emplace(playerMod->node(), playerMod->node()->Parent(), 0);
    }
    switch (uiState) {
    case NotStarted:
        ShowGroup(notStartedObj, true);
        break;
    case CanStart:
        ShowGroup(canStartObject, true);
        break;
    case Running: {
        ShowGroup(startObject, true);
        ShowRiders(Lanes(data->otherDis, OwnRecord(data->myDis)));
        const Ref<FastHorseDefine> settings = Settings();
        // While free renewals are left their number is shown, after that the price in gold, or 0
        // when the table has no row.
        rewardTimeTxt->SetText(
            data->freeRef > 0
                ? Localized(Texts::HorseFreeRenewals, data->freeRef)
                : Localized(Texts::HorseRenewPrice, settings ? settings->goldRefAward : 0));
        rewardItemView->node()->SetActive(award != nullptr);
        if (award) {
            RewardRow::Show(*rewardItemView, {static_cast<int>(award->key), award->vue});
        }
        distanceTxt->SetText(std::to_string(data->myDis));
        break;
    }
    // StateOf gives four values, so what is left here is ToReward. The lord stands alone in his
    // lane, and no distance is needed.
    default:
        ShowGroup(toRewardObject, true);
        ShowRiders({{OwnRecord(0), std::string(OwnColor)}});
        rewardGetItemSHowView->node()->SetActive(award != nullptr);
        if (award) {
            RewardRow::Show(*rewardGetItemSHowView, {static_cast<int>(award->key), award->vue});
        }
        break;
    }
    // Comes last, so the page is fully drawn behind the dialogue. Callers that await Refresh get
    // their true only after this call has ended.
    co_await UIUtils::ShowFirstDialog(FirstDialogId);
    co_return true;
}

// Again at each frame, since the track's ends move with the layout.
void FastHorseTab::PlaceOnTrack() {
    // Bounded by both lists, since the marks and their places are separate lists joined by index.
    for (int i = 0; i < marks_.Count() && i < markPlaces_.Count(); ++i) {
        if (marks_[i]) {
            marks_[i]->node()->SetPosition(AlongTrack(rewardleft, rewardRight, markPlaces_[i]));
        }
    }
    runningHorse->SetPosition(AlongTrack(rewardleft, rewardRight, progress_));
}

void FastHorseTab::LateUpdate() { PlaceOnTrack(); }

void FastHorseTab::ShowRiders(const List<Lane>& lanes) {
    // The riders are rebuilt for each panel and not matched with the old ones, so a pooled rider
    // may return with another name and colour; Show sets them all.
    playerPool->RecycleItems(riders_);
    riders_.Clear();
    for (const Lane& lane : lanes) {
        const Handle<FastHorseTabPlayer> rider = playerPool->GetItem();
        // The lord's own horse has no cheer button.
        rider->Show(lane.rider->key, lane.rider->vue, lane.rider->userName, lane.color,
                    lane.color != OwnColor && lane.rider->sy > 0);
        riders_.Add(rider);
    }
    playerPool->ClearTmpRecycledItem();
}

void FastHorseTab::ShowGroup(const List<Handle<Node>>& group, bool shown) {
    for (const Handle<Node>& node : group) {
        if (node) {
            node->SetActive(shown);
        }
    }
}

void FastHorseTab::OnSC_FastHorseThumbInfo() {
    if (!ThumbPool) {
        ThumbPool.emplace(ThumbItem->node(), ThumbItem->node()->Parent(), 0);
    }
    ThumbPool->RecycleItems(thumbLines_);
    thumbLines_.Clear();
    const Handle<FastHorseManager> horses = FindManager<FastHorseManager>();
    const Ref<wire::SC_FastHorseThumbInfo> info = horses ? horses->thumbInfo : nullptr;
    // The parent holds the lines, so hiding it takes the whole list away when nobody has cheered.
    ThumbItem->node()->Parent()->SetActive(info && !info->players.IsEmpty());
    if (info) {
        // The list stops at ThumbLines: nine players fill six lines, the first six in the server's
        // order.
        for (int i = 0; i < info->players.Count() && i < ThumbLines; ++i) {
            const Handle<Label> line = ThumbPool->GetItem();
            line->SetText(Localized(Texts::HorseCheeredBy, info->players[i]->userName));
            thumbLines_.Add(line);
        }
    }
    ThumbPool->ClearTmpRecycledItem();
}

void FastHorseTab::Update() {
    UpdateBg();
    const double now = Time::Now();
    // The background moves at each frame, but the clock is redrawn at most once a second.
    if (now - lastUpdateTime < 1.0) {
        return;
    }
    lastUpdateTime = now;
    if (!data) {
        return;
    }
    // A timestamp of 0 is long past and draws 00:00:00; the result is ignored, so no reload
    // follows. Before the opening, the clock counts down to the next opening time and then asks
    // for a new panel, again at each tick until the state or that time changes. In the other two
    // states the clock is left alone.
    if (uiState == CanStart) {
        SetTime(0);
    } else if (uiState == NotStarted && activityData) {
        if (SetTime(activityData->infoData->nextOpenTime)) {
            Reload();
        }
    }
}

Task<> FastHorseTab::Reload() { co_await WaitForShow(); }

bool FastHorseTab::SetTime(std::int64_t timestamp) {
    const int s = static_cast<int>(
        RoundHalfEven(static_cast<double>(timestamp - UIUtils::ClientTimeMillisecond()) / 1000.0));
    // Clamped for drawing only, while the result uses the unclamped value. 3725 seconds draw as
    // 01, 02 and 05. Half a second past the time still rounds to 0 and returns false; the result
    // turns true once the rounding reaches -1.
    const int shown = std::max(s, 0);
    SetIimeImage(Format("{0:00}", shown / 3600), time_H);
    SetIimeImage(Format("{0:00}", shown % 3600 / 60), time_m);
    SetIimeImage(Format("{0:00}", shown % 60), time_s);
    return s < 0;
}

void FastHorseTab::SetIimeImage(const std::string& str, const List<Handle<SpriteNumChar>>& digits) {
    // The digit places lead, not the text: a place beyond the end of the text shows '0'.
    for (int i = 0; i < digits.Count(); ++i) {
        if (digits[i]) {
            digits[i]->Set(i < static_cast<int>(str.size()) ? str[i] : '0');
        }
    }
}

void FastHorseTab::UpdateBg() {
    // The width is the divisor of fmod, so a page without one keeps its images still.
    if (loopImgWidth <= 0) {
        return;
    }
    // The images shift left and jump back by one width when a whole width has passed. At width 100
    // and f 250 the shift is 50, which puts the images at -50, 50, 150 and so on.
    const float a = std::fmod(f, loopImgWidth);
    for (int i = 0; i < loopImgs.Count(); ++i) {
        if (loopImgs[i]) {
            loopImgs[i]->SetLocalPosition({static_cast<float>(i) * loopImgWidth - a, 0, 0});
        }
    }
    f += Time::DeltaTime() * loopImgSpeed;
}

// Nothing on the page changes at the click; the page is redrawn when a panel arrives.
void FastHorseTab::OnStartClick() { Manager<FastHorseManager>().StartRace(); }

void FastHorseTab::OnGetRewardClick() { Manager<FastHorseManager>().TakeReward(); }

Task<> FastHorseTab::RenewReward() {
    if (!data) {
        co_return;
    }
    // A free renewal goes out at once; one that costs gold needs the lord's consent first, and a
    // refusal sends nothing.
    if (data->freeRef <= 0 &&
        !co_await UIUtils::MsgWindowAskAwait(Localized(Texts::HorseRenewAsk))) {
        co_return;
    }
    Manager<FastHorseManager>().RenewReward();
}

}  // namespace r47
