// The harem of the sample server: seven of the twelve beauties, three open houses of five with two
// beauties in them, two beauties of other lords in the prison, and four picture searches: one to
// start, one under way, one found and an empty slot. A title starts the house's wedding card, to
// which the lord invites his friends; a dance party is bought; the friends invited come a moment
// later, and a guest speaks now and then.
#include "net/wire/harem.h"

#include "config/parse_excel_string_tool.h"
#include "config/table_lookups.h"
#include "config/tables/harem.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "net/wire/common.h"
#include "sandbox/features/common/goods.h"
#include "sandbox/features/common/named_lords.h"
#include "sandbox/features/player/player.h"
#include "sandbox/game_server.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

using namespace TabtoyLoaderExtension;

// This key serves twice: it finds the row with the price and the number of tries, and it marks the
// pair in a prisoner's operInfo that counts the tries used.
constexpr int EnticeOper = 12;
// Used like EnticeOper, but its counter sits in the operInfo of the lord's own beauties.
constexpr int HelpOper = 13;
constexpr int TitleOper = 3;
constexpr int DanceOper = 8;
// The key in a prisoner's props that enticing raises; the pair is added with 0 when her row gives
// none.
constexpr int FriendlinessProp = 10004;
// What a try at winning her over adds to her friendliness.
constexpr int EnticeWarmth = 12;
// The server clock counts milliseconds while the tables and session.After count seconds, so table
// times are multiplied by this before they are added to Now. Being 64 bits wide, it also makes the
// product 64 bits wide.
constexpr std::int64_t Second = 1000;
// The friends online of the sample lord, who join what he hosts.
std::string GuestName(std::int64_t id) {
    // The ids come from the request and need not belong to a named lord, hence the general name
    // for an unknown one.
    const NamedLord* lord = NamedLordWithId(id);
    return lord ? lord->name : "A friend";
}

// End times are set and compared on this one clock, in milliseconds.
std::int64_t Now(Session& session) { return session.server->clock.NowMilliseconds(); }

std::int64_t LordId(Session& session) { return session.State<Lord>().profile.id; }

// Makes a new shared pair. Code that finds one in a list and changes its vue changes the stored
// pair itself, with no need to write it back.
Ref<wire::HaremKV> Pair(int key, int value) {
    return Share(wire::HaremKV{.key = key, .vue = value});
}

// The settings are the row at index 0. Callers test the result for null and use their own default
// times then.
Ref<HaremConfDefine> Settings() { return TabtoyLoader::Config().HaremConf.GetOr(0); }

// Her base attributes, as her row gives them.
List<Ref<wire::HaremKV>> BaseProps(int modelId) {
    // A new list with new pairs is built at every call, so raising one beauty's attributes leaves
    // others made from the same row alone. A model without a row gets an empty list.
    List<Ref<wire::HaremKV>> props;
    if (const Ref<HaremBeautyDefine> row = ToHaremBeautyDefine.Find(modelId)) {
        for (const IntPair& pair : ParseExcelStringTool::GetIntVec2(row->prop)) {
            props.Add(Pair(pair.x, pair.y));
        }
    }
    return props;
}

