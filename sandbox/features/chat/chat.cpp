// The chat of the sample server: a short history on entry, every accepted line pushed back to the
// player as it is to all, and the channels' pauses between two sends.
#include "config/table_lookups.h"
#include "config/tables/social.h"
#include "net/wire/social.h"
#include "sandbox/features/common/named_lords.h"
#include "sandbox/features/player/player.h"
#include "sandbox/game_server.h"
#include "sandbox/session.h"

namespace r47::sandbox {
namespace {

using enum wire::ChatChanel;

constexpr std::int64_t Minute = 60'000;

// Kept per session through `State` and begun empty, so a lord's first line on a channel meets no
// pause.
struct ChatSends {
    explicit ChatSends(const Account&) {}

    // The server's milliseconds of the last accepted send, by channel.
    Dict<int, std::int64_t> last;
};

// A null `player` makes a system line, which carries an empty `ChatSys`; a line with a speaker
// carries the player and a null `sys`, so one of the two is set and `type` agrees with it.
Ref<wire::ChatMsgNotice> Line(wire::ChatChanel chanel, std::int64_t time, std::string msg,
                              Ref<wire::ChatPlayer> player, bool link = false) {
    // Taken before `player` is moved into the notice, since `sys` is chosen after that move and
    // could no longer tell from the pointer.
    const bool spoken = player != nullptr;
    return Share(wire::ChatMsgNotice{
        .chanel = chanel,
        .speakTime = time,
        .msg = std::move(msg),
        .link = link,
        .type = spoken ? wire::SpeakerType::PlayerSpk : wire::SpeakerType::SysSpk,
        .player = std::move(player),
        .sys = spoken ? nullptr : Share(wire::ChatSys{})});
}

// The profile gives no VIP level here, so it stays 0 until `Echo` fills it in.
Ref<wire::ChatPlayer> Speaker(const wire::PlayerData& profile) {
    return Share(wire::ChatPlayer{
        .name = profile.name, .head = profile.avatar, .vip = 0, .playerId = profile.id});
}

std::int64_t Now(Session& session) { return session.server->clock.NowMilliseconds(); }

// Checks nothing and records no send: whether a line may go out is for the caller to settle first.
void Echo(Session& session, wire::ChatChanel chanel, std::string msg, bool link) {
    Ref<wire::ChatPlayer> speaker = Speaker(session.State<Lord>().profile);
    speaker->vip = session.State<Lord>().vip.level;
    session.Push(wire::SC_ChatMsgNotice{
        .msg = Line(chanel, Now(session), std::move(msg), std::move(speaker), link)});
}

// A lord of the realm as his one record gives him.
Ref<wire::ChatPlayer> SpeakerCalled(std::string_view name) {
    // The name must be one that `NamedLordCalled` finds, as the result is dereferenced at once;
    // the callers here pass fixed names.
    const NamedLord& lord = *NamedLordCalled(name);
    return Share(wire::ChatPlayer{.name = lord.name,
                                  .head = lord.head,
                                  .gang = lord.guild,
                                  .gangSimple = GuildShortName(lord.guild),
                                  .vip = lord.vip,
                                  .playerId = lord.id});
}

// The times count back from one reading of the clock, oldest line first. Each speaker is a new
// object, so the title and rank set on it leave the lord's record alone, and both of Ma Mengqi's
// lines share the one that has his rank.
R47_SANDBOX_ON_ENTER(45) {
    const std::int64_t now = Now(session);
    const Ref<wire::ChatPlayer> sunQuan = SpeakerCalled("Sun Zhongmou");
    sunQuan->playerTitle = 2;
    const Ref<wire::ChatPlayer> maChao = SpeakerCalled("Ma Mengqi");
    maChao->guanzhi = 3;
    session.Push(wire::SC_ChatMsgRecord{
        .msg = {
            Line(SystemChanel, now - 40 * Minute,
                 "The gates of Luoyang open to every lord at dawn.", nullptr),
            Line(WorldChanel, now - 25 * Minute, "Who holds the ford at Guandu? [smile]", sunQuan),
            Line(WorldChanel, now - 21 * Minute, "My riders hold it. Come and see.", maChao),
            Line(WorldChanel, now - 20 * Minute, "{a href=pos|210,305}_i13268_ ( 210,305 ) _{/a}",
                 maChao, true),
            Line(GangChanel, now - 12 * Minute, "Gather at the guild's banner before the rally.",
                 SpeakerCalled("Guan Yunchang")),
        }});
}

R47_SANDBOX_ANSWER(CS_PlayerChat) {
    ChatSends& sends = session.State<ChatSends>();
    const int chanel = static_cast<int>(request.chanel);
    const Ref<ChatDefine> row = TabtoyLoaderExtension::ToChatDefine.Find(chanel);
    const std::int64_t now = Now(session);
    const bool open = request.chanel == WorldChanel || request.chanel == GangChanel;
    // `rest` is in seconds: with a rest of 5, a line accepted at 10,000 ms holds the channel until
    // 15,000 ms, when the next passes. A channel without a row has no pause, and the key is tested
    // before the time is read.
    const bool rested =
        !row || !sends.last.ContainsKey(chanel) || now - sends.last[chanel] >= row->rest * 1000LL;
    if (!open || !rested || request.msg.empty()) {
        session.ReplyState(Refused);
        return;
    }
    // Set only past the refusals, so a refused try doesn't lengthen the pause, and each channel's
    // pause runs apart from the other's.
    sends.last.Set(chanel, now);
    Echo(session, request.chanel, request.msg, request.link);
    session.ReplyState();
    // Another lord answers a line on the world a moment later.
    if (request.chanel == WorldChanel && !request.link) {
        // The clock is read again when the callback runs, so the answer bears its own time and not
        // that of the line it follows.
        session.After(3, Unowned([](Session& later) {
                          later.Push(wire::SC_ChatMsgNotice{
                              .msg = Line(WorldChanel, Now(later),
                                          "Well said. The river is rising; mind your fords.",
                                          SpeakerCalled("Sun Zhongmou"))});
                      }));
    }
}

// Goes out on the world channel as a link, whatever the request holds. It neither reads nor sets
// `ChatSends`, so the world's pause is left as it was, and no lord answers it.
R47_SANDBOX_ANSWER(CS_PlayerSendGang2World) {
    Echo(session, WorldChanel, request.msg, true);
    session.ReplyState();
}

}  // namespace
}  // namespace r47::sandbox
