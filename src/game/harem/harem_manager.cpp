/*
 * Keeps the client's picture of the harem: the lord's beauties, the house data, running
 * invitations, and the chat and join notes of each host. Server messages enter through the
 * handlers bound in AddListener, which store what must last and then raise an event for the
 * listeners. The queries work out house states and message lists from that store and the client's
 * clock. Requests either await a reply or are sent without waiting. Code that resumes after a wait
 * finds the manager again before it touches the store.
 */
#include "game/harem/harem_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "app/scene_director.h"
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/faces/heroes.h"
#include "game/common/facts.h"
#include "game/harem/harem_function.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/items.h"
#include "texts/harem.h"
#include "ui/utils/game_facts.h"
#include "ui/utils/messages.h"
#include "ui/utils/requests.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_MANAGER(HaremManager);

using namespace TabtoyLoaderExtension;

namespace {

// Milliseconds, the unit in which the end times of invitations are compared.
std::int64_t Now() { return UIUtils::ClientTimeMillisecond(); }

std::int64_t OwnId() { return facts::playerId(); }

// The settings are one row, the first of their table; callers test it for null.
Ref<HaremConfDefine> Settings() { return TabtoyLoader::Config().HaremConf.GetOr(0); }

// Keeps an invitation, and drops those that have ended; true when it is new.
template <class T>
bool Keep(List<Ref<T>>& list, const Ref<T>& entry) {
    // With nothing to sweep or compare, the entry goes straight in.
    if (list.IsEmpty()) {
        list.Add(entry);
        return true;
    }
    const std::int64_t now = Now();
    bool known = false;
    // Walks from the back, so that RemoveAt shifts only entries already visited. At a time of 5000
    // an entry ending at 5000 is dropped and one ending at 5001 stays.
    for (int i = list.Count() - 1; i >= 0; --i) {
        if (list[i]->endTime <= now) {
            // Same host and same end time mean the same invitation. A new end time from that host
            // counts as another one and is kept beside the first.
            list.RemoveAt(i);
        } else if (list[i]->playerId == entry->playerId && list[i]->endTime == entry->endTime) {
            known = true;
        }
    }
    if (!known) {
        list.Add(entry);
    }
    return !known;
}

// An invitation: kept, and when it is another lord's, told and offered in the window of
// invitations (`dance` for a dance party's), whose yes enters his house through `enter`.
template <class T>
void Invited(List<Ref<T>>& list, Event<Ref<T>>& told, const Ref<T>& entry,
             Task<> (HaremManager::*enter)(std::int64_t, int), bool dance) {
    // Stored before anything is told, so a listener that asks for the running invitation finds it.
    // The lord's own invitation stops after this step: it is needed for his house's state, but he
    // is not invited to his own party.
    Keep(list, entry);
    if (entry->playerId == OwnId()) {
        return;
    }
    told.Invoke(entry);
    HaremFunction::OpenInviteWindow(
        entry->playerName, Unowned([enter, host = entry->playerId, house = entry->houseId] {
            // The click may come long after the message, so the lambda holds only the two ids and
            // the method, and looks for the manager when it runs.
            if (const Handle<HaremManager> self = FindManager<HaremManager>()) {
                ((*self).*enter)(host, house);
            }
        }),
        nullptr, dance);
}

template <class T>
Ref<T> Running(const List<Ref<T>>& list, std::int64_t playerId, int houseId) {
    // Ended entries stay in the list until Keep sweeps it on the next arrival, so the time is
    // tested here as well.
    const std::int64_t now = Now();
    return list.Find([&](const Ref<T>& entry) {
        return entry->playerId == playerId && entry->houseId == houseId && entry->endTime > now;
    });
}

template <class T>
void RemoveFirstOf(List<Ref<T>>& list, std::int64_t playerId) {
    // Takes out one entry at most, the first of that host; one of his with another end time stays.
    if (const int index =
            list.FindIndex([&](const Ref<T>& entry) { return entry->playerId == playerId; });
        index >= 0) {
        list.RemoveAt(index);
    }
}

template <class T>
void AppendTo(Dict<std::int64_t, List<Ref<T>>>& lists, std::int64_t playerId,
              const List<Ref<T>>& entries) {
    // Adds to what the host already has and replaces nothing. Null entries are filtered out here
    // because GetChatMessage and GetAllMessage read the time of each entry without a test.
    lists.GetOrAdd(playerId).AddRange(entries.Where([](const Ref<T>& entry) { return !!entry; }));
}

// Turns the item table round: items name their beauty in `data`, and the map leads from the beauty
// back to the item.
Dict<int, int> MakeBeautyItems() {
    Dict<int, int> map;
    for (const Ref<ItemDefine>& item : TabtoyLoader::Config().Item) {
        if (!item || item->kind != static_cast<int>(wire::ItemType::ItemHarem)) {
            continue;
        }
        // A row whose data names no beauty is left out, and the rows after it still count.
        const std::optional<int> beauty = TryParseInt(Trim(item->data));
        if (!beauty) {
            Log::Error("The beauty item {0} names no beauty: \"{1}\"", item->id, item->data);
            continue;
        }
        // The first item in table order wins. If items 501 and 502 both name beauty 7, the map
        // keeps 7 with 501, and 502 is only logged.
        if (const int* first = map.Find(*beauty)) {
            Log::Error("道具表中id为{0}的data字段配置的{1}存在重复,另一个道具是{2} ", item->id,
                       *beauty, *first);
            continue;
        }
        map.Add(*beauty, item->id);
    }
    return map;
}

const TableDigest<Dict<int, int>> BeautyItems(&MakeBeautyItems);

}  // namespace

