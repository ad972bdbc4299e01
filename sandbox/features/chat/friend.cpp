// The friends of the sample server: a few friends online and not, a black list, an enemy, two
// applications and a recent contact; conversations, gifts that wait an hour to be claimed, the
// day's counts, search by name and suggestions. Every change of a relation is pushed before the
// answer, as the server does. Another lord comes to the server with none of the sample lord's
// relations, conversations or gifts.
#include "net/wire/social.h"
#include "sandbox/features/common/named_lords.h"
#include "sandbox/features/items/items.h"
#include "sandbox/features/player/player.h"
#include "sandbox/game_server.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

using enum wire::FriendType;

// The clock counts in milliseconds, so spans of time are written as multiples of this: 60 * Minute
// is 3,600,000, an hour.
constexpr std::int64_t Minute = 60'000;
// Friendship points: what claiming and sending gifts earn, as the friend table's row 1 says.
constexpr int Friendship = 43;
// The item id of the gold that the dearer of the two gifts costs.
constexpr int Gold = 10;

// An item of the bag is changed there; anything else is an amount held on the Lord, who is pushed
// again so that the new amount shows. A negative amount takes away, as the dearer gift does with
// gold. The balance is not looked at here, so a caller that charges has to check it first.
void Grant(Session& session, int itemId, int amount) {
    if (IsBagItem(itemId)) {
        ChangeBag(session, itemId, amount);
        return;
    }
    session.State<Lord>().Add(itemId, amount);
    PushLord(session);
}

// Gift expiry and chat times are reckoned on the server's clock, in milliseconds, so that a gift's
// end and the moment of its claim can be compared.
std::int64_t Now(Session& session) { return session.server->clock.NowMilliseconds(); }

// What is known of a player who may have no record in the friend list: enough to show him in a
// search and, once a relation begins, for Change to build his record.
struct Stranger {
    std::int64_t id;
    std::string name;
    std::string head;
    int level;
    int guanzhi;
};

// A lord of the realm whom the search finds, as his card gives him.
Stranger Known(std::string_view name, int guanzhi) {
    // The card is used without a check for null, so a name passed here must be one that
    // NamedLordCalled finds.
    const NamedLord& lord = *NamedLordCalled(name);
    return {lord.id, lord.name, lord.head, lord.level, guanzhi};
}

const List<Stranger>& Strangers() {
    // Built at the first call and shared by the sessions after that, hence const. Search,
    // suggestions and new records draw on this one list, so a player added here turns up in all
    // three.
    static const List<Stranger> strangers = {
        Known("Gan Xingba", 0),   Known("Taishi Ziyi", 3),
        Known("Wei Wenchang", 0), {30114, "Yan Wenliang", "Role05", 15, 0},
        Known("Zhang Junyi", 5),
    };
    return strangers;
}

// Rank and vip are derived from the level: level 30 gives guanzhi 3 and vip 6, level 15 gives
// guanzhi 0 and vip 3. Gifts, unread messages and the sent-gift mark are left at their defaults.
Ref<wire::FriendData> Record(std::int64_t id, std::string name, std::string head, int level,
                             int online, List<int> types, int love = 0) {
    return Share(wire::FriendData{.base = Share(wire::FriendDataBase{.playerId = id,
                                                                     .name = std::move(name),
                                                                     .level = level,
                                                                     .guanzhi = level > 20 ? 3 : 0,
                                                                     .head = std::move(head),
                                                                     .vip = level / 5,
                                                                     .online = online}),
                                  .type = std::move(types),
                                  .love = love});
}

struct Friends {
    // For an account other than the sample one, started is true from the beginning, so Start
    // returns at once and the lists stay empty. The counts read started while they are being
    // initialised, which works because it is declared before them. The sample lord begins with 3
    // gifts received and 1 sent.
    explicit Friends(const Account& account)
        : started(!account.IsDemo()), todayGet(started ? 0 : 3), todaySend(started ? 0 : 1) {}

