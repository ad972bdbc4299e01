/*
 * Joins the configured sign-in row with the server's records and announces the result to the page.
 * Send_GetInfo empties the lists, Fetch waits for the reply, and Rebuild parses the row's three
 * columns before it attaches the server's records by day or by count of sign-ins. Later changes
 * arrive through Push_Refresh, which swaps single records in the built lists. Claims only show the
 * rewards they return.
 */
#include "game/activity/sign_in_manager.h"

#include "app/manager_registry.h"
#include "config/table_lookups.h"
#include "net/message_dispatcher.h"
#include "net/server_connector.h"
#include "ui/framework/tips_item_msg.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {

R47_MANAGER(SignInManager);

namespace {

constexpr float TipSeconds = 0.2F;
constexpr float TipFadeSeconds = 2;

// Two kinds of bad input are told apart: a missing part throws, while a part that is there but is
// no number gives 0.
int Lenient(const List<std::string>& parts, int index) {
    if (index >= parts.Count()) {
        throw FormatError(Format("part {0} of \"{1}\" is missing", index + 1, Join(":", parts)));
    }
    return TryParseInt(Trim(parts[index])).value_or(0);
}

}  // namespace

SignInListItemData::SignInListItemData(std::string_view entry) {
    try {
        const List<std::string> parts = Split(entry, ':');
        // Called only for its check that a second part exists, before `parts[1]` is read; the
        // value is dropped. An entry of "3" thus fails here with `day` still 0, while "3:1001"
        // fails later, at the count, and keeps day 3 and item 1001.
        Lenient(parts, 1);
        const List<std::string> item = Split(parts[1], '#');
        day = Lenient(parts, 0);
        itemId = Lenient(item, 0);
        itemCount = Lenient(item, 1);
    } catch (const Error& error) {
        Log::Error("每日签到 - 签到数据分析失败，请检查配置表数据: {0}", error.what());
    }
}

void SignInListItemData::AddVip(std::string_view entry) {
    const List<std::string> parts = Split(entry, ':');
    try {
        vipDay = Lenient(parts, 0);
        vipLv = Lenient(parts, 1);
        vipNum = Lenient(parts, 2);
    } catch (const Error& error) {
        Log::Error("每日签到 - VIP数据分析失败，请检查配置表数据: {0}", error.what());
        // Thrown on so that the caller learns of it, unlike in the constructors, which only log.
        // For "3:2" the day and level are already set and `vipNum` stays 0.
        throw;
    }
}

SignInBoxItemData::SignInBoxItemData(std::string_view entry) {
    const List<std::string> parts = Split(entry, ':');
    try {
        day = Lenient(parts, 0);
        itemGroupId = Lenient(parts, 1);
    } catch (const Error& error) {
        Log::Error("每日签到 - 累积奖励数据分析失败，请检查配置表数据: {0}", error.what());
    }
}

void SignInManager::AddListener(MessageDispatcher& dispatcher) {
    dispatcher.onSC_RefreshRw.Add(this, &SignInManager::Push_Refresh);
}

void SignInManager::Send_GetInfo() {
    // `data_` is kept, so Data and GetCurrentDay go on answering from the earlier reply during the
    // fetch.
    signInDic.Clear();
    signInBoxDic.Clear();
    Fetch();
}

Task<> SignInManager::Fetch() {
    const Ref<wire::SC_GetLoginRwInfo> reply =
        co_await Request<wire::SC_GetLoginRwInfo>(wire::CS_GetLoginRwInfo{});
    Manager<SignInManager>().Rebuild(reply);
}