const Dict<int, int>& HaremManager::BeautyIdMapItemId() { return BeautyItems(); }

// Answers two questions about beauties through `facts`, so that whoever asks needs only a beauty's
// id and nothing of the harem's own types. An unknown id gives an empty name and no look.
void HaremManager::OnGameDocInit() {
    facts::beautyName.Answer(Unowned([](int beautyId) {
        const Ref<HaremBeautyDefine> row = ToHaremBeautyDefine.Find(beautyId);
        return row ? HaremFunction::GetColoredNameOfBeuty(row) : std::string();
    }));
    facts::beautyLook.Answer(Unowned([](int beautyId) -> std::optional<facts::BeautyLook> {
        const Ref<HaremBeautyDefine> row = ToHaremBeautyDefine.Find(beautyId);
        if (!row) {
            return std::nullopt;
        }
        const Ref<ItemDefine> item = HaremFunction::GetItemDefineByHaremBeauty(row);
        // A beauty without an item still has a look, with grade 0.
        return facts::BeautyLook{.model = row->model, .grade = item ? item->grade : 0};
    }));
}

// Binds each message to its handler. SC_HaremIds and SC_HaremEnterPrison are not bound here; their
// requests hand the reply to the caller.
void HaremManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_HaremBeauty.Add(this, &HaremManager::OnSC_HaremBeauty);
    dispatcher.onSC_HaremBeautyOne.Add(this, &HaremManager::OnSC_HaremBeautyOne);
    dispatcher.onSC_HaremAVPic.Add(this, &HaremManager::OnSC_HaremAVPic);
    dispatcher.onSC_HaremHouse.Add(this, &HaremManager::OnSC_HaremHouse);
    dispatcher.onSC_HaremCard.Add(this, &HaremManager::OnSC_HaremCard);
    dispatcher.onSC_HaremEnterAVSpread.Add(this, &HaremManager::OnSC_HaremEnterAVSpread);
    dispatcher.onSC_HaremAVBreakOff.Add(this, &HaremManager::OnSC_HaremAVBreakOff);
    dispatcher.onSC_HaremBlessingAll.Add(this, &HaremManager::OnSC_HaremBlessingAll);
    dispatcher.onSC_HaremBlessing.Add(this, &HaremManager::OnSC_HaremBlessing);
    dispatcher.onSC_HaremDanceInvite.Add(this, &HaremManager::OnSC_HaremDanceInvite);
    dispatcher.onSC_HaremDanceInviteSpread.Add(this, &HaremManager::OnSC_HaremDanceInviteSpread);
    dispatcher.onSC_HaremDanceBreakOff.Add(this, &HaremManager::OnSC_HaremDanceBreakOff);
    dispatcher.onSC_HaremGetTC.Add(this, &HaremManager::OnHaremGetTC);
    dispatcher.onSC_HaremOperAsk.Add(this, &HaremManager::OnSC_HaremOperAsk);
    dispatcher.onSC_HaremOperMeeting.Add(this, &HaremManager::OnSC_HaremOperMeeting);
}