    // Whether the sample relations are given: to the sample lord on his first request, to no other.
    bool started;
    // Holds shared references: a change to a record that Find returned is a change to the list
    // too, and nothing needs to be written back.
    List<Ref<wire::FriendData>> records;
    // Keyed by the other player's id, whichever side spoke. Messages are appended, so a
    // conversation runs from oldest to newest.
    Dict<std::int64_t, List<Ref<wire::FriendChatData>>> chats;
    int todayGet;
    int todaySend;
    // One counter serves the gifts of the different friends, so that ids do not repeat between
    // them.
    int nextGift = 1;

    // Gives null for a player with no relation, since Change removes a record once its last
    // relation is gone.
    Ref<wire::FriendData> Find(std::int64_t id) const {
        return records.Find(
            [id](const Ref<wire::FriendData>& data) { return data->base->playerId == id; });
    }

    // Gives a player a relation, or takes one away; a player with none leaves the list.
    Ref<wire::FriendData> Change(std::int64_t id, wire::FriendType add, wire::FriendType drop) {
        // FtNull as either argument stands for no relation to add or none to drop. Null comes back
        // only when there is neither a record nor a way to make one.
        Ref<wire::FriendData> data = Find(id);
        if (!data) {
            const Stranger* known = nullptr;
            for (const Stranger& stranger : Strangers()) {
                if (stranger.id == id) {
                    known = &stranger;
                }
            }
            // A new record needs a player from Strangers and a relation to give him. Dropping a
            // relation of somebody unlisted therefore creates nothing.
            if (!known || add == FtNull) {
                return nullptr;
            }
            // The record starts with no relation; the add step below gives him his first. He
            // counts as online, so he also answers chat messages.
            data = Record(id, known->name, known->head, known->level, 1, {});
            records.Add(data);
        }
        // Dropping comes before adding. With types {1, 5}, dropping 1 and adding 2 gives {5, 2}.
        data->type = data->type.Where([drop](int type) { return type != static_cast<int>(drop); });
        // Keeps a relation from being listed twice when it is given again.
        if (add != FtNull && !data->type.Contains(static_cast<int>(add))) {
            data->type.Add(static_cast<int>(add));
        }
        // Types {1, 5} less 1 leave {5} and the record stays; {1} less 1 leaves nothing and the
        // record goes. It is still returned, so that the caller can push it with its empty types.
        if (data->type.IsEmpty()) {
            records.Remove(data);
        }
        return data;
    }

    // Runs its body once for the sample lord. The lord's id is needed because he is one side of
    // each sample message.
    void Start(std::int64_t now, std::int64_t lord) {
        if (started) {
            return;
        }
        started = true;
        // Those of the realm's lords of the boards are as their cards give them.
        const auto named = [](std::string_view name, int online, List<int> types, int love = 0) {
            const NamedLord& known = *NamedLordCalled(name);
            const Ref<wire::FriendData> data = Record(known.id, known.name, known.head, known.level,
                                                      online, std::move(types), love);
            // Record worked out a vip from the level; the card's own figure replaces it.
            data->base->vip = known.vip;
            return data;
        };
        const Ref<wire::FriendData> zhao = named("Zhao Zilong", 1, {1, 5}, 320);
        // The last two messages of his conversation below, of 12 and 11 minutes ago, are the
        // unread ones.
        zhao->newmsg = 2;
        // Marks that he has had today's gift, in step with todaySend starting at 1.
        // CS_FriendSendGift refuses him while this is not zero.
        zhao->sendgift = 1;
        zhao->giftInfo.Add(
            Share(wire::FriendGiftData{.id = nextGift++, .type = 1, .time = now + 60 * Minute}));
        const Ref<wire::FriendData> huang = named("Huang Hansheng", 1, {1}, 140);
        // A gift's time is the moment it lapses, not when it was sent. This one is of type 2,
        // worth 30 points, and can be claimed for 20 minutes.
        huang->giftInfo.Add(
            Share(wire::FriendGiftData{.id = nextGift++, .type = 2, .time = now + 20 * Minute}));
        const Ref<wire::FriendData> ma = named("Ma Mengqi", 1, {5});
        records = {zhao,
                   huang,
                   named("Pang Shiyuan", 0, {1}, 60),
                   Record(20604, "Dong Zhongying", "Role05", 30, 0, {2}),
                   named("Lü Fengxian", 1, {3}),
                   named("Zhang Wenyuan", 1, {4}),
                   named("Xu Gongming", 0, {4}),
                   ma};
        // Takes the age of a message in minutes: 95 puts it 5,700,000 milliseconds before now.
        const auto said = [&](std::int64_t from, std::int64_t to, int minutesAgo, std::string msg) {
            return Share(wire::FriendChatData{.sender = from,
                                              .receivePlayer = to,
                                              .msg = std::move(msg),
                                              .type = wire::FriendChatType::FctNormal,
                                              .time = now - minutesAgo * Minute});
        };
        const std::int64_t zhaoId = zhao->base->playerId;
        chats.Set(zhaoId, {said(lord, zhaoId, 95, "Are your riders rested?"),
                           said(zhaoId, lord, 93, "Rested and fed. Where do we go?"),
                           said(zhaoId, lord, 12, "Scouts saw smoke at the ford."),
                           said(zhaoId, lord, 11, "Shall I ride ahead?")});
        chats.Set(ma->base->playerId,
                  {said(ma->base->playerId, lord, 300, "Good hunting in the west.")});
    }
};