// The harem state of one account. A beauty's house is written down twice, as her houseId and as
// the vue of the house's pair, and code that moves her must change both. In both places 0 means
// none.
struct Harem {
    explicit Harem(const Account& account) {
        // An account that is not the demo starts with house 1 open and empty and one search ready
        // to start, without beauties or prisoners.
        if (!account.IsDemo()) {
            houses.Add(Pair(1, 0));
            slots = {Share(wire::HaremAVPic{.pos = 1, .type = 1, .entTime = 1})};
            return;
        }
        // In a house, without one, and one held by another lord.
        for (const auto& [modelId, house, captive] : List<std::tuple<int, int, int>>{{101, 1, 0},
                                                                                     {102, 2, 0},
                                                                                     {103, 0, 0},
                                                                                     {104, 0, 1},
                                                                                     {107, 0, 0},
                                                                                     {108, 0, 0},
                                                                                     {111, 0, 0}}) {
            Add(modelId, house, captive);
        }
        // These pairs must agree with the house column above: 101 lives in house 1, 102 in house
        // 2, and house 3 is free.
        houses = {Pair(1, 101), Pair(2, 102), Pair(3, 0)};
        // Her keeper is a lord of the court, as his one record gives him.
        const auto captive = [](int modelId, std::string_view keeper) {
            // The result is dereferenced at once, so the keeper must be a name that
            // NamedLordCalled knows.
            const NamedLord& lord = *NamedLordCalled(keeper);
            // A prisoner's id is 9000 plus her model, as 9105 for 105, while a beauty of the
            // lord's has 5000 plus it. Requests about prisoners must therefore carry the prison
            // id.
            return Share(wire::HaremPrisonInfo{.modelId = modelId,
                                               .id = 9000 + modelId,
                                               .playerId = lord.id,
                                               .name = lord.name,
                                               .props = BaseProps(modelId)});
        };
        prison = {captive(105, "Cao Mengde"), captive(110, "Sun Zhongmou")};
        // One try at 105 is already used. 110 has no counter yet, and the first try at her adds
        // it.
        prison[0]->operInfo = {Pair(EnticeOper, 1)};
        // In entTime, 1 is a slot ready to start, 2 a finished search, 0 an empty slot, and a
        // larger value the end of a running search in milliseconds. The -1 is replaced by a real
        // end when the list is first built. Slots are found by pos, so their order here is free.
        slots = {Share(wire::HaremAVPic{.pos = 3, .type = 3, .entTime = 2}),
                 Share(wire::HaremAVPic{.pos = 1, .type = 1, .entTime = 1}),
                 Share(wire::HaremAVPic{.pos = 2, .type = 2, .entTime = -1}),
                 Share(wire::HaremAVPic{.pos = 4, .type = 1, .entTime = 0})};
    }

    // The captive flag is stored in isSex, where 1 bars her from a title until she is helped home.
    // It also starts the help counter, so a captive begins with one try used. Add does not look
    // for duplicates: callers make sure first that the model is absent. The returned reference is
    // the stored one.
    Ref<wire::HaremBeautyInfo> Add(int modelId, int house, int captive) {
        const Ref<wire::HaremBeautyInfo> beauty =
            Share(wire::HaremBeautyInfo{.modelId = modelId,
                                        .id = 5000 + modelId,
                                        .houseId = house,
                                        .isSex = captive,
                                        .props = BaseProps(modelId),
                                        .operInfo = {Pair(HelpOper, captive)}});
        beauties.Add(beauty);
        return beauty;
    }

    // Gives null when the lord has no such beauty, which handlers use as their ownership test.
    Ref<wire::HaremBeautyInfo> Beauty(int modelId) const {
        return beauties.Find([&](const auto& beauty) { return beauty->modelId == modelId; });
    }

    // Null means that the house is not open. A beauty without a house has houseId 0, which matches
    // none of the starting houses.
    Ref<wire::HaremKV> House(int houseId) const {
        return houses.Find([&](const auto& pair) { return pair->key == houseId; });
    }

    List<Ref<wire::HaremBeautyInfo>> beauties;
    // The key is the house number and vue the model of the beauty living there, or 0 when it is
    // empty.
    List<Ref<wire::HaremKV>> houses;
    List<Ref<wire::HaremPrisonInfo>> prison;
    List<Ref<wire::HaremAVPic>> slots;
    // The lord's own card and dance, by their end; 0 for none.
    Ref<wire::SC_HaremCard> card;
    // Null until a dance is bought; a new dance replaces the whole object.
    Ref<wire::SC_HaremDanceInvite> dance;
    // Guests who have already come to the present wedding. The list stops a guest from entering
    // twice and is emptied when a new card starts.
    List<std::int64_t> cardGuests;
    List<std::int64_t> danceGuests;
};