// --- pushes ---

void HaremManager::OnSC_HaremBeauty(const Ref<wire::SC_HaremBeauty>& data) {
    // The message is the whole list, so the old one is emptied first; otherwise a beauty who has
    // left the lord would stay in it.
    beautyHaveDic.Clear();
    for (const Ref<wire::HaremBeautyInfo>& info : data->infos) {
        ChangeHaremBeautyOne(info);
    }
    // A model id given twice keeps the later owner, and the windows still hear of the list.
    beautyOnlyDic.Clear();
    for (const Ref<wire::HaremOnlyInfo>& only : data->onlys) {
        if (only) {
            beautyOnlyDic.Set(only->modelId, only);
        }
    }
    // Raised last, when both dictionaries are complete, so listeners do not read a half-filled
    // state.
    OnHaremHaveChanged.Invoke();
}

// Adds or replaces a single beauty and leaves the others alone. It cannot take one away; only the
// full list does that.
void HaremManager::OnSC_HaremBeautyOne(const Ref<wire::SC_HaremBeautyOne>& data) {
    ChangeHaremBeautyOne(data->oneInfo);
    OnHaremHaveChanged.Invoke();
}

void HaremManager::ChangeHaremBeautyOne(const Ref<wire::HaremBeautyInfo>& info) {
    // Nulls are skipped because GetBeautyInfoBtHouseId reads the dictionary's entries without a
    // test.
    if (info) {
        beautyHaveDic.Set(info->modelId, info);
    }
}

void HaremManager::OnSC_HaremAVPic(const Ref<wire::SC_HaremAVPic>& data) {
    if (!data) {
        Log::Error("OnSC_HaremAVPic Is null");
        return;
    }
    // The search slots are not stored; whoever needs them must take them from the event or from a
    // request's reply.
    OnHaremAVPicChange.Invoke(data);
}

void HaremManager::OnSC_HaremHouse(const Ref<wire::SC_HaremHouse>& data) {
    // There is room for one set of houses, and the latest replaces the one before.
    houseData = data;
    OnHaremHouseChange.Invoke();
}

void HaremManager::OnSC_HaremCard(const Ref<wire::SC_HaremCard>& data) {
    // Saying yes to a card leads to EnterAV, and to a dance invitation below to EnterDanceParty;
    // the two kinds live in separate lists.
    Invited(haremCards, OnHaremCardChange, data, &HaremManager::EnterAV, false);
}

void HaremManager::OnSC_HaremDanceInvite(const Ref<wire::SC_HaremDanceInvite>& data) {
    Invited(danceInvite, OnHaremDanceInviteChange, data, &HaremManager::EnterDanceParty, true);
}

void HaremManager::OnSC_HaremEnterAVSpread(const Ref<wire::SC_HaremEnterAVSpread>& data) {
    // The notes are filed under the host. The event carries no data, so listeners read them back
    // through GetAllMessage.
    AppendTo(HaremEnterAVSpreadData, data->playerId, data->infos);
    OnHaremEnterAvSpread.Invoke();
}

