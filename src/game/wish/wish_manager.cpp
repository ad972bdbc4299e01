/*
 * Holds the client's copy of the wish pool's state and carries the pool's requests to the server.
 * Panels and shop lists arrive through the dispatcher's handlers, which store them and then raise
 * the change events; the badge follows the panel's event. GetWishPanel also stores its own reply,
 * while the other requests only hand theirs to the caller. Wins take a separate path: SetRecords
 * loads the history from the device once, appends to it and writes it back as JSON under a key for
 * the account and server. The day dream requests touch none of this state.
 */
#include "game/wish/wish_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "core/date_time_utils.h"
#include "engine/host/json.h"
#include "engine/host/settings.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "platform/channels/sdk_manager.h"
#include "platform/login/login_manager.h"
#include "texts/wish.h"
#include "ui/badges/badge_facts.h"
#include "ui/badges/red_point_item.h"
#include "ui/badges/red_point_type_utils.h"
#include "ui/utils/requests.h"
#include "ui/utils/time_texts.h"

namespace r47 {

R47_MANAGER(WishManager);

// --- the history ------------------------------------------------------------------------------

std::string WishRecord::GetDesc() const {
    // An item id that the table does not hold still gives a readable line: the bare id stands in
    // for the coloured name.
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(itemId);
    const std::string name =
        item ? ColorUtils::withColor(LanguageManager::ToLanguage(item->nameId), item->grade)
             : ToString(itemId);
    return Localized(Texts::WishRecordLine,
                     DateTimeUtils::ToMilliDateTimeStrFormat(time, "yyyy/MM/dd HH:mm"), name,
                     itemNum);
}

void WishRecords::AddToWishRecords(int itemId, int itemNum, int luck) {
    const WishRecord record{.time = UIUtils::ClientTimeMillisecond(),
                            .itemId = itemId,
                            .itemNum = itemNum,
                            .luck = luck};
    // Makes room before adding, so the list never ends above the limit: at 30 records the oldest
    // goes, 29 remain and the new one makes 30 again.
    while (records.Count() > MaxRecords - 1) {
        records.RemoveAt(0);
    }
    records.Add(record);
}

// The key names and the order of the list are what FromJson reads back. Renaming a key here alone
// would make histories already on the device unreadable.
std::string WishRecords::ToJson() const {
    Json list = Json::Array();
    for (const WishRecord& record : records) {
        Json entry = Json::Object();
        entry.Set("time", record.time);
        entry.Set("itemId", record.itemId);
        entry.Set("itemNum", record.itemNum);
        entry.Set("luck", record.luck);
        list.Add(std::move(entry));
    }
    Json document = Json::Object();
    document.Set("records", std::move(list));
    return document.ToString();
}

std::optional<WishRecords> WishRecords::FromJson(std::string_view text) {
    const std::optional<Json> document = Json::TryParse(text);
    if (!document || !document->IsObject()) {
        return std::nullopt;
    }
    // The records are gathered in a local value, so a FormatError halfway through gives null for
    // the whole text and never a history cut short.
    try {
        WishRecords read;
        for (const Json& entry : (*document)["records"].Items()) {
            read.records.Add(WishRecord{.time = entry["time"].AsLong(),
                                        .itemId = entry["itemId"].AsInt(),
                                        .itemNum = entry["itemNum"].AsInt(),
                                        .luck = entry["luck"].AsInt()});
        }
        // A longer list was written by no client of ours; keep its newest.
        while (read.records.Count() > MaxRecords) {
            read.records.RemoveAt(0);
        }
        return read;
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

// --- the manager ------------------------------------------------------------------------------

void WishManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_WishPoolInfo.Add(this, &WishManager::OnWishPanel);
    dispatcher.onSC_WishPoolShop.Add(this, &WishManager::OnWishShop);
    // The badge's facts are worked out from wishData at each asking, and there are none until a
    // panel is held. A reward counts as waiting when its state is 1; one such entry is enough.
    badges::wish.Answer({this, [this]() -> std::optional<badges::Wish> {
                             if (!wishData) {
                                 return std::nullopt;
                             }
                             return badges::Wish{.freeTime = wishData->freeTime,
                                                 .hasRewardToClaim = wishData->total.Exists(
                                                     [](const Ref<wire::WishPoolTotal>& total) {
                                                         return total->state == 1;
                                                     })};
                         }});
    RedPointItem::Follow(this, OnWishPanelChange, {RedPointTypeUtils::WishPool});
}

void WishManager::OnWishPanel(const Ref<wire::SC_WishPoolInfo>& data) {
    // Stored before the event is raised, because listeners read wishData when they are called.
    wishData = data;
    OnWishPanelChange.Invoke();
}

void WishManager::OnWishShop(const Ref<wire::SC_WishPoolShop>& data) {
    wishShop = data;
    OnWishShopChange.Invoke();
}

// Built anew at each call from whoever is logged in. A missing account or server adds an empty
// part, so the key then holds only what is known. Changing the parts or their order would leave
// the stored histories behind under their old keys.
std::string WishManager::WishRecordsKey() const {
    const Ref<AccountInfo>& account = SDKManager::accountInfo();
    const Handle<LoginManager> login = FindManager<LoginManager>();
    const std::string server = login && login->server() ? login->server()->serverIndex : "";
    return (account ? account->UserId : "") + server + std::string(WISH_RECORDS);
}

Task<Ref<wire::SC_WishPoolInfo>> WishManager::GetWishPanel() {
    const Ref<wire::SC_WishPoolInfo> reply =
        co_await Request<wire::SC_WishPoolInfo>(wire::CS_WishPoolInfo{}, OnFailure::GiveNull);
    // The reply is kept even when it is null, which drops the earlier panel. No event is raised at
    // this point; that is left to OnWishPanel.
    wishData = reply;
    co_return reply;
}

Task<Ref<wire::SC_WishPoolRoll>> WishManager::WishPoolRoll(int ten) {
    co_return co_await Request<wire::SC_WishPoolRoll>(wire::CS_WishPoolRoll{.ten = ten},
                                                      OnFailure::GiveNull);
}

// Gives back only whether the claim succeeded. The reward's state in wishData stays as it was
// until another panel replaces it.
Task<bool> WishManager::GetWishTimesAwawrd(int id) {
    co_return co_await UIUtils::NormalRequest(wire::CS_WishPoolGetTotal{.id = id});
}

// Does not fill wishShop itself; OnWishShop does that when the list comes through the dispatcher.
Task<Ref<wire::SC_WishPoolShop>> WishManager::WishPoolShop() {
    co_return co_await Request<wire::SC_WishPoolShop>(wire::CS_WishPoolShop{}, OnFailure::GiveNull);
}

Task<bool> WishManager::BuyItem(int Id, int itemNum) {
    co_return co_await UIUtils::NormalRequest(wire::CS_WishPoolBuy{.id = Id, .num = itemNum});
}

Ref<WishPoolItemDefine> WishManager::GetWishPoolItemDefine(int luck) const {
    Ref<WishPoolItemDefine> best;
    for (const Ref<WishPoolItemDefine>& row : TabtoyLoader::Config().WishPoolItem) {
        // The whole table is scanned, so its rows may stand in any order. With rows at 0, 100 and
        // 300 and a luck of 250, 0 is taken first, 100 replaces it and 300 is passed over. Of two
        // rows with equal luck the earlier one stays.
        if (row->luck <= luck && (!best || row->luck > best->luck)) {
            best = row;
        }
    }
    if (!best) {
        Log::Warning("define is null!  luck;{0}", luck);
    }
    return best;
}

void WishManager::SetRecords(const List<Ref<wire::WishPoolRollItem>>& itemIds) {
    if (itemIds.IsEmpty()) {
        return;
    }
    // Must come before the appending: it guarantees that records holds a value, and it brings in
    // the stored wins, which the save below would otherwise overwrite with the new ones alone.
    GetRecords();
    for (const Ref<wire::WishPoolRollItem>& item : itemIds) {
        // SetRecordsOne can pass a list holding one null, which gets past the check for an empty
        // list and is skipped here.
        if (item) {
            records->AddToWishRecords(item->item, item->num, item->luck);
        }
    }
    SaveRecords();
}

void WishManager::GetRecords() {
    if (records) {
        return;
    }
    const std::string stored = StoredSettings::GetString(WishRecordsKey());
    // Nothing stored yet, or only blanks, is the ordinary first run, so it starts an empty history
    // without a warning.
    if (Trim(stored).empty()) {
        records.emplace();
        return;
    }
    records = WishRecords::FromJson(stored);
    if (!records) {
        // Only the first 80 characters go to the log, as the stored text can be long.
        Log::Warning("The stored wish history cannot be read; it starts again: {0}",
                     stored.substr(0, 80));
        records.emplace();
    }
}

void WishManager::SaveRecords() {
    if (!records || records->records.IsEmpty()) {
        return;
    }
    StoredSettings::SetString(WishRecordsKey(), records->ToJson());
}

Task<Ref<wire::SC_DayDreamPanel>> WishManager::GetDayDreamPanel(Handle<Object> asker) {
    return Request<wire::SC_DayDreamPanel>(wire::CS_DayDreamPanel{}, OnFailure::GiveNull, asker);
}

namespace {

// No answer and a refusal both come back as false, so the caller cannot tell them apart. The
// message is taken by value because the coroutine outlives the calling expression; a reference to
// the caller's temporary would dangle after the first suspension.
Task<bool> AskYesOrNo(AnyMessage message, Handle<Object> asker) {
    const Ref<wire::SC_OperState> reply =
        co_await Request<wire::SC_OperState>(message, OnFailure::GiveNull, asker);
    co_return reply && reply->state == UIUtils::OperSuccess;
}

}  // namespace

Task<bool> WishManager::ClaimDayDream(int grade, int rewardId, Handle<Object> asker) {
    return AskYesOrNo(wire::CS_GetDayDreamReward{.grade = grade, .id = rewardId}, asker);
}

Task<bool> WishManager::ConfirmDayDream(int grade, int rewardId, int itemId, Handle<Object> asker) {
    return AskYesOrNo(wire::CS_ConfirmDayDream{.grade = grade, .id = rewardId, .itemId = itemId},
                      asker);
}

Task<bool> WishManager::BuyDayDream(int grade, Handle<Object> asker) {
    return AskYesOrNo(wire::CS_BuyDayDream{.grade = grade}, asker);
}

}  // namespace r47