// Builds the full list from the present state. The owner named for 110 depends on it: Sun Zhongmou
// at first, the lord himself once she is in his harem.
wire::SC_HaremBeauty Beauties(Session& session) {
    const Harem& harem = session.State<Harem>();
    return {.infos = harem.beauties,
            .onlys = {Share(wire::HaremOnlyInfo{.modelId = 101, .ownName = "Lord of Xinye"}),
                      Share(wire::HaremOnlyInfo{.modelId = 110,
                                                .ownName = harem.Beauty(110)
                                                               ? session.State<Lord>().profile.name
                                                               : "Sun Zhongmou"})}};
}

// For another lord the answer is a fixed pair of houses, with 109 in the first, which agrees with
// the sample answer of CS_HaremIds.
wire::SC_HaremHouse Houses(Session& session, std::int64_t playerId) {
    if (playerId != LordId(session)) {
        return {.playerId = playerId, .houseInfo = {Pair(1, 109), Pair(2, 0)}};
    }
    return {.playerId = playerId, .houseInfo = session.State<Harem>().houses};
}

// Sends her as she is now, so call it after her fields have been changed.
void PushBeauty(Session& session, const Ref<wire::HaremBeautyInfo>& beauty) {
    session.Push(wire::SC_HaremBeautyOne{.oneInfo = beauty});
}

// Running searches end by the server's clock; one under way from the start ends in half an hour.
wire::SC_HaremAVPic Slots(Session& session) {
    // Reading the list also brings it up to date, so a search past its end shows as found even if
    // its timer has not yet run.
    for (const Ref<wire::HaremAVPic>& slot : session.State<Harem>().slots) {
        if (slot->entTime == -1) {
            // The half hour counts from the first listing: 1800 times 1000 puts the end 1,800,000
            // milliseconds ahead. The test for values above 2 in the other branch keeps the small
            // state numbers from being taken for times long past.
            slot->entTime = Now(session) + 1800 * Second;
        } else if (slot->entTime > 2 && slot->entTime <= Now(session)) {
            slot->entTime = 2;
        }
    }
    return {.infos = session.State<Harem>().slots};
}

// Null for a position the lord does not have; callers must test it.
Ref<wire::HaremAVPic> Slot(Session& session, int pos) {
    return session.State<Harem>().slots.Find([&](const auto& slot) { return slot->pos == pos; });
}

std::string LordName(Session& session) { return session.State<Lord>().profile.name; }

}  // namespace

R47_SANDBOX_ON_ENTER(128) { session.Push(Beauties(session)); }

R47_SANDBOX_ANSWER(CS_HaremBeauty) { session.Push(Beauties(session)); }

R47_SANDBOX_ANSWER(CS_HaremHouse) { session.Push(Houses(session, request.playerId)); }

R47_SANDBOX_ANSWER(CS_HaremIds) {
    // A lord who plays on this server has the beauties of his own harem: a new one none.
    for (const Ref<Account>& account : session.server->Accounts()) {
        // The role is tested before the lord's state is read, so other accounts without a role are
        // passed over. The asker's own account counts in either case.
        if ((account->hasRole || account == session.account) &&
            account->State<Lord>().profile.id == request.playerId) {
            const Harem& harem = account->State<Harem>();
            wire::SC_HaremIds ids;
            for (const Ref<wire::HaremKV>& house : harem.houses) {
                // Empty houses hold 0 and are left out. The demo lord at the start gives 101 and
                // 102 here, while ids below lists all seven of his beauties, housed or not.
                if (house->vue >= 1) {
                    ids.houseIds.Add(house->vue);
                }
            }
            ids.ids = harem.beauties.Select([](const auto& beauty) { return beauty->modelId; });
            session.Push(ids);
            // Without this return the fixed sample answer below would be sent as well.
            return;
        }
    }
    // One of the sample's other lords: one beauty in a house and another.
    session.Push(wire::SC_HaremIds{.houseIds = {109}, .ids = {106, 109}});
}

