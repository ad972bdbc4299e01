/*
 * Runs the view of one harem house, the lord's own or a host's that he visits, with its beauty,
 * messages, event countdown and actions. Almost everything follows from currentPlayerId,
 * currentHouseId and houseState: WorkOutHouse derives the records from them, ShowByState switches
 * the widgets, and FillByState puts content into them, in that order. Events from the manager
 * refresh single parts in between. Actions that wait for a dialog or the server copy what they
 * need first, or test the window again afterwards. The message list and the bullet comments both
 * draw on the messages the manager keeps.
 */
#include "game/harem/windows/harem_main_window.h"

#include "app/language_manager.h"
#include "app/scene_director.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/officials.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/date_time_utils.h"
#include "engine/canvas/label.h"
#include "engine/math/random.h"
#include "engine/render/camera.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/scroll_view.h"
#include "game/common/city/warning_tower_manager.h"
#include "game/common/faces/chat.h"
#include "game/harem/harem_function.h"
#include "game/harem/harem_scene_bind.h"
#include "game/harem/harem_talk.h"
#include "game/harem/windows/harem_beauty_window.h"
#include "game/harem/windows/harem_give_gift_window.h"
#include "texts/chat.h"
#include "texts/city.h"
#include "texts/forge.h"
#include "texts/harem.h"
#include "texts/main_city.h"
#include "ui/framework/ui_canvas_root.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/messages.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/ui_text_time.h"

