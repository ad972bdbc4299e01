/*
 * Takes a client from login into the game, or through the making of a role first. CS_Login sets
 * the session's account, which role creation then relies on, and a successful CS_CreateRole marks
 * the account so that the next login goes straight in. Both paths end in EnterGame, after their
 * own answer has been sent.
 */
#include "net/wire/login.h"

#include "base/pattern.h"
#include "core/random_utils.h"
#include "sandbox/features/player/player.h"
#include "sandbox/game_server.h"

namespace r47::sandbox {
namespace {

constexpr int LongestName = 7;

// The lords of other players, as far as role creation is concerned.
struct TakenNames {
    HashSet<std::string> names = {"CaoCao", "LiuBei", "SunQuan", "曹操", "刘备", "孙权"};
};

// The first failing test decides. The blank test is needed because the pattern also matches an
// empty name; "SunQuan", seven letters long, passes the length and is then refused as used.
wire::CreateRetCodeEnum Judge(const std::string& name) {
    using enum wire::CreateRetCodeEnum;
    static const Pattern allowed("^[a-zA-Z0-9\\u4e00-\\u9fa5]*$");
    if (IsBlank(name)) {
        return CtrNamenull;
    }
    if (Length(name) > LongestName) {
        return CtrLong;
    }
    if (!allowed.IsMatch(name)) {
        return CtrBadword;
    }
    return AppState<TakenNames>().names.Contains(name) ? CtrNameUsed : CtrSuccess;
}

}  // namespace

R47_SANDBOX_ANSWER(CS_Login) {
    using Retcode = wire::LoginRetcodeEnum;
    const auto checkToken = session.server->checkToken;
    if (checkToken && !checkToken(request.userId, request.token)) {
        session.Push(wire::SC_Login{.retCode = Retcode::ScreErrorUserOrPassword});
        return;
    }
    session.account = session.server->AccountOf(request.userId);
    session.account->language = request.language;
    const bool hasRole = session.account->hasRole;
    session.Push(wire::SC_Login{.retCode = hasRole ? Retcode::ScreSuccess : Retcode::ScreNoRole,
                                .time = NowMilliseconds()});
    if (hasRole) {
        session.EnterGame();
    }
}

// A new role enters the game at once.
R47_SANDBOX_ANSWER(CS_CreateRole) {
    // A second role is turned down before its name is judged.
    const wire::CreateRetCodeEnum verdict =
        session.account->hasRole ? wire::CreateRetCodeEnum::CtrOtherError : Judge(request.name);
    session.Push(wire::SC_CreateRole{.info = verdict});
    if (verdict != wire::CreateRetCodeEnum::CtrSuccess) {
        return;
    }
    // All this must be done before EnterGame, whose entry steps send the profile with the new name
    // and avatar.
    AppState<TakenNames>().names.Add(request.name);
    session.account->hasRole = true;
    Lord& lord = session.State<Lord>();
    lord.profile.name = request.name;
    lord.profile.avatar = request.avatar;
    session.EnterGame();
}

R47_SANDBOX_ANSWER(CS_GetRandomName) {
    static const List<std::string> names = {"ZhaoYun", "MaChao", "HuangZhong", "ZhangLiao",
                                            "LuSu",    "ZhouYu", "GanNing",    "XuHuang"};
    session.Push(wire::SC_GetRandomName{.name = RandomUtils::RandomItem(names)});
}

R47_SANDBOX_ANSWER(CS_Ping) { session.Push(wire::SC_Ping{.clientSendTime = request.sendTime}); }

}  // namespace r47::sandbox