// A title moves her into the house and starts its wedding card.
R47_SANDBOX_ANSWER(CS_HaremOperTitle) {
    Harem& harem = session.State<Harem>();
    const Ref<wire::HaremBeautyInfo> beauty = harem.Beauty(request.modelId);
    const Ref<wire::HaremKV> house = harem.House(request.houseId);
    const Ref<HaremOperDefine> oper = ToHaremOperDefine.Find(TitleOper);
    // A missing row leaves the price empty, and an empty price refuses the title below.
    const List<IntPair> price =
        oper ? ParseExcelStringTool::GetIntVec2(oper->consume) : List<IntPair>();
    // Spend stands last because it takes the payment: a request that fails another test costs
    // nothing. The house must be open and empty, which also refuses the house she already lives
    // in. Of the price, the first pair alone is charged.
    if (!beauty || beauty->id != request.id || !house || house->vue >= 1 || beauty->isSex == 1 ||
        price.IsEmpty() || !Spend(session, {price.First()})) {
        session.ReplyState(Refused);
        return;
    }
    // Her old house is freed before houseId is overwritten, as that field is what finds it. Moving
    // 101 from house 1 to 3 sets pair 1 to 0, her houseId to 3 and pair 3 to 101.
    if (const Ref<wire::HaremKV> old = harem.House(beauty->houseId)) {
        old->vue = 0;
    }
    beauty->houseId = request.houseId;
    house->vue = request.modelId;
    const Ref<HaremConfDefine> settings = Settings();
    // The card is built after the move. Without settings it runs for 600 seconds.
    harem.card = Share(wire::SC_HaremCard{
        .playerId = LordId(session),
        .playerName = LordName(session),
        .endTime = Now(session) + (settings ? settings->weddingTime : 600) * Second,
        .modelId = beauty->modelId,
        .id = beauty->id,
        .houseId = request.houseId});
    // Guests of an earlier wedding may come again to the new one.
    harem.cardGuests.Clear();
    PushBeauty(session, beauty);
    session.Push(Houses(session, LordId(session)));
    session.Push(*harem.card);
    session.ReplyState();
}

// The beauty is known by her own id; a wrong one deposes nobody.
R47_SANDBOX_ANSWER(CS_HaremOperRevoke) {
    Harem& harem = session.State<Harem>();
    const Ref<wire::HaremBeautyInfo> beauty = harem.Beauty(request.modelId);
    // A beauty without a house has nothing to lose, so the request ends here without an answer.
    if (!beauty || beauty->id != request.id || beauty->houseId < 1) {
        return;
    }
    // Both sides of the link are cleared, the house first, while houseId still tells which one it
    // is.
    if (const Ref<wire::HaremKV> house = harem.House(beauty->houseId)) {
        house->vue = 0;
    }
    beauty->houseId = 0;
    PushBeauty(session, beauty);
    session.Push(Houses(session, LordId(session)));
}

R47_SANDBOX_ANSWER(CS_HaremOperHouseOpen) {
    Harem& harem = session.State<Harem>();
    const Ref<HaremHouseDefine> row = ToHaremHouseDefine.Find(request.houseId);
    // The house needs a row, must not be open yet, and asks for a minimum rank in trueGuanzhi. The
    // second test keeps house keys unique, on which House relies.
    if (!row || harem.House(request.houseId) ||
        session.State<Lord>().profile.trueGuanzhi < row->unlockGuanzhi) {
        return;
    }
    // In a price, x is the item and y the amount. A missing price or an item of 0 opens the house
    // for free.
    const Ref<IntPair> price = ParseExcelStringTool::ToVec2(row->consume);
    if (price && price->x > 0 && !Spend(session, {*price})) {
        return;
    }
    harem.houses.Add(Pair(request.houseId, 0));
    session.Push(Houses(session, LordId(session)));
}