// The answers reach the relations through here rather than through State, so that Start has run
// before anything is read or changed.
Friends& FriendsOf(Session& session) {
    Friends& friends = session.State<Friends>();
    friends.Start(Now(session), session.State<Lord>().profile.id);
    return friends;
}

// With no record to show, a bare one is sent that carries the id and no relations, so the push
// still says which player it is about.
void PushOne(Session& session, const Ref<wire::FriendData>& data, std::int64_t id) {
    session.Push(wire::SC_FriendInfoOne{
        .friend_ =
            data ? data
                 : Share(wire::FriendData{.base = Share(wire::FriendDataBase{.playerId = id})})});
}

R47_SANDBOX_ON_ENTER(46) {
    session.Push(wire::SC_FriendList{.friend_ = FriendsOf(session).records});
}

R47_SANDBOX_ANSWER(CS_FriendList) {
    session.Push(wire::SC_FriendList{.friend_ = FriendsOf(session).records});
}

R47_SANDBOX_ANSWER(CS_FriendApply) {
    Friends& friends = FriendsOf(session);
    // The sample's players take an application as it comes; nothing changes until they answer.
    for (const std::int64_t id : request.playerId) {
        // The whole request is looked through before any reply: one id that is a friend already
        // refuses the others with it.
        const Ref<wire::FriendData> known = friends.Find(id);
        if (known && known->type.Contains(static_cast<int>(FtNormal))) {
            session.ReplyState(Refused);
            return;
        }
    }
    // An empty request is refused, and the loop below then has nothing to do.
    session.ReplyState(request.playerId.IsEmpty() ? Refused : Accepted);
    // The sample's strangers accept a moment later.
    for (const std::int64_t id : request.playerId) {
        // The id is captured by value because the request is gone when the callback runs. The
        // relations are fetched anew from the session given then.
        session.After(
            5, Unowned([id](Session& later) {
                Friends& friends = FriendsOf(later);
                // Dropping FtApply as well means that a player who had applied to the lord himself
                // does not stay an applicant once he is a friend. Null comes back for an id that
                // is neither recorded nor among Strangers, and then nothing is pushed.
                if (const Ref<wire::FriendData> data = friends.Change(id, FtNormal, FtApply)) {
                    PushOne(later, data, id);
                }
            }));
    }
}