void HaremManager::OnSC_HaremDanceInviteSpread(const Ref<wire::SC_HaremDanceInviteSpread>& data) {
    AppendTo(HaremDanceInviteData, data->playerId, data->infos);
    OnHaremDanceInviteSpread.Invoke();
}

void HaremManager::OnSC_HaremAVBreakOff(const Ref<wire::SC_HaremAVBreakOff>& data) {
    // Only passed on: the card stays in haremCards until ClearCard or a later sweep removes it.
    OnHaremAVBreakOff.Invoke(data);
}

void HaremManager::OnSC_HaremDanceBreakOff(const Ref<wire::SC_HaremDanceBreakOff>& data) {
    OnHaremDanceBreakOff.Invoke(data);
}

void HaremManager::OnSC_HaremBlessingAll(const Ref<wire::SC_HaremBlessingAll>& data) {
    // A batch of chat lines is appended to the same list that AddToChatMessage fills one line at a
    // time.
    AppendTo(ChatMessageData, data->playerId, data->talks);
    OnHaremChatChange.Invoke();
}

void HaremManager::OnSC_HaremBlessing(const Ref<wire::SC_HaremBlessing>& data) {
    // The line is filed before the event, so a listener that rebuilds its chat already finds it.
    AddToChatMessage(data);
    OnHaremChatSuccess.Invoke();
}

void HaremManager::AddToChatMessage(const Ref<wire::SC_HaremBlessing>& message) {
    if (message->talk) {
        ChatMessageData.GetOrAdd(message->playerId).Add(message->talk);
    }
}

void HaremManager::OnHaremGetTC(const Ref<wire::SC_HaremGetTC>& data) {
    UIUtils::ShowBeautyGet(data->modelId);
}

namespace {

// What a beauty says to the lord who questions or meets her: her dialogue, in her own name, until
// the time that the server gives it ends.
void ShowTalk(int modelId, int dialogId, std::int64_t endTime) {
    // The server gives an end time, while the dialogue takes a length in seconds. With 4500 ms
    // left it shows for 4.5 seconds; if the end has passed on the client's clock, nothing opens.
    const std::int64_t left = endTime - UIUtils::ClientTimeMillisecond();
    if (dialogId <= 0 || left <= 0 || !SceneDirector::Instance().CanOpenForPush()) {
        return;
    }
    // A line that no table has is the server's error, said once, and nothing is shown.
    if (!TabtoyLoaderExtension::ToDialogDefine.FromServer("a dialogue", dialogId)) {
        return;
    }
    UIUtils::ShowDialog(dialogId, static_cast<float>(left) / 1000.0F, {ToString(modelId)});
}

}  // namespace

void HaremManager::OnSC_HaremOperAsk(const Ref<wire::SC_HaremOperAsk>& data) {
    ShowTalk(data->modelId, data->dialogId, data->endTime);
}

void HaremManager::OnSC_HaremOperMeeting(const Ref<wire::SC_HaremOperMeeting>& data) {
    ShowTalk(data->modelId, data->dialogId, data->endTime);
}

// --- queries ---

Ref<wire::SC_HaremCard> HaremManager::GetHaremCard(std::int64_t playerId, int houseId) const {
    // Null also when the card is still listed but its time is over.
    return Running(haremCards, playerId, houseId);
}

Ref<wire::SC_HaremDanceInvite> HaremManager::GetDanceInvite(std::int64_t playerId,
                                                            int houseId) const {
    return Running(danceInvite, playerId, houseId);
}

Ref<wire::HaremKV> HaremManager::GetHouseData(int houseId) const {
    // Before any house data has come there is nothing to search, and GetHouseState then reports
    // Lock.
    if (!houseData) {
        return nullptr;
    }
    return houseData->houseInfo.Find(
        [&](const Ref<wire::HaremKV>& pair) { return pair && pair->key == houseId; });
}