// A gift raises what its item names; so does a training.
void Give(Session& session, int modelId, std::int64_t id, int itemId) {
    const Ref<wire::HaremBeautyInfo> beauty = session.State<Harem>().Beauty(modelId);
    const Ref<ItemDefine> item = ToItemDefine.Find(itemId);
    // She must match by both model and id. One piece of the item is taken, and last of all, so a
    // mismatch does not cost it.
    if (!beauty || beauty->id != id || !item || !Spend(session, {{itemId, 1}})) {
        session.ReplyState(Refused);
        return;
    }
    // Each pair in the item's data is an attribute and an amount. If it gives 5 of an attribute
    // she has at 20, she ends at 25; if she lacks that attribute, a new pair of 5 is added.
    for (const IntPair& raise : ParseExcelStringTool::GetIntVec2(item->data)) {
        const Ref<wire::HaremKV> prop =
            beauty->props.Find([&](const auto& pair) { return pair->key == raise.x; });
        if (prop) {
            prop->vue += raise.y;
        } else {
            beauty->props.Add(Pair(raise.x, raise.y));
        }
    }
    PushBeauty(session, beauty);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_HaremOperGift) { Give(session, request.modelId, request.id, request.itemId); }

R47_SANDBOX_ANSWER(CS_HaremOperPeiYang) {
    Give(session, request.modelId, request.id, request.itemId);
}

// The answer is made from the request and the clock; the harem is neither read nor changed.
R47_SANDBOX_ANSWER(CS_HaremOperAsk) {
    session.Push(wire::SC_HaremOperAsk{.modelId = request.modelId,
                                       .id = request.id,
                                       .dialogId = 21508,
                                       .endTime = Now(session) + 30 * Second});
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_HaremOperMeeting) {
    session.Push(wire::SC_HaremOperMeeting{.modelId = request.modelId,
                                           .id = request.id,
                                           .dialogId = 21509,
                                           .endTime = Now(session) + 30 * Second});
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_HaremOperDance) {
    Harem& harem = session.State<Harem>();
    const Ref<wire::HaremBeautyInfo> beauty = harem.Beauty(request.modelId);
    const Ref<HaremOperDefine> oper = ToHaremOperDefine.Find(DanceOper);
    const Ref<IntPair> price = oper ? ParseExcelStringTool::ToVec2(oper->consume) : nullptr;
    // She must live in a house to host a dance, and the price is again taken after the other
    // tests.
    if (!beauty || beauty->houseId < 1 || !price || !Spend(session, {*price})) {
        session.ReplyState(Refused);
        return;
    }
    const Ref<HaremConfDefine> settings = Settings();
    // The invite keeps the house she lives in now. Without settings the dance runs for 300
    // seconds.
    harem.dance = Share(wire::SC_HaremDanceInvite{
        .playerId = LordId(session),
        .playerName = LordName(session),
        .endTime = Now(session) + (settings ? settings->danceTime : 300) * Second,
        .modelId = beauty->modelId,
        .id = beauty->id,
        .houseId = beauty->houseId});
    harem.danceGuests.Clear();
    session.Push(*harem.dance);
}