R47_SANDBOX_ANSWER(CS_FriendDealApply) {
    Friends& friends = FriendsOf(session);
    for (const std::int64_t id : request.playerId) {
        // Ids without an open application are passed over, not refused. That covers an id given
        // twice: the first turn takes the application away and the second finds none.
        const Ref<wire::FriendData> data = friends.Find(id);
        if (!data || !data->type.Contains(static_cast<int>(FtApply))) {
            continue;
        }
        // Type 0 accepts and any other value declines. Declining adds nothing, so a player whose
        // only relation was the application leaves the list.
        PushOne(session, friends.Change(id, request.type == 0 ? FtNormal : FtNull, FtApply), id);
    }
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_FriendBlack) {
    Friends& friends = FriendsOf(session);
    if (!friends.Find(request.playerId)) {
        session.ReplyState(Refused);
        return;
    }
    friends.Change(request.playerId, FtNull, FtNormal);
    PushOne(session, friends.Change(request.playerId, FtBlack, FtNull), request.playerId);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_FriendDelete) {
    Friends& friends = FriendsOf(session);
    const Ref<wire::FriendData> data = friends.Find(request.playerId);
    // The relation to end has to be one he holds. His others stay, and he leaves the list only
    // with the last.
    if (!data || !data->type.Contains(static_cast<int>(request.type))) {
        session.ReplyState(Refused);
        return;
    }
    PushOne(session, friends.Change(request.playerId, FtNull, request.type), request.playerId);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_FriendSendGift) {
    Friends& friends = FriendsOf(session);
    const Ref<wire::FriendData> data = friends.Find(request.playerId);
    // The three refusals come before any change: no relation, a gift already sent, or an unknown
    // kind of gift.
    if (!data || data->sendgift != 0 || (request.type != 1 && request.type != 2)) {
        session.ReplyState(Refused);
        return;
    }
    if (request.type == 2) {
        // Grant would take the gold without looking, so the 20 are checked here, before anything
        // is changed.
        if (session.State<Lord>().Amount(Gold) < 20) {
            session.ReplyState(Refused);
            return;
        }
        Grant(session, Gold, -20);
    }
    // The kind of gift serves as the mark that one was sent, which works because neither 1 nor 2
    // is zero.
    data->sendgift = request.type;
    ++friends.todaySend;
    // The free gift earns 5 points, the one for gold 20.
    Grant(session, Friendship, request.type == 1 ? 5 : 20);
    PushOne(session, data, request.playerId);
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_FriendGetGift) {
    Friends& friends = FriendsOf(session);
    const std::int64_t now = Now(session);
    List<Ref<wire::FriendData>> changed;
    // A first pass only checks, so a refused request has given nothing. An empty claim, an unknown
    // player, an unknown gift or one that has lapsed refuses the whole request; a gift whose time
    // equals now has lapsed.
    for (const Ref<wire::FriendGetGift>& claim : request.gift) {
        const Ref<wire::FriendData> data = claim ? friends.Find(claim->playerId) : nullptr;
        const int at = data ? data->giftInfo.FindIndex([&](const Ref<wire::FriendGiftData>& gift) {
            return gift->id == claim->id && gift->time > now;
        })
                            : -1;
        if (at < 0) {
            session.ReplyState(Refused);
            return;
        }
    }
    for (const Ref<wire::FriendGetGift>& claim : request.gift) {
        const Ref<wire::FriendData> data = friends.Find(claim->playerId);
        const Ref<wire::FriendGiftData> gift = data->giftInfo.Find(
            [&](const Ref<wire::FriendGiftData>& held) { return held->id == claim->id; });
        data->giftInfo.Remove(gift);
        ++friends.todayGet;
        // Type 1 earns 10 points and the other kind 30, so claiming both of the sample lord's
        // gifts gives 40.
        Grant(session, Friendship, gift->type == 1 ? 10 : 30);
        // Each friend is noted once, so two gifts from one friend lead to a single push, sent
        // after both have left his record.
        if (!changed.Contains(data)) {
            changed.Add(data);
        }
    }
    for (const Ref<wire::FriendData>& data : changed) {
        PushOne(session, data, data->base->playerId);
    }
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_FriendChatInfo) {
    // A player with whom nothing was said has no entry, and the answer is an empty conversation.
    // Reading it here does not clear the unread count; CS_FriendChatRead does.
    const List<Ref<wire::FriendChatData>>* chat = FriendsOf(session).chats.Find(request.playerId);
    session.Push(
        wire::SC_FriendChatInfo{.chatData = chat ? *chat : List<Ref<wire::FriendChatData>>()});
}

R47_SANDBOX_ANSWER(CS_FriendChatRead) {
    if (const Ref<wire::FriendData> data = FriendsOf(session).Find(request.playerId)) {
        data->newmsg = 0;
    }
    session.ReplyState();
}

