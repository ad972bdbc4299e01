// The daily sign-in of the sample week. The sample account began four days ago: it signed the
// first and the third day and missed the second, which it may still make up; today is the fourth.
// Each further day of the server's clock opens the next.
#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/activities.h"
#include "net/wire/activities.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/session.h"

namespace r47::sandbox {

using ParseExcelStringTool::GetIntVec2;
namespace {

// Tracks which days have been signed and derives the rest from the clock: the current day, the
// state of each day and the boxes that open by the number of days signed. Signing today and making
// up a missed day differ in their checks, then share one path that records the day, sends the
// changed records and grants the reward. Claiming a box has its own path but ends in the same
// grant and reply.
constexpr std::int64_t Day = 24LL * 3'600'000;
constexpr int RowId = 1;
constexpr int Days = 7;

struct SignIns {
    explicit SignIns(const Account& account)
        : firstDay(NowMilliseconds() - (account.IsDemo() ? 3 : 0) * Day) {
        if (account.IsDemo()) {
            signed_ = {1, 3};
        }
    }

    // From 1; past the row's last day the row is over.
    int Today() const { return static_cast<int>((NowMilliseconds() - firstDay) / Day) + 1; }

    // The order matters, since a signed day may also be today or past. For the demo account on day
    // 4, days 1 to 5 give 2, 3, 2, 1 and 0, where 3 is a missed day.
    int State(int day) const {
        if (signed_.Contains(day)) {
            return 2;
        }
        if (day == Today()) {
            return 1;
        }
        return day < Today() ? 3 : 0;
    }

    Ref<wire::EachDayRwData> Record(int day) const {
        return Share(wire::EachDayRwData{.day = day, .state = State(day)});
    }

    Ref<wire::TotalDayRwInfo> Box(int needDay) const {
        // Boxes go by the number of days signed, not by an unbroken run, so a day made up counts
        // too.
        const int state = claimed.Contains(needDay) ? 2 : (signed_.Count() >= needDay ? 1 : 0);
        return Share(wire::TotalDayRwInfo{.needDay = needDay, .state = state});
    }

    static List<int> Boxes() {
        const Ref<LoginRewardDefine> row = TabtoyLoaderExtension::ToLoginRewardDefine(RowId);
        return GetIntVec2(row ? row->totalReward : "").Select([](IntPair box) { return box.x; });
    }

    std::int64_t firstDay;
    HashSet<int> signed_;
    HashSet<int> claimed;
    // Days made up so far; the next one is priced by the row numbered one higher.
    int addTime = 0;
};

// Entries are separated by commas and read as day, colon, item, hash, count: 3:2101#5 gives five
// of item 2101 on day 3. The first match wins, and a day with no entry yields no goods.
Goods DayReward(int day) {
    const Ref<LoginRewardDefine> row = TabtoyLoaderExtension::ToLoginRewardDefine(RowId);
    for (const std::string& entry : Split(row ? row->reward : "", ',')) {
        const List<std::string> parts = Split(entry, ':');
        const List<std::string> item = Split(parts.Count() > 1 ? parts[1] : "", '#');
        // The count is checked first, so neither item[1] nor the day is read from an entry of
        // another shape.
        if (item.Count() == 2 && ParseInt(parts[0]) == day) {
            return {{ParseInt(item[0]), ParseInt(item[1])}};
        }
    }
    return {};
}

void Reward(Session& session, const Goods& goods) {
    Grant(session, goods);
    wire::SC_SignRewawrd reply{.result = 1};
    for (const IntPair& each : goods) {
        reply.reward.Add(Share(wire::SignReward{.itemId = each.x, .itemNum = each.y}));
    }
    session.Push(reply);
}

void Refuse(Session& session) { session.Push(wire::SC_SignRewawrd{.result = 0}); }

// A day signed: its record, the box it opens, and the counters.
void Sign(Session& session, int day) {
    SignIns& signIns = session.State<SignIns>();
    // Added before anything is sent, because the record, the count and the boxes below all read
    // this set.
    signIns.signed_.Add(day);
    session.Push(wire::SC_RefreshRw{.rw = signIns.Record(day),
                                    .addTime = signIns.addTime,
                                    .signTime = signIns.signed_.Count()});
    for (const int needDay : SignIns::Boxes()) {
        // Equality picks just the box reached by this signing: going from two days to three sends
        // the box that needs three.
        if (needDay == signIns.signed_.Count()) {
            session.Push(wire::SC_RefreshRw{.trw = signIns.Box(needDay),
                                            .addTime = signIns.addTime,
                                            .signTime = signIns.signed_.Count()});
        }
    }
    Reward(session, DayReward(day));
}

}  // namespace

R47_SANDBOX_ANSWER(CS_GetLoginRwInfo) {
    const SignIns& signIns = session.State<SignIns>();
    wire::SC_GetLoginRwInfo reply{
        .id = RowId, .addTime = signIns.addTime, .signTime = signIns.signed_.Count()};
    for (int day = 1; day <= Days; ++day) {
        reply.rw.Add(signIns.Record(day));
    }
    for (const int needDay : SignIns::Boxes()) {
        reply.trw.Add(signIns.Box(needDay));
    }
    session.Push(reply);
}

R47_SANDBOX_ANSWER(CS_LoginRwSignIn) {
    const int today = session.State<SignIns>().Today();
    // The upper bound is needed because State knows no last day: on day 8 it would return 1.
    if (today > Days || session.State<SignIns>().State(today) != 1) {
        Refuse(session);
        return;
    }
    Sign(session, today);
}

R47_SANDBOX_ANSWER(CS_LoginRwSignInAdd) {
    SignIns& signIns = session.State<SignIns>();
    const Ref<LoginRewardAddDefine> price =
        TabtoyLoaderExtension::ToLoginRewardAddDefine.Find(signIns.addTime + 1);
    // Only a missed day can be made up, and only while a price row exists for the next one. Spend
    // is last, so the other refusals cost nothing.
    if (request.day < 1 || request.day > Days || signIns.State(request.day) != 3 || !price ||
        !Spend(session, GetIntVec2(price->consume))) {
        Refuse(session);
        return;
    }
    // Raised before Sign, which sends this counter to the client.
    ++signIns.addTime;
    Sign(session, request.day);
}

R47_SANDBOX_ANSWER(CS_GetTotalLoginRw) {
    SignIns& signIns = session.State<SignIns>();
    const Ref<LoginRewardDefine> row = TabtoyLoaderExtension::ToLoginRewardDefine.Find(RowId);
    const IntPair box =
        row ? GetIntVec2(row->totalReward).Find([&](IntPair each) { return each.x == request.day; })
            : IntPair{};
    // In each pair x is the number of days needed and y the key of the row with the box's
    // contents.
    const Ref<LoginTotalRewardDefine> contents =
        TabtoyLoaderExtension::ToLoginTotalRewardDefine.Find(box.y);
    if (!contents || signIns.Box(request.day)->state != 1) {
        Refuse(session);
        return;
    }
    // Marked before Box is called again, so that the record sent shows 2.
    signIns.claimed.Add(request.day);
    session.Push(wire::SC_RefreshRw{.trw = signIns.Box(request.day),
                                    .addTime = signIns.addTime,
                                    .signTime = signIns.signed_.Count()});
    Reward(session, GetIntVec2(contents->reward));
}

}  // namespace r47::sandbox