// The friends invited come two seconds later, and the first of them speaks.
R47_SANDBOX_ANSWER(CS_HaremOperCard) {
    // The host is read now and copied into the callback, which runs after this handler has
    // returned and gets a session of its own.
    const std::int64_t host = LordId(session);
    for (const std::int64_t guest : request.playerIds) {
        session.After(
            2, Unowned([host, guest](Session& later) {
                Harem& harem = later.State<Harem>();
                // Tested when the guest arrives, not when he is invited, since two seconds lie
                // between. An id sent twice starts two timers, and the second finds the guest in
                // the list and stops.
                if (!harem.card || harem.cardGuests.Contains(guest)) {
                    return;
                }
                harem.cardGuests.Add(guest);
                const std::string name = GuestName(guest);
                later.Push(wire::SC_HaremEnterAVSpread{
                    .playerId = host,
                    .infos = {Share(wire::HaremSpread{
                        .playerId = guest, .playerName = name, .time = Now(later)})}});
                // Every guest let in sends his wishes, stamped one millisecond after his entry so
                // that they sort behind it.
                later.Push(wire::SC_HaremBlessingAll{
                    .playerId = host,
                    .talks = {Share(wire::HaremBlessing{.playerId = guest,
                                                        .playerName = name,
                                                        .text = "Congratulations on the wedding!",
                                                        .time = Now(later) + 1})}});
            }));
    }
}

R47_SANDBOX_ANSWER(CS_HaremDanceInvite) {
    const std::int64_t host = LordId(session);
    for (const std::int64_t guest : request.playerIds) {
        session.After(
            2, Unowned([host, guest](Session& later) {
                // Works as for the wedding card, with its own guest list and without a blessing.
                Harem& harem = later.State<Harem>();
                if (!harem.dance || harem.danceGuests.Contains(guest)) {
                    return;
                }
                harem.danceGuests.Add(guest);
                later.Push(wire::SC_HaremDanceInviteSpread{
                    .playerId = host,
                    .infos = {Share(wire::HaremSpread{
                        .playerId = guest, .playerName = GuestName(guest), .time = Now(later)})}});
            }));
    }
}

R47_SANDBOX_ANSWER(CS_HaremAVGetJion) {
    // Friends still within their two seconds of waiting are not in this list yet.
    session.Push(wire::SC_HaremAVGetJion{.playerIds = session.State<Harem>().cardGuests});
}

R47_SANDBOX_ANSWER(CS_HaremDanceGetJion) {
    session.Push(wire::SC_HaremDanceGetJion{.playerIds = session.State<Harem>().danceGuests});
}

// Another lord's card or dance takes the lord in; his line of greeting goes to the chat.
R47_SANDBOX_ANSWER(CS_HaremEnterAV) {
    // Here playerId is the host visited, and the lord himself is the one who enters. The lord's
    // own card and guest list stay as they are.
    session.Push(wire::SC_HaremEnterAVSpread{
        .playerId = request.playerId,
        .infos = {Share(wire::HaremSpread{
            .playerId = LordId(session), .playerName = LordName(session), .time = Now(session)})}});
    session.Push(wire::SC_HaremBlessingAll{
        .playerId = request.playerId,
        .talks = {Share(wire::HaremBlessing{.playerId = request.playerId,
                                            .playerName = "Cao Mengde",
                                            .text = "Welcome to my house!",
                                            .time = Now(session) + 1})}});
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_HaremDanceEnter) {
    session.Push(wire::SC_HaremDanceInviteSpread{
        .playerId = request.playerId,
        .infos = {Share(wire::HaremSpread{
            .playerId = LordId(session), .playerName = LordName(session), .time = Now(session)})}});
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_HaremLeaveAV) { session.ReplyState(); }

R47_SANDBOX_ANSWER(CS_HaremLeaveDance) { session.ReplyState(); }

R47_SANDBOX_ANSWER(CS_HaremDanceTopic) { session.ReplyState(); }

// A line may follow the last one after five seconds.
R47_SANDBOX_ANSWER(CS_HaremBlessing) {
    // The lord's words are sent back under his name, with entTime 5000 milliseconds after now.
    session.Push(
        wire::SC_HaremBlessing{.playerId = request.playerId,
                               .entTime = Now(session) + 5 * Second,
                               .talk = Share(wire::HaremBlessing{.playerId = LordId(session),
                                                                 .playerName = LordName(session),
                                                                 .text = request.text,
                                                                 .time = Now(session)})});
}