namespace r47 {

using HaremMainWindowWidgets = HaremMainWindow::Widgets;
R47_RECORD(HaremMainWindowWidgets,
           Fields(leftPropertyObj, nameTxt, houseNameTxt, cancleBtn, propertyNameObj, propertyBgObj,
                  propertyTitleObj, propertyGrid, leftBottomChatObj, chatInput, scorllRect,
                  chatInputObj, rightBottomBtnObj, TopTimeObj, countTimeTitle, timeCountDown,
                  lockObj, unLockObj, addBeautyObj, chatListView, chatScroll, changeHouseBtnObj,
                  InviteFriendBtn, questionBtn, dancePartyBtn, communityBtn, giftBtn, playFuncBtn,
                  danmuController, talk));
R47_COMPONENT(HaremMainWindow, WindowBase, Fields(data),
              Optional(ScrollSizeHeightInvite, ScrollSizeHeightDance, beautyHeight),
              Methods(LeftClick, RightClick, OnBgClik, Close, SendChatMessage, OpenHouse, AddBeauty,
                      OpenBeauties, CancleBeauty, AnswerQuestion, Community, StartDance, GiveGift,
                      InviteFriend));
R47_COMPONENT(HaremMainChatListItem, UIGridItemBase, Fields(nameTxt, timeTxt, contentTxt, joinTxt));
R47_COMPONENT(HaremDanmuController, Component, Fields(startTrans, endTrans, item),
              Optional(interval, xOffset, speedTime));

using namespace TabtoyLoaderExtension;
using State = HaremHouseState;

namespace {

std::int64_t Now() { return UIUtils::ClientTimeMillisecond(); }

bool IsEventState(State state) { return state == State::InviteTime || state == State::DanceTime; }

// The settings are the table's first row. Callers test for null and fall back on a limit of 0 or
// an empty order.
Ref<HaremConfDefine> Settings() { return TabtoyLoader::Config().HaremConf.GetOr(0); }

Handle<HaremManager> Harem() { return FindManager<HaremManager>(); }

Handle<HaremSceneBind> HaremScene() { return HaremSceneBind::InShowSceneBind; }

// The one pair of "itemId:count", or nothing.
std::optional<IntPair> OnePrice(std::string_view consume) {
    const Ref<IntPair> pair = ParseExcelStringTool::ToVec2(consume);
    return pair ? std::optional<IntPair>(*pair) : std::nullopt;
}

// An unknown item gives an empty name, so that the price question can still be put.
std::string ItemName(int itemId) {
    const Ref<ItemDefine> item = ToItemDefine.Find(itemId);
    return item ? LanguageManager::ToLanguage(item->nameId) : std::string();
}

}  // namespace

// --- a line of the message list ---

void HaremMainChatListItem::ShowData(const Any& value) {
    // The list passes untyped values, so the type is tested before the value is taken out.
    if (!value.Is<HaremMainMessage>()) {
        messageData.reset();
        Log::Error("Harem message data is null");
        return;
    }
    SetData(value.As<HaremMainMessage>());
}

void HaremMainChatListItem::SetData(const HaremMainMessage& message) {
    messageData = message;
    // Names and messages are written by players; with rich text off, tags in them stay plain
    // characters.
    nameTxt->SetRichText(false);
    contentTxt->SetRichText(false);
    // A time of 0 leaves the label blank instead of being formatted as a date.
    const auto when = [](std::int64_t time) {
        return time == 0 ? std::string()
                         : DateTimeUtils::ToMilliDateTimeStrFormat(time, "MM-dd HH:mm:ss");
    };
    if (message.chatData) {
        nameTxt->SetText(message.chatData->playerName);
        timeTxt->SetText(when(message.chatData->time));
        contentTxt->SetText(message.chatData->text);
    } else if (message.joinData) {
        nameTxt->SetText(message.joinData->playerName);
        timeTxt->SetText(when(message.joinData->time));
    }
    // The cell may have shown the other kind of line before, so both labels are switched on each
    // fill.
    contentTxt->SetActive(message.chatData != nullptr);
    joinTxt->SetActive(message.chatData == nullptr);
}

// --- the bullet comments ---

void HaremDanmuController::StartShoot(std::int64_t host, int house) {
    // Host and house must be set before SetDanmu, which asks the manager for messages by them.
    // Update does nothing until isStart is set.
    playerId = host;
    houseId = house;
    SetDanmu();
    isStart = true;
}

void HaremDanmuController::SetDanmu() {
    const Handle<HaremManager> harem = Harem();
    if (!harem) {
        return;
    }
    for (const HaremMainMessage& message : harem->GetChatMessage(playerId, houseId, false)) {
        // The manager returns all its messages on each call, not just the new ones. shootList
        // therefore also remembers those that have already flown past; without it each chat change
        // would send them across again.
        if (!shootList.Contains(message) && !prepareList.Contains(message)) {
            prepareList.Add(message);
        }
    }
}

void HaremDanmuController::ClearAll() {
    // Bullets go back to the pool instead of being destroyed. With shootList emptied as well,
    // whatever messages the manager still holds count as new at the next SetDanmu.
    for (const Handle<Node>& bullet : items) {
        if (bullet) {
            bullet->SetActive(false);
            pool_.Add(bullet);
        }
    }
    items.Clear();
    prepareList.Clear();
    shootList.Clear();
}

void HaremDanmuController::OnDestroy() { ClearAll(); }

Handle<Node> HaremDanmuController::GetItem(const HaremMainMessage& message) {
    Handle<Node> bullet;
    // A pooled node may have been destroyed meanwhile, so dead handles are thrown away until a
    // live one turns up. A new bullet is made only when none is left.
    while (!bullet && !pool_.IsEmpty()) {
        bullet = pool_.RemoveLast();
    }
    if (!bullet) {
        bullet = Instantiate(item, node());
    }
    bullet->SetActive(true);
    if (const Handle<Label> text = bullet->GetComponentInChildren<Label>()) {
        text->SetRichText(false);
        // A pooled bullet still carries its last text, so it is set in every case, if only to an
        // empty string.
        text->SetText(message.chatData   ? message.chatData->text
                      : message.joinData ? Localized(Texts::HaremGuestCame)
                                         : std::string());
    }
    const Vector3 start = startTrans->LocalPosition();
    // xOffset shifts the height, up or down from the start anchor, so that bullets do not all fly
    // along one line.
    bullet->SetLocalPosition(Vector3(start.x, start.y + Random::Range(-xOffset, xOffset), 0));
    return bullet;
}

void HaremDanmuController::MoveItem(const Handle<Node>& bullet) {
    const float endX = endTrans->LocalPosition().x;
    Vector3 position = bullet->LocalPosition();
    // Bullets travel towards smaller x, so the end anchor has to lie left of the start anchor;
    // otherwise a bullet would end at once.
    if (position.x <= endX) {
        EndItem(bullet);
        return;
    }
    // The whole way takes speedTime seconds. From 600 to -600 in 6 s, a frame of 0.02 s moves a
    // bullet by 0.02 * -1200 / 6 = -4. The lower bound of 0.01 keeps a speedTime of 0 from
    // dividing by zero.
    position.x +=
        Time::DeltaTime() * (endX - startTrans->LocalPosition().x) / std::max(speedTime, 0.01F);
    bullet->SetLocalPosition(position);
}

void HaremDanmuController::EndItem(const Handle<Node>& bullet) {
    items.Remove(bullet);
    bullet->SetActive(false);
    pool_.Add(bullet);
}

void HaremDanmuController::Update() {
    // The anchors go first when the window is taken down.
    if (!isStart || !startTrans || !endTrans || !item) {
        return;
    }
    // At most one bullet starts in a frame, and the next waits a random time between half of
    // interval and all of it, so 1 to 2 s when interval is 2. The time goes on adding up while
    // nothing is waiting, so a message after a lull flies at once.
    currentInterval += Time::DeltaTime();
    if (!prepareList.IsEmpty() && currentInterval >= randomInterval) {
        const HaremMainMessage message = prepareList.RemoveFirst();
        items.Add(GetItem(message));
        shootList.Add(message);
        randomInterval = Random::Range(interval * 0.5F, interval);
        currentInterval = 0;
    }
    // Goes backwards because MoveItem can take the bullet out of items. The ones that then move
    // down a place have been handled already, so none is skipped.
    for (int i = items.Count() - 1; i >= 0; --i) {
        if (items[i]) {
            MoveItem(items[i]);
        } else {
            items.RemoveAt(i);
        }
    }
}

// --- the window ---

bool HaremMainWindow::IsSelfHouse() const { return currentPlayerId == facts::playerId(); }

// A card's beauty comes before a dance's. 0 means that neither event is known, which WorkOutHouse
// takes as no beauty.
int HaremMainWindow::BeautyModelId() const {
    return cardData ? cardData->modelId : danceData ? danceData->modelId : 0;
}

void HaremMainWindow::DoEnable() {
    if (const Handle<HaremManager> harem = Harem()) {
        Listen(harem->OnHaremHouseChange, &HaremMainWindow::UpdateData);
        // Four events lead to the same method, which builds the list anew from the manager and so
        // need not know what has changed.
        Listen(harem->OnHaremChatChange, &HaremMainWindow::SetChatContent);
        Listen(harem->OnHaremChatSuccess, &HaremMainWindow::SetChatContent);
        Listen(harem->OnHaremDanceInviteSpread, &HaremMainWindow::SetChatContent);
        Listen(harem->OnHaremEnterAvSpread, &HaremMainWindow::SetChatContent);
        Listen(harem->OnHaremAVBreakOff, &HaremMainWindow::OnInviteEnd);
        Listen(harem->OnHaremDanceBreakOff, &HaremMainWindow::OnDanceEnd);
        Listen(harem->OnHaremHaveChanged, &HaremMainWindow::UpdateBeauty);
    }
    if (data.chatScroll) {
        // SetChatContent reads this flag and does not scroll the list while the player is dragging
        // it.
        data.chatScroll->onBeginDrag.Add(WhileEnabled(), [this] { IsDraging = true; });
        data.chatScroll->onEndDrag.Add(WhileEnabled(), [this] { IsDraging = false; });
    }
    if (const Handle<WarningTowerManager> tower = FindManager<WarningTowerManager>()) {
        // Captures nothing and looks up both the manager and the banner at each call, so neither
        // can be a stale handle.
        tower->FirstWarningAction.Add(WhileEnabled(), [] {
            const Handle<WarningTowerManager> manager = FindManager<WarningTowerManager>();
            const Handle<WarningTowerMsg> banner = WarningTowerMsg::Instance();
            if (manager && banner) {
                if (manager->IsFirstWarning()) {
                    banner->Show(5, nullptr);
                } else {
                    banner->Hide();
                }
            }
        });
    }
    Listen(HaremSceneBind::OnLenterClickAction, &HaremMainWindow::OnLightClick);
    Listen(HaremSceneBind::OnModelLoaded, &HaremMainWindow::OnModLoad);
}

// The end of a drag can be missed while the window is hidden. A flag left set would keep the list
// from following new messages afterwards.
void HaremMainWindow::DoDisable() { IsDraging = false; }

void HaremMainWindow::DoReactive() {
    // Only the lord's own house is brought up to date here; a host's house keeps what it shows.
    if (IsSelfHouse()) {
        UpdateData();
    }
}

void HaremMainWindow::ShowData(int house, std::int64_t playerId, HaremHouseState state) {
    currentHouseId = house;
    currentPlayerId = playerId;
    houseState = state;
    houseList = TabtoyLoader::Config().HaremHouse;
    // The state passed in is only a starting value: when there is a manager, WorkOutHouse replaces
    // it. Whatever depends on houseState must therefore come after this call.
    WorkOutHouse();
    ShowByState();
    IsDraging = false;
    // Bullets fly only over a card. In the other states they are cleared, so that those of the
    // house shown before do not carry on.
    if (houseState == State::InviteTime) {
        data.danmuController->StartShoot(currentPlayerId, currentHouseId);
    } else {
        data.danmuController->ClearAll();
    }
    FillByState();
    if (const Handle<HaremSceneBind> scene = HaremScene()) {
        scene->ShowLanterns(houseState == State::DanceTime);
    }
}

void HaremMainWindow::WorkOutHouse() {
    const Handle<HaremManager> harem = Harem();
    if (!harem) {
        return;
    }
    cardData = harem->GetHaremCard(currentPlayerId, currentHouseId);
    danceData = harem->GetDanceInvite(currentPlayerId, currentHouseId);
    houseDefine = ToHaremHouseDefine.Find(currentHouseId);
    // The lord's own house is read from the manager's records. In both branches houseData's vue is
    // the model id of the beauty who is there.
    if (IsSelfHouse()) {
        houseData = harem->GetHouseData(currentHouseId);
        houseState = harem->GetHouseState(currentHouseId);
        beautyInfo = harem->GetBeautyInfoBtHouseId(currentHouseId);
        beautyDefine = houseData ? ToHaremBeautyDefine.Find(houseData->vue) : nullptr;
    } else {
        // The lord has no record of a host's house, so one is put together from the event: a card
        // whose modelId is 7 gives a vue of 7 and the state InviteTime. Without a card the event
        // is taken for a dance.
        houseData = Share(wire::HaremKV{.key = currentHouseId, .vue = BeautyModelId()});
        houseState = cardData ? State::InviteTime : State::DanceTime;
        // Null marks a beauty the lord has no record of; ShowProperties and AskTask stop on it.
        beautyInfo = nullptr;
        beautyDefine = BeautyModelId() >= 1 ? ToHaremBeautyDefine.Find(BeautyModelId()) : nullptr;
    }
}

// Sets every widget it handles to on or off, instead of only turning some on, so that nothing is
// left visible from the previous house or state. Widgets for managing the house also need own, so
// a guest does not get them.
void HaremMainWindow::ShowByState() {
    const bool own = IsSelfHouse();
    const bool event = IsEventState(houseState);
    const bool normal = houseState == State::Normal;
    data.lockObj->SetActive(houseState == State::Lock);
    data.unLockObj->SetActive(houseState != State::Lock);
    data.leftPropertyObj->SetActive(houseState != State::None);
    data.leftBottomChatObj->SetActive(event);
    data.TopTimeObj->SetActive(event);
    data.rightBottomBtnObj->SetActive((normal || event) && own);
    data.addBeautyObj->SetActive(houseState == State::Unlock);
    data.changeHouseBtnObj->SetActive(own && !event);
    data.InviteFriendBtn->SetActive(event);
    data.questionBtn->SetActive(normal);
    data.dancePartyBtn->SetActive(normal);
    data.communityBtn->SetActive(normal);
    data.giftBtn->SetActive(normal);
    data.playFuncBtn->SetActive(true);
    data.propertyNameObj->SetActive(normal || event);
    // The parent is switched rather than the button, so what sits beside the button goes with it.
    data.cancleBtn->node()->Parent()->SetActive(normal && own);
    data.propertyTitleObj->SetActive((normal || event) && own);
    data.propertyBgObj->SetActive((normal || event) && own);
    SetChatActive();
    // Empties the rows; FillByState brings them back in the states that have attributes. Called
    // the other way round, the two methods would leave the grid empty.
    data.propertyGrid->SetCount(0);
}

void HaremMainWindow::FillByState() {
    data.houseNameTxt->SetText(houseDefine ? LanguageManager::ToLanguage(houseDefine->houseName)
                                           : std::string());
    const auto beautyName = [this] {
        data.nameTxt->SetText(beautyDefine ? HaremFunction::GetColoredNameOfBeuty(beautyDefine)
                                           : std::string());
    };
    switch (houseState) {
    case State::Normal:
        ShowProperties();
        beautyName();
        ShowMod(beautyDefine ? beautyDefine->id : 0);
        break;
    case State::InviteTime:
    case State::DanceTime: {
        const bool dance = houseState == State::DanceTime;
        // A host's house whose event is known by no card nor dance shows no beauty.
        ShowMod(beautyDefine ? beautyDefine->id : 0);
        ShowProperties();
        beautyName();
        data.countTimeTitle->SetText(
            Localized(dance ? Texts::HaremDanceTitle : Texts::HaremCardTitle));
        // When the event's record is missing the end is 0, and EndTask then tells the event apart
        // by its host.
        const std::int64_t end =
            dance ? (danceData ? danceData->endTime : 0) : (cardData ? cardData->endTime : 0);
        ActivityCountDown(end);
        SetChatContent();
        break;
    }
    default:
        // The other states have no beauty to show but still pass 0 on, so that the one of the
        // previous house does not stay.
        ShowMod(0);
        break;
    }
}

void HaremMainWindow::ShowProperties() {
    if (!beautyInfo) {
        data.propertyGrid->SetCount(0);
        return;
    }
    const Ref<HaremConfDefine> settings = Settings();
    List<int> order;
    // A malformed setting must not cost the player the attributes: it is logged, and the rows are
    // shown without the configured order. The handler can read settings, since nothing is parsed
    // when it is null.
    try {
        order =
            settings ? ParseExcelStringTool::ToIntList(settings->haremPropertySort) : List<int>();
    } catch (const FormatError&) {
        Log::Error("haremPropertySort is no list of attributes: {0}", settings->haremPropertySort);
    }
    List<Ref<wire::HaremKV>> props = beautyInfo->props.Where([](const auto& p) { return !!p; });
    // Sorts by the place in the configured list: with the order 3, 1, 2 the attributes 1, 2 and 3
    // come out as 3, 1, 2. One that is not listed gets a negative place and so stands before the
    // others.
    props.SortBy([&](const Ref<wire::HaremKV>& prop) { return order.IndexOf(prop->key); });
    // Held by the callback next to props, so that the model id and the values come from one record
    // even if beautyInfo is replaced.
    const Ref<wire::HaremBeautyInfo> beauty = beautyInfo;
    data.propertyGrid->SetCount(
        props.Count(), Unowned([props, beauty](const Handle<UIGridItemBase>& row, int index) {
            const Ref<wire::HaremKV>& prop = props[index];
            if (const Handle<Label> title =
                    row->node()->FindDescendant("title")
                        ? row->node()->FindDescendant("title")->GetComponent<Label>()
                        : nullptr) {
                const Ref<PropertyDefine> define =
                    PropertyById.FromServer("an attribute", prop->key);
                title->SetText(define ? LanguageManager::ToLanguage(define->nameId)
                                      : std::string());
            }
            if (const Handle<HaremAnimationPropty> number =
                    row->node()->GetComponentInChildren<HaremAnimationPropty>()) {
                number->ShowBeautyProp(beauty->modelId, prop->key, prop->vue);
            }
        }));
}

// Fetches the beauty's record again and redraws only the attributes, leaving model, messages and
// countdown alone. In a host's house beautyInfo has to stay null, hence the early return.
void HaremMainWindow::UpdateBeauty() {
    if (!IsSelfHouse()) {
        return;
    }
    if (const Handle<HaremManager> harem = Harem()) {
        beautyInfo = harem->GetBeautyInfoBtHouseId(currentHouseId);
    }
    ShowProperties();
}

void HaremMainWindow::LeftClick() {
    if (houseList.IsEmpty()) {
        return;
    }
    int index = houseList.IndexOf(houseDefine);
    // Wraps from the first house to the last, and a house that is not in the list goes to the last
    // too. With five houses, index 3 gives 2 and index 0 gives 4.
    index = index <= 0 ? houseList.Count() - 1 : index - 1;
    currentHouseId = houseList[index]->id;
    UpdateData();
}

void HaremMainWindow::RightClick() {
    if (houseList.IsEmpty()) {
        return;
    }
    int index = houseList.IndexOf(houseDefine);
    // The counterpart of LeftClick: the last house, or one not in the list, leads to the first.
    // With five houses, index 4 gives 0.
    index = index < 0 || index >= houseList.Count() - 1 ? 0 : index + 1;
    currentHouseId = houseList[index]->id;
    UpdateData();
}

void HaremMainWindow::OnBgClik() {
    if (const Handle<HaremSceneBind> scene = HaremScene()) {
        if (scene->isInNear) {
            scene->CameraFar();
        } else {
            scene->CameraNear();
        }
    }
}

void HaremMainWindow::ShowMod(int id) {
    data.talk->SetBeauty(id);
    if (const Handle<HaremSceneBind> scene = HaremScene()) {
        scene->ShowBueatyById(id);
    }
}

// The model can arrive later than ShowMod's request for it, so the character is handed to the talk
// when the scene reports it loaded.
void HaremMainWindow::OnModLoad() {
    const Handle<HaremSceneBind> scene = HaremScene();
    if (scene && scene->beautyCharacter) {
        data.talk->role = scene->beautyCharacter;
    }
}

Vector3 HaremMainWindow::SceneWoldPosToUiWorldPos(Vector3 sceneWorldPos) {
    const Handle<HaremSceneBind> scene = HaremScene();
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    if (!scene || !scene->beautyPos || !scene->camera || !root || !root->UICamera) {
        return Vector3(0);
    }
    // The scene and the interface have cameras of their own and meet only in screen space, so the
    // point is projected to the screen by one and taken back into the world by the other.
    return root->UICamera->ScreenToWorldPoint(scene->camera->WorldToScreenPoint(sceneWorldPos));
}

void HaremMainWindow::Update() {
    const Handle<HaremSceneBind> scene = HaremScene();
    if (data.talk && data.talk->talkObj && scene && scene->beautyPos) {
        // Worked out anew each frame, because the scene's camera can move nearer or farther. The
        // point lies beautyHeight above the beauty's position; talkObj follows it in x and y and
        // keeps its own z, so its depth in the interface does not change.
        Vector3 over = scene->beautyPos->Position();
        over.y += beautyHeight;
        const Vector3 place = SceneWoldPosToUiWorldPos(over);
        data.talk->talkObj->SetPosition(
            Vector3(place.x, place.y, data.talk->talkObj->Position().z));
    }
}

// --- the event's end ---

void HaremMainWindow::ActivityCountDown(std::int64_t endTime) {
    // Identifies the event for EndTask, so it is set before the clock starts, whose callback can
    // end the event.
    shownEventEnd_ = endTime;
    Handle<UITextTime> clock = data.timeCountDown->node()->GetComponent<UITextTime>();
    if (!clock) {
        clock = data.timeCountDown->node()->AddComponent<UITextTime>();
    }
    clock->SetTimeWithTarMilliTimestamp(
        endTime, {this, [this](std::int64_t left) {
                      // Milliseconds become whole seconds, so 90,500 shows as 90, with a cap
                      // before the cast to int.
                      data.timeCountDown->SetText(UIUtils::ToTimespanFormatStr(
                          static_cast<int>(std::min<std::int64_t>(left / 1000, INT32_MAX)), true));
                      if (left < 1) {
                          ActivityEnd();
                      }
                  }});
}

Task<> HaremMainWindow::ActivityEnd() { return EndTask(false, currentPlayerId); }

void HaremMainWindow::OnBreakOff(std::string_view message, std::int64_t host, int modelId,
                                 std::int64_t id) {
    // Another host's card or dance ending leaves the one shown alone.
    if (host != currentPlayerId) {
        Log::Info("{0}: playerId: {1} modelId:{2}  Id:{3}", message, host, modelId, id);
        return;
    }
    EndTask(true, host);
}

void HaremMainWindow::OnInviteEnd(const Ref<wire::SC_HaremAVBreakOff>& message) {
    if (message) {
        OnBreakOff("SC_HaremAVBreakOff", message->playerId, message->modelId, message->id);
    }
}

void HaremMainWindow::OnDanceEnd(const Ref<wire::SC_HaremDanceBreakOff>& message) {
    if (message) {
        OnBreakOff("SC_HaremDanceBreakOff", message->playerId, message->modelId, message->id);
    }
}

// The countdown's end and a break-off of one event end it once.
Task<> HaremMainWindow::EndTask(bool brokenOff, std::int64_t host) {
    // The key of an event is its end time or, when there is none, the host's id made negative to
    // keep it apart from the times. With an end of 5000, whichever of the countdown and the
    // break-off comes second finds 5000 in endingEvent_ and leaves; a later event has another end
    // and passes.
    const std::int64_t event = shownEventEnd_ != 0 ? shownEventEnd_ : -host;
    if (endingEvent_ == event) {
        co_return;
    }
    // Must be set before the first wait, or both callers could get past the test while a dialog is
    // still open.
    endingEvent_ = event;
    const Handle<HaremMainWindow> self = this;
    if (brokenOff) {
        co_await UIUtils::MsgWindowConfirm(Localized(Texts::HaremEventBrokenOff));
    }
    co_await Wait::Seconds(0.5F, Handle<Component>(self));
    if (!self) {
        co_return;
    }
    self->ClearCashData();
    self->data.danmuController->ClearAll();
    const bool wasCard = self->houseState == State::InviteTime;
    co_await UIUtils::MsgWindowConfirmAwait(
        Localized(wasCard ? Texts::HaremCardEnded : Texts::HaremDanceEnded));
    // A sign-out or another scene that closed the window ends the wait too: the player has left
    // the harem already, and is not taken into the city from wherever he is now.
    if (!self || !self->IsOnStack()) {
        co_return;
    }
    // At home the house is fetched again and the window stays open. A guest has no event left to
    // attend and goes back to the city.
    if (self->IsSelfHouse()) {
        if (const Handle<HaremManager> harem = Harem()) {
            co_await harem->GetHaremHouse(facts::playerId());
        }
    } else {
        QuitScene();
    }
}

// Clears by host, card and dance records alike, so the caller need not know which kind of event
// has ended.
void HaremMainWindow::ClearCashData() {
    if (const Handle<HaremManager> harem = Harem()) {
        harem->ClearCard(currentPlayerId);
        harem->ClearDanceInvite(currentPlayerId);
        harem->ClearHaremDanceInvite(currentPlayerId);
        harem->ClearHaremEnterAV(currentPlayerId);
        harem->ClearChatMessage(currentPlayerId);
    }
}

void HaremMainWindow::Close() { CloseTask(); }

Task<> HaremMainWindow::CloseTask() {
    // The lord leaves his own house without a question. A guest has to confirm, and the server has
    // to let him go, before anything is cleared.
    if (IsSelfHouse()) {
        data.danmuController->ClearAll();
        QuitScene();
        co_return;
    }
    const Handle<HaremMainWindow> self = this;
    // Read before the question is put, so that the question and the request to leave concern the
    // same kind of event even if houseState changes meanwhile.
    const bool card = houseState == State::InviteTime;
    if (!co_await UIUtils::MsgWindowAskAwait(
            Localized(card ? Texts::HaremLeaveCard : Texts::HaremLeaveDance))) {
        co_return;
    }
    const Handle<HaremManager> harem = Harem();
    if (!self || !harem) {
        co_return;
    }
    const std::int64_t host = currentPlayerId;
    const bool left = co_await (card ? harem->LeaveAV(host) : harem->LeaveDance(host));
    // If the request fails, the guest stays with his messages intact. If the window has been
    // closed in the meantime, the scene is not changed from here.
    if (!left || !self || !self->IsOnStack()) {
        co_return;
    }
    self->data.danmuController->ClearAll();
    self->ClearCashData();
    QuitScene();
}

void HaremMainWindow::QuitScene() {
    SceneDirector::Instance().EnterScene(AC_Scenes::Items::MyCity, true);
}

// --- the message list and the chat ---

void HaremMainWindow::SetChatActive() {
    const bool card = houseState == State::InviteTime;
    data.chatInputObj->SetActive(card);
    const Vector2 size = data.scorllRect->SizeDelta();
    data.scorllRect->SetSizeDelta(
        Vector2(size.x, card ? ScrollSizeHeightInvite : ScrollSizeHeightDance));
}

void HaremMainWindow::SetChatContent() {
    const Handle<HaremManager> harem = Harem();
    if (!harem) {
        return;
    }
    List<HaremMainMessage> messages =
        harem->GetAllMessage(currentPlayerId, currentHouseId, houseState == State::DanceTime);
    // In ascending order, so that the last cell, which is scrolled into view below, is the one
    // with the greatest EndTime.
    messages.SortBy([](const HaremMainMessage& message) { return message.EndTime(); });
    data.chatListView->SetCount(messages);
    data.danmuController->SetDanmu();
    // A player who is dragging the list is reading older lines and is not pulled away from them.
    // ItemUsed is read after SetCount, so that it holds the cells of the new list.
    if (!IsDraging && data.chatScroll && !data.chatListView->ItemUsed.IsEmpty()) {
        data.chatScroll->BringIntoView(data.chatListView->ItemUsed.Last());
    }
}

void HaremMainWindow::SendChatMessage() { SendChatTask(); }

Task<> HaremMainWindow::SendChatTask() {
    const std::int64_t now = Now();
    // The server's last reply says until when the lord has to wait. The tip counts whole seconds,
    // so 4,700 ms left are shown as 4.
    if (sC_HaremBlessing && sC_HaremBlessing->entTime > now) {
        UIUtils::SimpleTips(
            Localized(Texts::HaremChatWait, (sC_HaremBlessing->entTime - now) / 1000));
        co_return;
    }
    const std::string text = data.chatInput->Text();
    if (text.empty()) {
        UIUtils::SimpleTips(Localized(Texts::ChatNothingToSend));
        co_return;
    }
    const Ref<HaremConfDefine> settings = Settings();
    const int longest = settings ? settings->haremChatStringLength : 0;
    // Counts UTF-16 units and not characters, so an emoji usually takes two or more. Without a
    // settings row the limit is 0 and any text is too long.
    if (Utf8::Utf16Units(text) > longest) {
        UIUtils::SimpleTips(Localized(Texts::HaremChatTooLong, longest));
        co_return;
    }
    const Handle<HaremManager> harem = Harem();
    if (!harem) {
        co_return;
    }
    const Handle<HaremMainWindow> self = this;
    const Ref<wire::SC_HaremBlessing> reply = co_await harem->SendChat(currentPlayerId, text);
    // Without a reply the earlier waiting time stays in force.
    if (reply && self) {
        self->sC_HaremBlessing = reply;
    }
}

// --- the house actions ---

void HaremMainWindow::OpenHouse() { OpenHouseTask(); }

Task<> HaremMainWindow::OpenHouseTask() {
    const Ref<HaremHouseDefine> house = ToHaremHouseDefine.Find(currentHouseId);
    const Handle<HaremManager> harem = Harem();
    if (!house || !harem) {
        co_return;
    }
    // The rank comes before the price, so that a lord who may not open the house yet is told so
    // and is not asked to pay.
    if (facts::officialRank() < house->unlockGuanzhi) {
        const Ref<GuanZhiDefine> post = ToGuanZhiDefine.Find(house->unlockGuanzhi);
        UIUtils::SimpleTips(Localized(Texts::CloudNeedsRank,
                                      post ? LanguageManager::ToLanguage(post->nameId) : ""));
        co_return;
    }
    // An empty price or "0" means that the house is free and opens without a question. This has to
    // come before OnePrice, which expects an item and a count.
    if (house->consume.empty() || house->consume == "0") {
        harem->HaremOperHouseOpen(currentHouseId);
        co_return;
    }
    const std::optional<IntPair> price = OnePrice(house->consume);
    if (!price) {
        Log::Error("The price of house {0} is no item and count: {1}", house->id, house->consume);
        co_return;
    }
    if (facts::bagCount(price->x) < price->y) {
        UIUtils::SimpleTips(Localized(Texts::SmithGoldShort));
        co_return;
    }
    // The arrows can lead to another house while the question is open; the copy makes sure that
    // the house asked about is the one opened. Nothing after the wait reads a member, so the
    // window itself need not be tested.
    const int houseId = currentHouseId;
    if (co_await UIUtils::MsgWindowAskAwait(
            Localized(Texts::HaremOpenHousePrice, price->y, ItemName(price->x),
                      LanguageManager::ToLanguage(house->houseName)))) {
        if (const Handle<HaremManager> again = Harem()) {
            again->HaremOperHouseOpen(houseId);
        }
    }
}

void HaremMainWindow::AddBeauty() {
    HaremBeautyWindow::AskAndOpenHarenBeauty(true, currentHouseId);
}

void HaremMainWindow::OpenBeauties() { HaremBeautyWindow::AskAndOpenHarenBeauty(false, 0); }

void HaremMainWindow::CancleBeauty() { CancleBeautyTask(); }

Task<> HaremMainWindow::CancleBeautyTask() {
    if (!beautyDefine) {
        co_return;
    }
    // The ids are copied before the question, so the request concerns the beauty and the house of
    // that moment, and no member is read after a wait.
    const int modelId = beautyDefine->id;
    const int houseId = currentHouseId;
    // The beauty's own id, which the server knows her by; the house's lord is no beauty.
    const std::int64_t beautyId = beautyInfo ? beautyInfo->id : 0;
    if (!co_await UIUtils::MsgWindowAskAwait(Localized(Texts::HaremDeposeAsk))) {
        co_return;
    }
    // The removal is requested only if this call returns true, so it must stay ahead of the
    // request.
    if (!co_await HaremFunction::InvokeBeauty(modelId)) {
        co_return;
    }
    if (const Handle<HaremManager> harem = Harem()) {
        harem->HaremOperRevoke(modelId, beautyId, houseId);
    }
}

void HaremMainWindow::AnswerQuestion() { AskTask(true); }

void HaremMainWindow::Community() { AskTask(false); }

Task<> HaremMainWindow::AskTask(bool question) {
    const Handle<HaremManager> harem = Harem();
    // Both activities name the beauty by the id in her record, so nothing starts in a host's
    // house, where beautyInfo is null.
    if (!harem || !beautyInfo) {
        co_return;
    }
    if (question) {
        co_await harem->StartAnswerQuestions(beautyInfo->id, beautyInfo->modelId);
    } else {
        co_await harem->StartCommunity(beautyInfo->id, beautyInfo->modelId);
    }
    // Looked up after the wait, since the scene may have changed by then. The camera moves in
    // whatever the reply was.
    if (const Handle<HaremSceneBind> scene = HaremScene()) {
        scene->CameraNear();
    }
}

void HaremMainWindow::StartDance() { StartDanceTask(); }

Task<> HaremMainWindow::StartDanceTask() {
    // The price of a dance stands in the table of operations, in the row whose id is DanceOper.
    // Without that row, a beauty with her record, or a readable price, the method ends silently.
    const Ref<HaremOperDefine> oper = TabtoyLoader::Config().HaremOper.Find(
        [](const Ref<HaremOperDefine>& row) { return row->id == HaremManager::DanceOper; });
    if (!oper || !beautyDefine || !beautyInfo) {
        co_return;
    }
    const std::optional<IntPair> price = OnePrice(oper->consume);
    if (!price) {
        co_return;
    }
    const Handle<HaremMainWindow> self = this;
    const int modelId = beautyDefine->id;
    const std::int64_t beautyId = beautyInfo->id;
    if (!co_await UIUtils::MsgWindowAskAwait(
            Localized(Texts::HaremDancePrice, price->y, ItemName(price->x)))) {
        co_return;
    }
    // The bag is counted after the answer, so anything spent while the question was open is taken
    // into account.
    if (facts::bagCount(price->x) < price->y) {
        UIUtils::SimpleTips(Localized(Texts::SpeedUpNoGold));
        co_return;
    }
    const Handle<HaremManager> harem = Harem();
    // The window is tested last, after the reply: the party is asked for even if the window has
    // gone, and only the redraw needs it.
    if (harem && co_await harem->StartDanceParty(modelId, beautyId) && self) {
        self->UpdateData();
    }
}

void HaremMainWindow::GiveGift() {
    if (!beautyDefine) {
        return;
    }
    if (const Handle<HaremSceneBind> scene = HaremScene()) {
        scene->CameraNear();
    }
    HaremGiveGiftWindow::ShowGiftWindow(beautyDefine->id, Unowned([] {}), Unowned([] {}));
}

void HaremMainWindow::InviteFriend() { InviteFriendTask(); }

Task<> HaremMainWindow::InviteFriendTask() {
    const Handle<HaremManager> harem = Harem();
    if (!harem) {
        co_return;
    }
    const Handle<HaremMainWindow> self = this;
    // A guest's house may hold no beauty row; the card's beauty is the one of its data.
    const int modelId = beautyDefine ? beautyDefine->id : BeautyModelId();
    const int most = beautyDefine ? beautyDefine->giveTitleNum : 0;
    // Players who have joined already are left out of the choice. If the server does not answer,
    // the list stays empty and no one is left out.
    List<std::int64_t> leaveOut;
    if (houseState == State::InviteTime) {
        if (const Ref<wire::SC_HaremAVGetJion> joined =
                co_await harem->GetAVJoinIds(modelId, currentPlayerId)) {
            leaveOut.AddRange(joined->playerIds);
        }
    } else if (const Ref<wire::SC_HaremDanceGetJion> joined =
                   co_await harem->GetDanceJoinIds(modelId, currentPlayerId)) {
        leaveOut.AddRange(joined->playerIds);
    }
    // The chooser's callback is bound to this window, so it is not opened once the window has
    // gone.
    if (!self) {
        co_return;
    }
    UIUtils::OpenFriendChooseWindow(
        Texts::FriendInviteTitle, most, std::move(leaveOut),
        {this, [this](List<std::int64_t> ids) { InviteRemoteFriend(std::move(ids)); }});
}

void HaremMainWindow::InviteRemoteFriend(List<std::int64_t> ids) {
    const Handle<HaremManager> harem = Harem();
    if (!harem) {
        return;
    }
    // Runs once the friends are chosen and goes by the state at that time. A card's invitation has
    // to name the beauty; a dance's needs only the friends' ids.
    if (houseState == State::InviteTime) {
        // The card's own beauty: in a host's house the lord has no record of her.
        const std::int64_t beautyId = beautyInfo ? beautyInfo->id : cardData ? cardData->id : 0;
        const int modelId = beautyDefine ? beautyDefine->id : BeautyModelId();
        harem->AvInviteFirend(modelId, beautyId, std::move(ids));
    } else {
        harem->DanceInviteFirend(std::move(ids));
    }
}

void HaremMainWindow::OnLightClick(int) { LightTask(); }

Task<> HaremMainWindow::LightTask() {
    const Handle<WindowBase> top = UIManager::Instance().ReturnPeekWin();
    // A click in the scene while a dialog is the top window is dropped, so no request goes out
    // behind it.
    if (top && top->WinName() == "DialogWindow") {
        Log::Info("there is a dialog aready exsit!");
        co_return;
    }
    if (const Handle<HaremManager> harem = Harem()) {
        co_await harem->StartLight(currentPlayerId);
    }
}

}  // namespace r47