// Tests run from the most basic state to the most special, and the first that fits wins. No entry
// means Lock; an entry with value 0 means Unlock; from value 1 on, the lord's own running card
// gives InviteTime, then his running dance DanceTime, else Normal.
HaremHouseState HaremManager::GetHouseState(int houseId) const {
    const Ref<wire::HaremKV> house = GetHouseData(houseId);
    if (!house || house->key < 1) {
        return HaremHouseState::Lock;
    }
    if (house->vue < 1) {
        return HaremHouseState::Unlock;
    }
    if (GetHaremCard(OwnId(), houseId)) {
        return HaremHouseState::InviteTime;
    }
    if (GetDanceInvite(OwnId(), houseId)) {
        return HaremHouseState::DanceTime;
    }
    return HaremHouseState::Normal;
}

// Searches by house in a dictionary keyed by model id, so it walks the entries and returns the
// first match, or null for a house without a beauty.
Ref<wire::HaremBeautyInfo> HaremManager::GetBeautyInfoBtHouseId(int houseId) const {
    for (const auto& [modelId, beauty] : beautyHaveDic) {
        if (beauty->houseId == houseId) {
            return beauty;
        }
    }
    return nullptr;
}

// A house with something going on comes first: the lord's running card, then his running dance, in
// the same order as GetHouseState. Otherwise it is the first house of the table, or 0 when the
// table is empty.
int HaremManager::GetCurrentHouse() const {
    const std::int64_t own = OwnId();
    const std::int64_t now = Now();
    if (const Ref<wire::SC_HaremCard> card = haremCards.Find(
            [&](const auto& entry) { return entry->playerId == own && entry->endTime > now; })) {
        return card->houseId;
    }
    if (const Ref<wire::SC_HaremDanceInvite> dance = danceInvite.Find(
            [&](const auto& entry) { return entry->playerId == own && entry->endTime > now; })) {
        return dance->houseId;
    }
    const Ref<HaremHouseDefine> first = TabtoyLoader::Config().HaremHouse.GetOr(0);
    return first ? first->id : 0;
}

// An invitation carries only its end, so the start is worked out from the length in the settings.
// Without a running invitation the end is taken as now, which gives a span reaching back one full
// length.
std::int64_t HaremManager::GetStartTime(std::int64_t playerId, int houseId, bool isDance) const {
    const Ref<HaremConfDefine> settings = Settings();
    std::int64_t end = Now();
    std::int64_t length = 0;
    if (isDance) {
        if (const Ref<wire::SC_HaremDanceInvite> dance = GetDanceInvite(playerId, houseId)) {
            end = dance->endTime;
        }
        length = settings ? settings->danceTime : 0;
    } else {
        if (const Ref<wire::SC_HaremCard> card = GetHaremCard(playerId, houseId)) {
            end = card->endTime;
        }
        length = settings ? settings->weddingTime : 0;
    }
    // Lengths are in seconds and times in milliseconds. An end of 1000000 with a length of 600
    // gives a start of 400000. Without settings the length is 0, and the start equals the end.
    return end - length * 1000;
}

List<HaremMainMessage> HaremManager::GetChatMessage(std::int64_t playerId, int houseId,
                                                    bool isDance) const {
    List<HaremMainMessage> messages;
    const List<Ref<wire::HaremBlessing>>* lines = ChatMessageData.Find(playerId);
    if (!lines) {
        return messages;
    }
    // Chat is filed by host and not by house or party, so the start time is what keeps lines of an
    // earlier party out. A line stamped exactly at the start is left out too.
    const std::int64_t start = GetStartTime(playerId, houseId, isDance);
    for (const Ref<wire::HaremBlessing>& line : *lines) {
        if (line->time > start) {
            messages.Add({.chatData = line});
        }
    }
    return messages;
}