R47_SANDBOX_ANSWER(CS_HaremAVPic) { session.Push(Slots(session)); }

// The search ends at its time, and the list then comes again.
R47_SANDBOX_ANSWER(CS_HaremAVPicStart) {
    // The slot's type picks the table row that gives the length of the search. An unknown position
    // or type leaves both unused.
    const Ref<wire::HaremAVPic> slot = Slot(session, request.pos);
    const Ref<HaremPicDefine> row =
        slot ? TabtoyLoader::Config().HaremPic.Find(
                   [&](const Ref<HaremPicDefine>& pic) { return pic->id == slot->type; })
             : nullptr;
    // Nothing but a slot in state 1 can start, so a running, found or empty one is left alone.
    if (slot && row && slot->entTime == 1) {
        slot->entTime = Now(session) + row->time * Second;
        const int pos = request.pos;
        // The timer takes the same row->time in seconds that set the end above. It looks the slot
        // up anew by position and acts if a search is still running there; one already ended with
        // gold stands at 2, and nothing more is pushed.
        session.After(row->time, Unowned([pos](Session& later) {
                          if (const Ref<wire::HaremAVPic> done = Slot(later, pos);
                              done && done->entTime > 2) {
                              done->entTime = 2;
                              later.Push(Slots(later));
                          }
                      }));
    }
    // The list is sent whether or not a search began, so the lord sees the true state of his
    // slots.
    session.Push(Slots(session));
}

R47_SANDBOX_ANSWER(CS_HaremAVPicBuyTime) {
    const Ref<wire::HaremAVPic> slot = Slot(session, request.pos);
    // The price is 50 gold however much time is left. The state is tested first, so a slot that is
    // not running costs nothing.
    if (slot && slot->entTime > 2 && Spend(session, {{IdOf(wire::ItemResType::Gold), 50}})) {
        slot->entTime = 2;
    }
    session.Push(Slots(session));
}

// A found search brings a beauty whom the lord lacks and whom no lord holds in his prison, and the
// slot may search again.
R47_SANDBOX_ANSWER(CS_HaremAVPicGet) {
    Harem& harem = session.State<Harem>();
    const Ref<wire::HaremAVPic> slot = Slot(session, request.pos);
    if (!slot || slot->entTime != 2) {
        session.ReplyState(Refused);
        return;
    }
    // The slot is made ready before a beauty is chosen, so it can be used again even when none is
    // left to find.
    slot->entTime = 1;
    // Takes the first row, in the table's order, that passes both tests. In the demo harem at the
    // start 101 to 104 are ruled out as owned and 105 as a prisoner.
    const Ref<HaremBeautyDefine> gained =
        TabtoyLoader::Config().HaremBeauty.Find([&](const Ref<HaremBeautyDefine>& row) {
            return !harem.Beauty(row->id) &&
                   !harem.prison.Exists([&](const auto& held) { return held->modelId == row->id; });
        });
    if (gained) {
        PushBeauty(session, harem.Add(gained->id, 0, 0));
        session.Push(wire::SC_HaremGetTC{.modelId = gained->id});
    }
    session.Push(Slots(session));
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_HaremEnterPrison) {
    Harem& harem = session.State<Harem>();
    // A beauty who has come to the lord is his, and no longer another lord's in his prison.
    harem.prison.RemoveAll([&](const auto& entry) { return !!harem.Beauty(entry->modelId); });
    session.Push(wire::SC_HaremEnterPrison{.prisons = harem.prison});
}

R47_SANDBOX_ANSWER(CS_HaremOperRelease) {
    Harem& harem = session.State<Harem>();
    // Both her prison id and her keeper must match. She does not join the lord's harem, but once
    // out of the prison a picture search may find her.
    const int removed = harem.prison.RemoveAll([&](const auto& entry) {
        return entry->id == request.id && entry->playerId == request.playerId;
    });
    session.ReplyState(removed > 0 ? Accepted : Refused);
}