void SignInManager::Rebuild(const Ref<wire::SC_GetLoginRwInfo>& reply) {
    data_ = reply;
    // Cleared again although Send_GetInfo did so: two fetches may overlap, and the second reply
    // would otherwise find every day already there and log it as a duplicate.
    signInDic.Clear();
    signInBoxDic.Clear();
    const Ref<LoginRewardDefine> row = TabtoyLoaderExtension::ToLoginRewardDefine(reply->id);
    if (row) {
        for (const std::string& entry : Split(row->reward, ',')) {
            const auto day = New<SignInListItemData>(entry);
            // The first entry of a day wins. Entries whose day could not be read share key 0, so a
            // second one is reported here too.
            if (!signInDic.TryAdd(day->day, day)) {
                Log::Error("每日签到 - 重复的签到天数: {0}", day->day);
            }
        }
        // A malformed bonus is left out, and the rest of the row still counts.
        for (const std::string& entry : Split(row->betterReward, ',')) {
            // The day is read on its own first, to find the entry that the bonus belongs to; a
            // bonus for a day that the row lacks is skipped.
            const int day = TryParseInt(Trim(Split(entry, ':')[0])).value_or(0);
            if (const Ref<SignInListItemData> target = signInDic.GetOr(day)) {
                try {
                    target->AddVip(entry);
                } catch (const FormatError&) {
                    // Logged by AddVip.
                }
            }
        }
        for (const std::string& entry : Split(row->totalReward, ',')) {
            const auto box = New<SignInBoxItemData>(entry);
            if (!signInBoxDic.TryAdd(box->day, box)) {
                Log::Error("每日签到 - 重复的累积天数: {0}", box->day);
            }
        }
    }
    // Records for days or boxes that the row lacks are ignored. An entry without a record keeps
    // its default `dyData`, so that field is not null after a rebuild.
    for (const Ref<wire::EachDayRwData>& record : reply->rw) {
        if (const Ref<SignInListItemData> day = signInDic.GetOr(record->day)) {
            day->dyData = record;
        }
    }
    for (const Ref<wire::TotalDayRwInfo>& record : reply->trw) {
        if (const Ref<SignInBoxItemData> box = signInBoxDic.GetOr(record->needDay)) {
            box->dyData = record;
        }
    }
    Announce();
}

void SignInManager::Announce() {
    push_callback1.Invoke(data_);
    push_callback2.Invoke(signInDic);
    push_callback3.Invoke(signInBoxDic);
}

void SignInManager::Send_SignIn() { Claim(wire::CS_LoginRwSignIn{}); }

void SignInManager::Send_Repair(int day) { Claim(wire::CS_LoginRwSignInAdd{.day = day}); }

void SignInManager::Send_GetReward(int day) { Claim(wire::CS_GetTotalLoginRw{.day = day}); }

Task<> SignInManager::Claim(AnyMessage request) {
    const Ref<wire::SC_SignRewawrd> reply = co_await Request<wire::SC_SignRewawrd>(request);
    // 1 is the only result that counts as granted. The sign-in states are left alone here.
    if (reply->result != 1) {
        co_return;
    }
    for (const Ref<wire::SignReward>& reward : reply->reward) {
        UICanvasRoot::Instance()->tipsItemMsg->ShowAndIgnorePause(reward->itemId, reward->itemNum,
                                                                  TipSeconds, TipFadeSeconds);
    }
}

// A change that comes before the first reply, or while a fetch empties the lists, waits for the
// reply, which holds it too.
void SignInManager::Push_Refresh(const Ref<wire::SC_RefreshRw>& message) {
    if (!data_ || (signInDic.IsEmpty() && signInBoxDic.IsEmpty())) {
        return;
    }
    // Either record may be absent from the message; the two times below are taken in both cases.
    if (message->rw) {
        if (const Ref<SignInListItemData> day = signInDic.GetOr(message->rw->day)) {
            day->dyData = message->rw;
        }
    }
    if (message->trw) {
        if (const Ref<SignInBoxItemData> box = signInBoxDic.GetOr(message->trw->needDay)) {
            box->dyData = message->trw;
        }
        if (!data_->trw.Exists([&](const Ref<wire::TotalDayRwInfo>& record) {
                return record->needDay == message->trw->needDay;
            })) {
            data_->trw.Add(message->trw);
        }
    }
    data_->signTime = message->signTime;
    data_->addTime = message->addTime;
    Announce();
}

int SignInManager::GetCurrentDay() const {
    if (!data_) {
        return 0;
    }
    // A day in state 1 wins at once, even after one in state 3. With states 2, 3, 1 for days 1 to
    // 3 the answer is 3; with 2, 3, 2 it is 2, the first in state 3.
    int found = 0;
    for (const Ref<wire::EachDayRwData>& record : data_->rw) {
        if (record->state == 1) {
            return record->day;
        }
        if (record->state == 3 && found == 0) {
            found = record->day;
        }
    }
    if (found != 0) {
        return found;
    }
    int last = 0;
    for (const Ref<wire::EachDayRwData>& record : data_->rw) {
        if (record->state == 2) {
            // The highest day is taken, so the order of the records does not matter here.
            last = std::max(last, record->day);
        }
    }
    return last;
}

}  // namespace r47