List<HaremMainMessage> HaremManager::GetAllMessage(std::int64_t playerId, int houseId,
                                                   bool isDance) const {
    List<HaremMainMessage> messages;
    // Chat lines belong only to the list of a card's party; a dance's list has join notes alone.
    if (!isDance) {
        messages = GetChatMessage(playerId, houseId, false);
    }
    // Each kind of party has its own notes, and the host may have none yet; the chat gathered so
    // far is then returned as it is.
    const List<Ref<wire::HaremSpread>>* joins =
        (isDance ? HaremDanceInviteData : HaremEnterAVSpreadData).Find(playerId);
    if (!joins) {
        return messages;
    }
    const std::int64_t start = GetStartTime(playerId, houseId, isDance);
    for (const Ref<wire::HaremSpread>& join : *joins) {
        if (join->time > start) {
            // Join notes follow after the chat lines, so the list as a whole is not in order of
            // time. An entry has either chatData or joinData set, and readers must test which.
            messages.Add({.joinData = join});
        }
    }
    return messages;
}

void HaremManager::ClearCard(std::int64_t playerId) { RemoveFirstOf(haremCards, playerId); }

void HaremManager::ClearDanceInvite(std::int64_t playerId) { RemoveFirstOf(danceInvite, playerId); }

// Drops the host's whole list of join notes at once, while ClearCard above removes a single
// invitation and leaves the notes.
void HaremManager::ClearHaremEnterAV(std::int64_t playerId) {
    HaremEnterAVSpreadData.Remove(playerId);
}

void HaremManager::ClearHaremDanceInvite(std::int64_t playerId) {
    HaremDanceInviteData.Remove(playerId);
}

void HaremManager::ClearChatMessage(std::int64_t playerId) { ChatMessageData.Remove(playerId); }

// --- requests ---

Task<bool> HaremManager::NormalRequest(AnyMessage message) {
    // The qualified name matters: a bare NormalRequest would find this method again and call
    // itself without end.
    return UIUtils::NormalRequest(std::move(message));
}

Task<bool> HaremManager::HaremAVPicGet(int pos) {
    // Gives only success or failure, unlike HaremAVPicStart and HaremAVPicBuyTime, which return
    // the slots.
    return NormalRequest(wire::CS_HaremAVPicGet{.pos = pos});
}

Task<bool> HaremManager::EnterAVRemote(std::int64_t playerId) {
    // Asks the server and nothing more; EnterAV is the call that also opens the house.
    return NormalRequest(wire::CS_HaremEnterAV{.playerId = playerId});
}

Task<bool> HaremManager::EnterDancePartyRemote(std::int64_t playerId) {
    return NormalRequest(wire::CS_HaremDanceEnter{.playerId = playerId});
}

Task<bool> HaremManager::LeaveAV(std::int64_t playerId) {
    return NormalRequest(wire::CS_HaremLeaveAV{.playerId = playerId});
}

Task<bool> HaremManager::LeaveDance(std::int64_t playerId) {
    return NormalRequest(wire::CS_HaremLeaveDance{.playerId = playerId});
}

Task<bool> HaremManager::StartLight(std::int64_t playerId) {
    return NormalRequest(wire::CS_HaremDanceTopic{.playerId = playerId});
}

Task<bool> HaremManager::StartAnswerQuestions(std::int64_t id, int modelId) {
    // The result says only how the request went. What she says comes as SC_HaremOperAsk, and its
    // handler shows it. Note that the id stands before the model id in the parameters here, and
    // the other way round in HaremOperEntice.
    return NormalRequest(wire::CS_HaremOperAsk{.modelId = modelId, .id = id});
}

Task<bool> HaremManager::StartCommunity(std::int64_t id, int modelId) {
    return NormalRequest(wire::CS_HaremOperMeeting{.modelId = modelId, .id = id});
}

Task<bool> HaremManager::HaremOperEntice(int modelId, std::int64_t id, std::int64_t playerId,
                                         bool withGold) {
    // The choice of gold travels as a number: 1 with gold, 0 without.
    return NormalRequest(wire::CS_HaremOperEntice{
        .modelId = modelId, .id = id, .playerId = playerId, .oper = withGold ? 1 : 0});
}