// Each try counts and warms her to the lord; the last that her allowance gives, or one paid in
// gold, wins her over, and she leaves the prison for the lord's harem.
R47_SANDBOX_ANSWER(CS_HaremOperEntice) {
    Harem& harem = session.State<Harem>();
    const Ref<wire::HaremPrisonInfo> entry =
        harem.prison.Find([&](const auto& prisoner) { return prisoner->id == request.id; });
    const Ref<HaremOperDefine> oper = ToHaremOperDefine.Find(EnticeOper);
    if (!entry || !oper) {
        session.ReplyState(Refused);
        return;
    }
    Ref<wire::HaremKV> used =
        entry->operInfo.Find([](const auto& pair) { return pair->key == EnticeOper; });
    // Add returns the stored pair, so the count raised below stays with the prisoner.
    if (!used) {
        used = entry->operInfo.Add(Pair(EnticeOper, 0));
    }
    // The limit is tested before any gold is taken. A free try skips Spend.
    if (used->vue >= oper->count ||
        (request.oper == 1 && !Spend(session, ParseExcelStringTool::GetIntVec2(oper->consume)))) {
        session.ReplyState(Refused);
        return;
    }
    ++used->vue;
    Ref<wire::HaremKV> friendliness =
        entry->props.Find([](const auto& pair) { return pair->key == FriendlinessProp; });
    if (!friendliness) {
        friendliness = entry->props.Add(Pair(FriendlinessProp, 0));
    }
    // Twelve a try: a prisoner without friendliness stands at 12 after the first and at 24 after
    // the second.
    friendliness->vue += EnticeWarmth;
    // If the row allows 3 tries, 105, who starts with one used, is won by two more free ones. A
    // single paid try wins her at once.
    if (request.oper == 1 || used->vue >= oper->count) {
        // The local reference keeps the entry alive after its removal, and its model is still read
        // below.
        harem.prison.Remove(entry);
        if (!harem.Beauty(entry->modelId)) {
            // She joins with her base attributes and a harem id, 5105 instead of 9105 for 105, and
            // without a house.
            harem.Add(entry->modelId, 0, 0);
            // The full list is sent, not just her, because it also carries the owner's name, which
            // changes when 110 is won.
            session.Push(Beauties(session));
            // As a found one, she comes with the news that she is the lord's.
            session.Push(wire::SC_HaremGetTC{.modelId = entry->modelId});
        }
    }
    session.ReplyState();
}

// A captive beauty of the lord's comes home on the second try.
R47_SANDBOX_ANSWER(CS_HaremOperHelp) {
    const Ref<wire::HaremBeautyInfo> beauty = session.State<Harem>().Beauty(request.modelId);
    const Ref<HaremOperDefine> oper = ToHaremOperDefine.Find(HelpOper);
    // Help is for a beauty of the lord's own who is still captive; other requests end without an
    // answer.
    if (!beauty || beauty->id != request.id || beauty->isSex != 1 || !oper) {
        return;
    }
    const Ref<wire::HaremKV> used =
        beauty->operInfo.Find([](const auto& pair) { return pair->key == HelpOper; });
    // The counter of 104 starts at 1, so the row must allow at least 2 tries for her to be helped
    // at all. As before, the limit comes before the payment.
    if (!used || used->vue >= oper->count ||
        (request.oper == 1 && !Spend(session, ParseExcelStringTool::GetIntVec2(oper->consume)))) {
        return;
    }
    ++used->vue;
    // For 104 the next free try raises the counter from 1 to 2 and frees her. A paid try does so
    // at any count.
    if (used->vue >= 2 || request.oper == 1) {
        // With the flag cleared she can be given a title.
        beauty->isSex = 0;
    }
    // Sent even if she is still held, so that the raised count is shown.
    PushBeauty(session, beauty);
}

}  // namespace r47::sandbox