R47_SANDBOX_ANSWER(CS_FriendChat) {
    Friends& friends = FriendsOf(session);
    const Ref<wire::FriendData> data = friends.Find(request.playerId);
    // A message of blanks alone is refused, as is one to a blacklisted player. Trimming serves
    // this test only: the text is kept and sent as it was typed.
    if (!data || Trim(request.msg).empty() || data->type.Contains(static_cast<int>(FtBlack))) {
        session.ReplyState(Refused);
        return;
    }
    const std::int64_t lord = session.State<Lord>().profile.id;
    const Ref<wire::FriendChatData> said =
        Share(wire::FriendChatData{.sender = lord,
                                   .receivePlayer = request.playerId,
                                   .msg = request.msg,
                                   .type = request.chatType,
                                   .time = Now(session)});
    List<Ref<wire::FriendChatData>>* chat = friends.chats.Find(request.playerId);
    // The first message opens the conversation. It is looked up again after Set, because the
    // message has to go into the stored list.
    if (!chat) {
        friends.chats.Set(request.playerId, {});
        chat = friends.chats.Find(request.playerId);
    }
    chat->Add(said);
    session.Push(wire::SC_FriendNewChat{.chatData = said});
    session.ReplyState();
    // An online friend answers a moment later.
    if (data->base->online == 1) {
        // Id and lord are captured by value, as the request is over by then. The answer takes its
        // time when it is sent, so it stands after the lord's message.
        session.After(3, Unowned([id = request.playerId, lord](Session& player) {
                          Friends& friends = FriendsOf(player);
                          const Ref<wire::FriendChatData> answer =
                              Share(wire::FriendChatData{.sender = id,
                                                         .receivePlayer = lord,
                                                         .msg = "Understood, my lord.",
                                                         .type = wire::FriendChatType::FctNormal,
                                                         .time = Now(player)});
                          // The conversation is found afresh by id; the pointer held above belongs
                          // to a call that has ended.
                          if (List<Ref<wire::FriendChatData>>* chat = friends.chats.Find(id)) {
                              chat->Add(answer);
                          }
                          player.Push(wire::SC_FriendNewChat{.chatData = answer});
                      }));
    }
}

R47_SANDBOX_ANSWER(CS_GetFriendDayPanel) {
    const Friends& friends = FriendsOf(session);
    // The two daily counts are live, raised by CS_FriendGetGift and CS_FriendSendGift; the other
    // three figures are fixed.
    session.Push(wire::SC_GetFriendDayPanel{.todayGet = friends.todayGet,
                                            .todayMax = 50,
                                            .curNum = 3,
                                            .maxNum = 100,
                                            .todaySend = friends.todaySend});
}

R47_SANDBOX_ANSWER(CS_SearchFriend) {
    for (const Stranger& stranger : Strangers()) {
        // The name must match in full, capitals included. When nobody matches, the message goes
        // out without data.
        if (stranger.name == request.name) {
            session.Push(wire::SC_SearchFriend{
                .data = Share(wire::SearchFriendData{.playerId = stranger.id,
                                                     .name = stranger.name,
                                                     .head = stranger.head,
                                                     .guanzhiid = stranger.guanzhi,
                                                     .level = stranger.level})});
            return;
        }
    }
    session.Push(wire::SC_SearchFriend{});
}

R47_SANDBOX_ANSWER(CS_RandomFriend) {
    const Friends& friends = FriendsOf(session);
    wire::SC_RandomFriend batch;
    for (const Stranger& stranger : Strangers()) {
        // Any record keeps a player out of the suggestions, a blacklisting as much as a
        // friendship.
        if (!friends.Find(stranger.id)) {
            batch.data.Add(Share(wire::SearchFriendData{.playerId = stranger.id,
                                                        .name = stranger.name,
                                                        .head = stranger.head,
                                                        .guanzhiid = stranger.guanzhi,
                                                        .level = stranger.level}));
        }
    }
    session.Push(batch);
}

}  // namespace
}  // namespace r47::sandbox