Task<bool> HaremManager::HaremOperRelease(int modelId, std::int64_t id, std::int64_t playerId) {
    return NormalRequest(
        wire::CS_HaremOperRelease{.modelId = modelId, .id = id, .playerId = playerId});
}

Task<Ref<wire::SC_HaremBeauty>> HaremManager::AskHarem() {
    // With GiveNull a failed request comes back as null, so callers must test the reply before
    // reading it.
    return Request<wire::SC_HaremBeauty>(wire::CS_HaremBeauty{}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_HaremAVPic>> HaremManager::GetHaremFind() {
    return Request<wire::SC_HaremAVPic>(wire::CS_HaremAVPic{}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_HaremAVPic>> HaremManager::HaremAVPicStart(int pos) {
    return Request<wire::SC_HaremAVPic>(wire::CS_HaremAVPicStart{.pos = pos}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_HaremAVPic>> HaremManager::HaremAVPicBuyTime(int pos) {
    return Request<wire::SC_HaremAVPic>(wire::CS_HaremAVPicBuyTime{.pos = pos},
                                        OnFailure::GiveNull);
}

Task<Ref<wire::SC_HaremHouse>> HaremManager::GetHaremHouse(std::int64_t playerId) {
    const Ref<wire::SC_HaremHouse> reply = co_await Request<wire::SC_HaremHouse>(
        wire::CS_HaremHouse{.playerId = playerId}, OnFailure::GiveNull);
    // A failed request leaves the earlier houses in place. A good reply is stored before the
    // caller resumes, so queries made after the wait see it; OnHaremHouseChange is not raised
    // here.
    if (reply) {
        if (const Handle<HaremManager> self = FindManager<HaremManager>()) {
            self->houseData = reply;
        }
    }
    co_return reply;
}

Task<Ref<wire::SC_HaremAVGetJion>> HaremManager::GetAVJoinIds(int modelId, std::int64_t id) {
    return Request<wire::SC_HaremAVGetJion>(wire::CS_HaremAVGetJion{.modelId = modelId, .id = id},
                                            OnFailure::GiveNull);
}

Task<Ref<wire::SC_HaremDanceGetJion>> HaremManager::GetDanceJoinIds(int modelId, std::int64_t id) {
    return Request<wire::SC_HaremDanceGetJion>(
        wire::CS_HaremDanceGetJion{.modelId = modelId, .id = id}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_HaremBlessing>> HaremManager::SendChat(std::int64_t playerId,
                                                         std::string chatMessage) {
    // Sends the same message as HaremBlessing below, but waits for the answer, so the caller can
    // tell whether the line went through.
    return Request<wire::SC_HaremBlessing>(
        wire::CS_HaremBlessing{.playerId = playerId, .text = std::move(chatMessage)},
        OnFailure::GiveNull);
}

Task<Ref<wire::SC_HaremEnterPrison>> HaremManager::AskHaremSlaves() {
    return Request<wire::SC_HaremEnterPrison>(wire::CS_HaremEnterPrison{}, OnFailure::GiveNull);
}

Task<Ref<wire::SC_HaremIds>> HaremManager::AskHaremIds(std::int64_t playerId) {
    return Request<wire::SC_HaremIds>(wire::CS_HaremIds{.playerId = playerId}, OnFailure::GiveNull);
}

Task<bool> HaremManager::StartDanceParty(int modelId, std::int64_t beautyId) {
    const Ref<wire::SC_HaremDanceInvite> reply = co_await Request<wire::SC_HaremDanceInvite>(
        wire::CS_HaremOperDance{.modelId = modelId, .id = beautyId}, OnFailure::GiveNull);
    // The reply is the invitation itself, but only its arrival counts here; its content is not
    // stored by this method.
    co_return reply != nullptr;
}

void HaremManager::AvInviteFirend(int modelId, std::int64_t beautyId, List<std::int64_t> ids) {
    // Sent without waiting, so the caller learns nothing of the outcome here. The same holds for
    // the other methods that use SendToGameSvr.
    ServerConnector::SendToGameSvr(
        wire::CS_HaremOperCard{.modelId = modelId, .id = beautyId, .playerIds = std::move(ids)});
}

void HaremManager::DanceInviteFirend(List<std::int64_t> ids) {
    ServerConnector::SendToGameSvr(wire::CS_HaremDanceInvite{.playerIds = std::move(ids)});
}

void HaremManager::HaremOperRevoke(int modelId, std::int64_t id, int houseId) {
    ServerConnector::SendToGameSvr(
        wire::CS_HaremOperRevoke{.modelId = modelId, .id = id, .houseId = houseId});
}

void HaremManager::HaremOperHouseOpen(int houseId) {
    ServerConnector::SendToGameSvr(wire::CS_HaremOperHouseOpen{.houseId = houseId});
}

void HaremManager::HaremBlessing(std::int64_t playerId, std::string text) {
    ServerConnector::SendToGameSvr(
        wire::CS_HaremBlessing{.playerId = playerId, .text = std::move(text)});
}

void HaremManager::HaremOperHelp(int modelId, std::int64_t id, bool withGold) {
    ServerConnector::SendToGameSvr(
        wire::CS_HaremOperHelp{.modelId = modelId, .id = id, .oper = withGold ? 1 : 0});
}

// Puts a beauty into a house for a price that the lord must confirm first. False covers a missing
// price, a beauty he does not have, a refusal and a failed request.
Task<bool> HaremManager::SetBeautyToHouse(int beatyId, int houseId) {
    const Ref<wire::HaremBeautyInfo>* beauty = beautyHaveDic.Find(beatyId);
    const Ref<HaremOperDefine> oper = ToHaremOperDefine.Find(TitleOper);
    const List<IntPair> price =
        oper ? ParseExcelStringTool::GetIntVec2(oper->consume) : List<IntPair>();
    if (!beauty || price.IsEmpty()) {
        Log::Error("The title of beauty {0} has no price, or she is not the lord's", beatyId);
        co_return false;
    }
    // Built before the question is asked: `beauty` points into beautyHaveDic, and a new list from
    // the server may clear that while the window is open.
    const wire::CS_HaremOperTitle message{
        .modelId = beatyId, .id = (*beauty)->id, .houseId = houseId};
    // The first pair of the price is the one shown, with the item id in x and the amount in y. A
    // pair of 101 and 5 asks for 5 of item 101.
    const IntPair cost = price.First();
    const bool accepted = co_await UIUtils::MsgWindowAskAwait(
        Localized(Texts::HaremTitlePrice, cost.y, ItemNameWithColor(ToItemDefine.Find(cost.x))));
    if (!accepted) {
        co_return false;
    }
    // Goes through UIUtils with the message made above, so nothing of the manager is used after
    // the wait.
    co_return co_await UIUtils::NormalRequest(message);
}

Task<> HaremManager::EnterAV(std::int64_t playerId, int houseId) {
    // The house opens only once the server has let the lord in; on a refusal he stays where he is.
    if (co_await EnterAVRemote(playerId)) {
        if (const Handle<HaremManager> self = FindManager<HaremManager>()) {
            self->EnterHarem(playerId, houseId);
        }
    }
}

Task<> HaremManager::EnterDanceParty(std::int64_t playerId, int houseId) {
    if (co_await EnterDancePartyRemote(playerId)) {
        // Found again after the wait, because the manager may have gone before the reply came.
        if (const Handle<HaremManager> self = FindManager<HaremManager>()) {
            self->EnterHarem(playerId, houseId);
        }
    }
}

// The shared last step of both ways in. The task is not awaited, so the call does not wait for the
// scene and the window.
void HaremManager::EnterHarem(std::int64_t playerId, int houseId) {
    HaremFunction::OpenHaremHouse(playerId, houseId);
}

}  // namespace r47
